#include "DiscountedCashflowIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibDecisionAnalysis/FrameworkDocument.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {

constexpr double VOLUME_DIVISOR = 1e6;  // volumes in millions of their unit

// Each value with the core's total of the same row, in declared order.
struct TTotalRow {
    TDoubleProperty TDiscountedCashflowIndicator::*value;
    double (TAnalyticDiscountedCashflowIndicator::*total)() const;
};
constexpr TTotalRow TOTAL_ROWS[] = {
    {&TDiscountedCashflowIndicator::marketedOilVolumeBbl,
     &TAnalyticDiscountedCashflowIndicator::getMarketedOilVolumeBbl},
    {&TDiscountedCashflowIndicator::marketedGasVolumeM3, &TAnalyticDiscountedCashflowIndicator::getMarketedGasVolumeM3},
    {&TDiscountedCashflowIndicator::volumetricMarketedTotalVolumeBoe,
     &TAnalyticDiscountedCashflowIndicator::getVolumetricMarketedTotalVolumeBoe},
    {&TDiscountedCashflowIndicator::economicMarketedTotalVolumeBoe,
     &TAnalyticDiscountedCashflowIndicator::getEconomicMarketedTotalVolumeBoe},
    {&TDiscountedCashflowIndicator::producedOilVolumeBbl,
     &TAnalyticDiscountedCashflowIndicator::getProducedOilVolumeBbl},
    {&TDiscountedCashflowIndicator::producedGasVolumeM3, &TAnalyticDiscountedCashflowIndicator::getProducedGasVolumeM3},
    {&TDiscountedCashflowIndicator::volumetricProducedTotalVolumeBoe,
     &TAnalyticDiscountedCashflowIndicator::getVolumetricProducedTotalVolumeBoe},
    {&TDiscountedCashflowIndicator::energeticProducedTotalVolumeBoe,
     &TAnalyticDiscountedCashflowIndicator::getEnergeticProducedTotalVolumeBoe},
    {&TDiscountedCashflowIndicator::directRevenue, &TAnalyticDiscountedCashflowIndicator::getDirectRevenue},
    {&TDiscountedCashflowIndicator::indirectRevenue, &TAnalyticDiscountedCashflowIndicator::getIndirectRevenue},
    {&TDiscountedCashflowIndicator::investmentSignatureBonus,
     &TAnalyticDiscountedCashflowIndicator::getInvestmentSignatureBonus},
    {&TDiscountedCashflowIndicator::investmentExplorationPhase,
     &TAnalyticDiscountedCashflowIndicator::getInvestmentExplorationPhase},
    {&TDiscountedCashflowIndicator::investmentProductionPhase,
     &TAnalyticDiscountedCashflowIndicator::getInvestmentProductionPhase},
    {&TDiscountedCashflowIndicator::investmentAbandonmentPhase,
     &TAnalyticDiscountedCashflowIndicator::getInvestmentAbandonmentPhase},
    {&TDiscountedCashflowIndicator::residualValue, &TAnalyticDiscountedCashflowIndicator::getResidualValue},
    {&TDiscountedCashflowIndicator::operationalCost, &TAnalyticDiscountedCashflowIndicator::getOperationalCost},
    {&TDiscountedCashflowIndicator::otherExpenses, &TAnalyticDiscountedCashflowIndicator::getOtherExpenses},
    {&TDiscountedCashflowIndicator::petroleumTaxPayment, &TAnalyticDiscountedCashflowIndicator::getPetroleumTaxPayment},
    {&TDiscountedCashflowIndicator::incomeTaxPayment, &TAnalyticDiscountedCashflowIndicator::getIncomeTaxPayment},
    {&TDiscountedCashflowIndicator::creditTaxRecovery, &TAnalyticDiscountedCashflowIndicator::getCreditTaxRecovery},
    {&TDiscountedCashflowIndicator::totalRevenue, &TAnalyticDiscountedCashflowIndicator::getTotalRevenue},
    {&TDiscountedCashflowIndicator::totalExpense, &TAnalyticDiscountedCashflowIndicator::getTotalExpense},
    {&TDiscountedCashflowIndicator::netPresentValue, &TAnalyticDiscountedCashflowIndicator::getNetPresentValue},
    {&TDiscountedCashflowIndicator::financialExposition, &TAnalyticDiscountedCashflowIndicator::getFinancialExposition},
    {&TDiscountedCashflowIndicator::governmentTake, &TAnalyticDiscountedCashflowIndicator::getGovernmentTake}};

}  // namespace

TDiscountedCashflowIndicator::TDiscountedCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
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
      netPresentValue("netPresentValue"),
      financialExposition("financialExposition"),
      governmentTake("governmentTake") {}

TDiscountedCashflowIndicator::~TDiscountedCashflowIndicator() = default;

void TDiscountedCashflowIndicator::createChildren() {}

void TDiscountedCashflowIndicator::reset() {
    for (const TTotalRow& row : TOTAL_ROWS) {
        resetIndicatorValue(this->*row.value, 0.0);
    }
}

void TDiscountedCashflowIndicator::calculate(double /*scenarioValue*/) {
    TAnalyticDiscountedCashflowIndicator core(findReportedCashflow(*this));
    core.setVolumeDivisor(VOLUME_DIVISOR);
    core.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const TTotalRow& row : TOTAL_ROWS) {
        (this->*row.value).setValue((core.*row.total)());
    }
}

}  // namespace Kestrava
