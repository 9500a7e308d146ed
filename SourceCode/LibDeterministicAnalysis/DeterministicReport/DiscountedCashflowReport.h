#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "CashflowLinesReport.h"

namespace Kestrava {

// The discounted standard lines of the cash flow above this report's container, period
// by period ("discountedCashflowReport"), the lines of TCashflowLinesReport:
//
//   line(k) = ((s(k) * w(k)) / d(k)) * DF(k)
//
// DF the document's discount factors; and cashflowDiscountFactor, the discount factors
// themselves (neither weighted nor divided). Summed over the periods in order from 0.0,
// each line gives the total of the same name of the discounted cash-flow indicator.
class TDiscountedCashflowReport : public TCashflowLinesReport {
public:
    KESTRAVA_DEFAULT_TAG(TDiscountedCashflowReport, "discountedCashflowReport");

    TDiscountedCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDiscountedCashflowReport() override;

    // The lines, then cashflowDiscountFactor.
    void reset() override;
    // Every line from the cash flow, in declared order, then cashflowDiscountFactor (the
    // argument is not used).
    void calculate(double scenarioValue) override;

    TMathVectorProperty cashflowDiscountFactor;
};

}  // namespace Kestrava
