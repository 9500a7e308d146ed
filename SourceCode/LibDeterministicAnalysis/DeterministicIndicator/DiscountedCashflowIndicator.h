#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "CashflowTotalsIndicator.h"

namespace Kestrava {

// The 25 discounted totals of the cash flow that holds this indicator's container
// ("discountedCashflowIndicator"), those of TAnalyticDiscountedCashflowIndicator
// (TCashflowTotalsIndicator):
//
//   line total(s)   = 0.0 + sum over k of ((s(k) * w(k)) / d(k)) * DF(k)
//   netPresentValue = the line total of netCashflow
//
// DF the document's discount factors.
class TDiscountedCashflowIndicator : public TCashflowTotalsIndicator {
public:
    KESTRAVA_DEFAULT_TAG(TDiscountedCashflowIndicator, "discountedCashflowIndicator");

    TDiscountedCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDiscountedCashflowIndicator() override;

    // Each unlocked value := its input when it has one, else 0.0.
    void reset() override;
    // Every value from the core, in the order of the 25 rows (the argument is not used).
    void calculate(double scenarioValue) override;

    TDoubleProperty netPresentValue;
};

}  // namespace Kestrava
