#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "CashflowLinesReport.h"

namespace Kestrava {

// The nominal standard lines of the cash flow above this report's container, period
// by period ("nominalCashflowReport"), the lines of TCashflowLinesReport:
//
//   line(k) = (s(k) * w(k)) / d(k)
//
// Summed over the periods in order from 0.0, each line gives the total of the same
// name of the nominal cash-flow indicator.
class TNominalCashflowReport : public TCashflowLinesReport {
public:
    KESTRAVA_DEFAULT_TAG(TNominalCashflowReport, "nominalCashflowReport");

    TNominalCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TNominalCashflowReport() override;

    // Every line from the cash flow, in declared order (the argument is not used).
    void calculate(double scenarioValue) override;
};

}  // namespace Kestrava
