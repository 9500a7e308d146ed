#pragma once

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The per-scenario reports of one cash-flow element of a Monte Carlo run
// ("probabilisticAnalysisReport", a child of the element): the nominal, then the discounted
// report (CashflowProbabilisticReport.h). The driver appends each scenario to the two
// reports directly.
class TProbabilisticAnalysisReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticAnalysisReport, "probabilisticAnalysisReport");

    using TReportElement::TReportElement;

    // Appends a new nominal, then a new discounted report with their default tags, without
    // looking for existing ones; called once, right after the container is created.
    void createChildren() override;
    // reset of the nominal, then of the discounted report, each found by exact type
    // (a missing one: getChild's TException).
    void reset() override;
    // Never called by the design: TException "internal system logic error" (line 53).
    void calculate(double scenarioValue) override;
};

}  // namespace Kestrava
