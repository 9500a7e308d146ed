#pragma once

#include "AnalyticCashflowCore.h"

namespace Kestrava {

// The discounted totals of one calculated cash flow (TAnalyticCashflowTotals):
//
//   total(s) = 0.0 + sum over k of ((s(k) * w(k)) / d(k)) * DF(k)
//
// DF the document's discount factors. netPresentValue the total of the net cash flow,
// financialExposition the smallest running sum of the discounted net cash flow,
// governmentTake the ratio of the discounted taxes to the discounted pre-tax cash flow.
class TAnalyticDiscountedCashflowIndicator : public TAnalyticCashflowTotals<TDiscounting::DISCOUNTED> {
public:
    // A null cash flow: TException "pointer with null memory address" (line 24).
    explicit TAnalyticDiscountedCashflowIndicator(TGenericCashflow* pGenericCashflow);
    // The total of the discounted netCashflow.
    double getNetPresentValue() const { return getNetTotal(); }
};

}  // namespace Kestrava
