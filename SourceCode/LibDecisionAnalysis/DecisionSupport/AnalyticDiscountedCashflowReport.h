#pragma once

#include "AnalyticCashflowCore.h"

namespace Kestrava {

// The per-period lines of the discounted cash-flow report of one calculated cash flow
// (TAnalyticCashflowLines):
//
//   line(k) = ((s(k) * w(k)) / d(k)) * DF(k)
//
// DF the document's discount factors.
class TAnalyticDiscountedCashflowReport : public TAnalyticCashflowLines<TDiscounting::DISCOUNTED> {
public:
    // A null cash flow: TException "pointer with null memory address" (line 23).
    explicit TAnalyticDiscountedCashflowReport(TGenericCashflow* pGenericCashflow);
};

}  // namespace Kestrava
