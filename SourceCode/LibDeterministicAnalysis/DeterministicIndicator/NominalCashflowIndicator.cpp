#include "NominalCashflowIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticNominalCashflowIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibDecisionAnalysis/FrameworkDocument.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {

constexpr double VOLUME_DIVISOR = 1e6;  // volumes in millions of their unit

// Each value with the core's total of the same row, in declared order.
struct TTotalRow {
    TDoubleProperty TNominalCashflowIndicator::*value;
    double (TAnalyticNominalCashflowIndicator::*total)() const;
};
constexpr TTotalRow TOTAL_ROWS[] = {
    {&TNominalCashflowIndicator::marketedOilVolumeBbl, &TAnalyticNominalCashflowIndicator::getMarketedOilVolumeBbl},
    {&TNominalCashflowIndicator::marketedGasVolumeM3, &TAnalyticNominalCashflowIndicator::getMarketedGasVolumeM3},
    {&TNominalCashflowIndicator::volumetricMarketedTotalVolumeBoe,
     &TAnalyticNominalCashflowIndicator::getVolumetricMarketedTotalVolumeBoe},
    {&TNominalCashflowIndicator::economicMarketedTotalVolumeBoe,
     &TAnalyticNominalCashflowIndicator::getEconomicMarketedTotalVolumeBoe},
    {&TNominalCashflowIndicator::producedOilVolumeBbl, &TAnalyticNominalCashflowIndicator::getProducedOilVolumeBbl},
    {&TNominalCashflowIndicator::producedGasVolumeM3, &TAnalyticNominalCashflowIndicator::getProducedGasVolumeM3},
    {&TNominalCashflowIndicator::volumetricProducedTotalVolumeBoe,
     &TAnalyticNominalCashflowIndicator::getVolumetricProducedTotalVolumeBoe},
    {&TNominalCashflowIndicator::energeticProducedTotalVolumeBoe,
     &TAnalyticNominalCashflowIndicator::getEnergeticProducedTotalVolumeBoe},
    {&TNominalCashflowIndicator::directRevenue, &TAnalyticNominalCashflowIndicator::getDirectRevenue},
    {&TNominalCashflowIndicator::indirectRevenue, &TAnalyticNominalCashflowIndicator::getIndirectRevenue},
    {&TNominalCashflowIndicator::investmentSignatureBonus,
     &TAnalyticNominalCashflowIndicator::getInvestmentSignatureBonus},
    {&TNominalCashflowIndicator::investmentExplorationPhase,
     &TAnalyticNominalCashflowIndicator::getInvestmentExplorationPhase},
    {&TNominalCashflowIndicator::investmentProductionPhase,
     &TAnalyticNominalCashflowIndicator::getInvestmentProductionPhase},
    {&TNominalCashflowIndicator::investmentAbandonmentPhase,
     &TAnalyticNominalCashflowIndicator::getInvestmentAbandonmentPhase},
    {&TNominalCashflowIndicator::residualValue, &TAnalyticNominalCashflowIndicator::getResidualValue},
    {&TNominalCashflowIndicator::operationalCost, &TAnalyticNominalCashflowIndicator::getOperationalCost},
    {&TNominalCashflowIndicator::otherExpenses, &TAnalyticNominalCashflowIndicator::getOtherExpenses},
    {&TNominalCashflowIndicator::petroleumTaxPayment, &TAnalyticNominalCashflowIndicator::getPetroleumTaxPayment},
    {&TNominalCashflowIndicator::incomeTaxPayment, &TAnalyticNominalCashflowIndicator::getIncomeTaxPayment},
    {&TNominalCashflowIndicator::creditTaxRecovery, &TAnalyticNominalCashflowIndicator::getCreditTaxRecovery},
    {&TNominalCashflowIndicator::totalRevenue, &TAnalyticNominalCashflowIndicator::getTotalRevenue},
    {&TNominalCashflowIndicator::totalExpense, &TAnalyticNominalCashflowIndicator::getTotalExpense},
    {&TNominalCashflowIndicator::netCashflow, &TAnalyticNominalCashflowIndicator::getNetCashflow},
    {&TNominalCashflowIndicator::financialExposition, &TAnalyticNominalCashflowIndicator::getFinancialExposition},
    {&TNominalCashflowIndicator::governmentTake, &TAnalyticNominalCashflowIndicator::getGovernmentTake}};

}  // namespace

TNominalCashflowIndicator::TNominalCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedTotalVolumeBoe("volumetricProducedTotalVolumeBoe"),
      energeticProducedTotalVolumeBoe("energeticProducedTotalVolumeBoe"),
      directRevenue("directRevenue"),
      indirectRevenue("indirectRevenue"),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValue("residualValue"),
      operationalCost("operationalCost"),
      otherExpenses("otherExpenses"),
      petroleumTaxPayment("petroleumTaxPayment"),
      incomeTaxPayment("incomeTaxPayment"),
      creditTaxRecovery("creditTaxRecovery"),
      totalRevenue("totalRevenue"),
      totalExpense("totalExpense"),
      netCashflow("netCashflow"),
      financialExposition("financialExposition"),
      governmentTake("governmentTake") {}

TNominalCashflowIndicator::~TNominalCashflowIndicator() = default;

void TNominalCashflowIndicator::createChildren() {}

void TNominalCashflowIndicator::reset() {
    for (const TTotalRow& row : TOTAL_ROWS) {
        resetIndicatorValue(this->*row.value, 0.0);
    }
}

void TNominalCashflowIndicator::calculate(double /*scenarioValue*/) {
    TAnalyticNominalCashflowIndicator core(findReportedCashflow(*this));
    core.setVolumeDivisor(VOLUME_DIVISOR);
    core.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const TTotalRow& row : TOTAL_ROWS) {
        (this->*row.value).setValue((core.*row.total)());
    }
}

}  // namespace Kestrava
