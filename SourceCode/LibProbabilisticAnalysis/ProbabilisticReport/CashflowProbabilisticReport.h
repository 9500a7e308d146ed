#pragma once

#include <string>

#include "../../LibDecisionAnalysis/DecisionSupport/ScenarioCashflowReport.h"
#include "../../LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The per-scenario reports of a Monte Carlo run, one nominal and one discounted under each
// cash-flow element's "probabilisticAnalysisReport": the layout of TScenarioCashflowReport
// with the key series probabilisticScenarioNumber, which holds the scenario number, the
// scenario index + 1 (1, 2, ..., n), beside the scenario's 25 totals.

// "nominalCashflowProbabilisticReport": undiscounted totals, net line netCashflow.
class TNominalCashflowProbabilisticReport : public TScenarioCashflowReport {
public:
    KESTRAVA_DEFAULT_TAG(TNominalCashflowProbabilisticReport, "nominalCashflowProbabilisticReport");

    TNominalCashflowProbabilisticReport(TXmlDocument* pOwnerDocument, const std::string& name);

    // Appends scenarioValue + 1.0 and the scenario's totals (TScenarioCashflowReport::appendScenario).
    void calculate(double scenarioValue) override;

    TMathVectorProperty& probabilisticScenarioNumber;
    TMathVectorProperty& netCashflow;
};

// "discountedCashflowProbabilisticReport": present values at the evaluation date, net line
// netPresentValue.
class TDiscountedCashflowProbabilisticReport : public TScenarioCashflowReport {
public:
    KESTRAVA_DEFAULT_TAG(TDiscountedCashflowProbabilisticReport, "discountedCashflowProbabilisticReport");

    TDiscountedCashflowProbabilisticReport(TXmlDocument* pOwnerDocument, const std::string& name);

    // Appends scenarioValue + 1.0 and the scenario's totals (TScenarioCashflowReport::appendScenario).
    void calculate(double scenarioValue) override;

    TMathVectorProperty& probabilisticScenarioNumber;
    TMathVectorProperty& netPresentValue;
};

}  // namespace Kestrava
