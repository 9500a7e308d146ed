#pragma once

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"
#include "CashflowSensitivityReport.h"

namespace Kestrava {

// The sensitivity reports of one cash-flow element ("sensitivityAnalysisReport", a child of
// the element), in this order:
//
//   1 discount rate  TDiscountedMarrSensitivityReport        "discountedMarrSensitivityReport"
//   2 price          TNominalPriceSensitivityReport          "nominalPriceSensitivityReport"
//   3                TDiscontedPriceSensitivityReport        "discontedPriceSensitivityReport"
//   4 production     TNominalProductionSensitivityReport     "nominalProductionSensitivityReport"
//   5                TDiscountedProductionSensitivityReport  "discountedProductionSensitivityReport"
//   6 capex          TNominalCapexSensitivityReport          "nominalCapexSensitivityReport"
//   7                TDiscountedCapexSensitivityReport       "discontedCapexSensitivityReport"
//   8 opex           TNominalOpexSensitivityReport           "nominalOpexSensitivityReport"
//   9                TDiscountedOpexSensitivityReport        "discontedOpexSensitivityReport"
//
// (TSensitivityReports lists the classes in that order.) The discount-rate sweep has no
// nominal report. The driver appends each scenario to the report of its sweep directly.
template <class... TReports>
struct TSensitivityReportList {};
using TSensitivityReports = TSensitivityReportList<
    TDiscountedMarrSensitivityReport, TNominalPriceSensitivityReport, TDiscontedPriceSensitivityReport,
    TNominalProductionSensitivityReport, TDiscountedProductionSensitivityReport, TNominalCapexSensitivityReport,
    TDiscountedCapexSensitivityReport, TNominalOpexSensitivityReport, TDiscountedOpexSensitivityReport>;

class TSensitivityAnalysisReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivityAnalysisReport, "sensitivityAnalysisReport");

    using TReportElement::TReportElement;

    // Appends the nine reports in the order above with their default tags, without looking
    // for existing ones; called once, right after the container is created.
    void createChildren() override;
    // reset of the nine reports in the order above (a missing one: getChild's TException).
    void reset() override;
    // Never called by the design: TException "internal system logic error" (line 84).
    void calculate(double scenarioValue) override;

    // visit(report) for the nine reports in the order above, each the container's first
    // child of exactly its class (a missing one: getChild's TException).
    template <class TVisit>
    void forEachReport(TVisit visit) const;

private:
    template <class... TReports, class TVisit>
    void visitReports(TSensitivityReportList<TReports...>, TVisit& visit) const;
};

template <class TVisit>
void TSensitivityAnalysisReport::forEachReport(TVisit visit) const {
    visitReports(TSensitivityReports{}, visit);
}

template <class... TReports, class TVisit>
void TSensitivityAnalysisReport::visitReports(TSensitivityReportList<TReports...>, TVisit& visit) const {
    (visit(*getChild<TReports>()), ...);
}

}  // namespace Kestrava
