#pragma once

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFramework/Cashflow/StopException.h"

namespace Kestrava {

// One step of the calculation walk of an aggregating level: the child is calculated and
// added into the level (its 24 series and its accounts); when the child's stop flag is
// set, the walk ends right after it with TStopException carrying the child's nodeId.
inline void calculateAndAddChild(TGenericCashflow& level, TGenericCashflow& child) {
    child.calculate();
    level.add(child);
    if (child.m_bStopAfterCalculation) {
        throw TStopException(child.nodeId.getValue());
    }
}

}  // namespace Kestrava
