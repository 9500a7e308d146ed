#pragma once

#include "AnalyticCashflowCore.h"

namespace Kestrava {

// The undiscounted totals of one calculated cash flow (TAnalyticCashflowTotals):
//
//   total(s) = 0.0 + sum over k of (s(k) * w(k)) / d(k)
//
// netCashflow the total of the net cash flow, financialExposition the smallest running
// sum of its line, governmentTake the ratio of the taxes to the pre-tax cash flow.
class TAnalyticNominalCashflowIndicator : public TAnalyticCashflowTotals<TDiscounting::NOMINAL> {
public:
    // A null cash flow: TException "pointer with null memory address" (line 24).
    explicit TAnalyticNominalCashflowIndicator(TGenericCashflow* pGenericCashflow);
    // The total of netCashflow.
    double getNetCashflow() const { return getNetTotal(); }
};

}  // namespace Kestrava
