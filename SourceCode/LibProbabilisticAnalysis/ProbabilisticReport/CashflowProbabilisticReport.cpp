/*
 * Records a Monte Carlo run scenario by scenario: each calculate call appends one entry, so the
 * calls must come in scenario order for the series to read 1, 2, 3. The two classes differ only in
 * the kind they pass to the base and in the name of the net series.
 */
#include "CashflowProbabilisticReport.h"

namespace Kestrava {

namespace {
const char* const SCENARIO_NUMBER_NAME = "probabilisticScenarioNumber";
// Scenario numbers count from 1.
constexpr double FIRST_SCENARIO_NUMBER = 1.0;
}  // namespace

// The base is constructed first, so its series exist when these references bind to them.
TNominalCashflowProbabilisticReport::TNominalCashflowProbabilisticReport(TXmlDocument* pOwnerDocument,
                                                                         const std::string& name)
    : TScenarioCashflowReport(pOwnerDocument, name, TKind::NOMINAL, SCENARIO_NUMBER_NAME),
      probabilisticScenarioNumber(m_keySeries),
      netCashflow(m_netSeries) {}

// Scenario index 0 is reported as 1 and index 99 as 100.
void TNominalCashflowProbabilisticReport::calculate(double scenarioValue) {
    appendScenario(scenarioValue + FIRST_SCENARIO_NUMBER);
}

TDiscountedCashflowProbabilisticReport::TDiscountedCashflowProbabilisticReport(TXmlDocument* pOwnerDocument,
                                                                               const std::string& name)
    : TScenarioCashflowReport(pOwnerDocument, name, TKind::DISCOUNTED, SCENARIO_NUMBER_NAME),
      probabilisticScenarioNumber(m_keySeries),
      netPresentValue(m_netSeries) {}

void TDiscountedCashflowProbabilisticReport::calculate(double scenarioValue) {
    appendScenario(scenarioValue + FIRST_SCENARIO_NUMBER);
}

}  // namespace Kestrava
