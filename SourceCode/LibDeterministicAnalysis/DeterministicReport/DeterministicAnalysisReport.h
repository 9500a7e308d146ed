#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The reports of one cash-flow element ("deterministicAnalysisReport", a child of the
// element), in this order: revenue, capex, opex, expense; the concession, onerous-
// assignment and production-sharing tax reports, each only when the cash flow holds a
// petroleum tax account of exactly that regime; direct tax, indirect tax; nominal and
// discounted cash flow.
class TDeterministicAnalysisReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TDeterministicAnalysisReport, "deterministicAnalysisReport");

    using TReportElement::TReportElement;

    // Appends the reports above, with their default tags. The petroleum tax reports are
    // decided by the exact dynamic types of the cash flow's (the parent's) direct children,
    // in the order concession, onerous assignment, production sharing whatever the order
    // of the accounts. Called once, right after the container is appended to its cash flow.
    void createChildren() override;
    // reset of every report in the order above: the eight fixed ones found by exact type
    // (a missing one: getChild's TException), the tax reports of each regime wherever
    // they stand (none is no error).
    void reset() override;
    // calculate(scenarioValue) of every report, in the same order and with the same lookups.
    void calculate(double scenarioValue) override;

private:
    // op(report) for every report in the order above.
    template <class TOperation>
    void forEachReport(TOperation operation);
};

}  // namespace Kestrava
