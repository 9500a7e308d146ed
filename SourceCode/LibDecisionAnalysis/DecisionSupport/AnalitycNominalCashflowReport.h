#pragma once

#include "AnalyticCashflowCore.h"

namespace Kestrava {

// The per-period lines of the nominal cash-flow report of one calculated cash flow
// (TAnalyticCashflowLines):
//
//   line(k) = (s(k) * w(k)) / d(k)
class TAnalyticNominalCashflowReport : public TAnalyticCashflowLines<TDiscounting::NOMINAL> {
public:
    // A null cash flow: TException "pointer with null memory address" (line 22).
    explicit TAnalyticNominalCashflowReport(TGenericCashflow* pGenericCashflow);
};

}  // namespace Kestrava
