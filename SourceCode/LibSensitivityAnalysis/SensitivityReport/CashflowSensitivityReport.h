#pragma once

#include <string>

#include "../../LibDecisionAnalysis/DecisionSupport/ScenarioCashflowReport.h"
#include "../../LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The reports of the sensitivity sweeps: the per-scenario layout of TScenarioCashflowReport
// with the key series sensitivityScenario, which holds the swept value of each scenario (the
// discount rate, or the price, production, capex or opex factor) beside the scenario's 25
// totals. Entry i of every series belongs to scenario i of the report's sweep.

// Undiscounted totals, net line netCashflow.
class TNominalCashflowSensitivityReport : public TScenarioCashflowReport {
public:
    TNominalCashflowSensitivityReport(TXmlDocument* pOwnerDocument, const std::string& name);

    // Appends scenarioValue itself and the scenario's totals (TScenarioCashflowReport::appendScenario).
    void calculate(double scenarioValue) override;

    TMathVectorProperty& sensitivityScenario;
    TMathVectorProperty& netCashflow;
};

// Present values at the evaluation date with the document's discount factors as they stand
// at each append, net line netPresentValue.
class TDiscountedCashflowSensitivityReport : public TScenarioCashflowReport {
public:
    TDiscountedCashflowSensitivityReport(TXmlDocument* pOwnerDocument, const std::string& name);

    // Appends scenarioValue itself and the scenario's totals (TScenarioCashflowReport::appendScenario).
    void calculate(double scenarioValue) override;

    TMathVectorProperty& sensitivityScenario;
    TMathVectorProperty& netPresentValue;
};

// The nine reports, one class each so that the driver finds the report of a sweep by its
// exact type. Tags (and the class of the discounted price report) are spelt as the answers
// have always spelt them, "disconted" included.
#define KESTRAVA_SENSITIVITY_REPORT(ClassName, Base, Tag) \
    class ClassName : public Base {                       \
    public:                                               \
        KESTRAVA_DEFAULT_TAG(ClassName, Tag);             \
        using Base::Base;                                 \
    }

KESTRAVA_SENSITIVITY_REPORT(TDiscountedMarrSensitivityReport, TDiscountedCashflowSensitivityReport,
                            "discountedMarrSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TNominalPriceSensitivityReport, TNominalCashflowSensitivityReport,
                            "nominalPriceSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TDiscontedPriceSensitivityReport, TDiscountedCashflowSensitivityReport,
                            "discontedPriceSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TNominalProductionSensitivityReport, TNominalCashflowSensitivityReport,
                            "nominalProductionSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TDiscountedProductionSensitivityReport, TDiscountedCashflowSensitivityReport,
                            "discountedProductionSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TNominalCapexSensitivityReport, TNominalCashflowSensitivityReport,
                            "nominalCapexSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TDiscountedCapexSensitivityReport, TDiscountedCashflowSensitivityReport,
                            "discontedCapexSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TNominalOpexSensitivityReport, TNominalCashflowSensitivityReport,
                            "nominalOpexSensitivityReport");
KESTRAVA_SENSITIVITY_REPORT(TDiscountedOpexSensitivityReport, TDiscountedCashflowSensitivityReport,
                            "discontedOpexSensitivityReport");

#undef KESTRAVA_SENSITIVITY_REPORT

}  // namespace Kestrava
