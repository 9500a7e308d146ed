/*
 * Sets up the nominal and the discounted sweep report on TScenarioCashflowReport, which does the
 * appending. They differ in the kind passed to the base and in the name they give its net series.
 */
#include "CashflowSensitivityReport.h"

namespace Kestrava {

namespace {
const char* const SCENARIO_NAME = "sensitivityScenario";
}  // namespace

// The public members are references to the base's own series, so a row that the base appends shows
// through them at once.
TNominalCashflowSensitivityReport::TNominalCashflowSensitivityReport(TXmlDocument* pOwnerDocument,
                                                                     const std::string& name)
    : TScenarioCashflowReport(pOwnerDocument, name, TKind::NOMINAL, SCENARIO_NAME),
      sensitivityScenario(m_keySeries),
      netCashflow(m_netSeries) {}

void TNominalCashflowSensitivityReport::calculate(double scenarioValue) { appendScenario(scenarioValue); }

TDiscountedCashflowSensitivityReport::TDiscountedCashflowSensitivityReport(TXmlDocument* pOwnerDocument,
                                                                           const std::string& name)
    : TScenarioCashflowReport(pOwnerDocument, name, TKind::DISCOUNTED, SCENARIO_NAME),
      sensitivityScenario(m_keySeries),
      netPresentValue(m_netSeries) {}

void TDiscountedCashflowSensitivityReport::calculate(double scenarioValue) { appendScenario(scenarioValue); }

}  // namespace Kestrava
