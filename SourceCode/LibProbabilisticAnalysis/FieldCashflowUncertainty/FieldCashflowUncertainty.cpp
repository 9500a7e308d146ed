/*
 * Makes all projects of a field move together by handing them one probability level per scenario.
 * reset stores the levels, update binds the field and then its projects, and
 * simulateProjectUncertainties uses both for one scenario.
 */
#include "FieldCashflowUncertainty.h"

#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\FieldCashflowUncertainty\\FieldCashflowUncertainty";
const TErrorSite PARENT_NOT_CASHFLOW_UNCERTAINTY{53, "pCashflowUncertainty == nullptr"};
}  // namespace

void TFieldCashflowUncertainty::reset() {
    resetProperty(nodeId);
    m_probabilityLevels = getContext<TProbabilisticContext>()->getShuffledProbabilityLevels();
    for (TProjectCashflowUncertainty* pProject : getChildrenOf<TProjectCashflowUncertainty>()) {
        pProject->reset();
    }
}

void TFieldCashflowUncertainty::update() {
    // Relies on the parent having been updated first, since the search starts from the element the
    // parent bound.
    updateCashflowElementPointerBelowParent(typeid(TFieldCashflow), SOURCE_FILE, PARENT_NOT_CASHFLOW_UNCERTAINTY);
    for (TProjectCashflowUncertainty* pProject : getChildrenOf<TProjectCashflowUncertainty>()) {
        pProject->update();
    }
}

void TFieldCashflowUncertainty::simulateProjectUncertainties(std::size_t scenarioIndex) {
    // Read once before the loop, so an index out of range throws std::out_of_range before any
    // project has been changed.
    const double probabilityLevel = m_probabilityLevels.at(scenarioIndex);
    for (TProjectCashflowUncertainty* pProject : getChildrenOf<TProjectCashflowUncertainty>()) {
        pProject->simulateUncertainty(scenarioIndex, probabilityLevel);
    }
}

}  // namespace Kestrava
