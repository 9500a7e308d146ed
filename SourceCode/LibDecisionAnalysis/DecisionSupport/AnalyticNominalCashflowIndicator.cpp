#include "AnalyticNominalCashflowIndicator.h"

#include "../FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "GovernmentTake.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticNominalCashflowIndicator";
const TErrorSite NULL_CASHFLOW{24, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticNominalCashflowIndicator::TAnalyticNominalCashflowIndicator(TGenericCashflow* pGenericCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

void TAnalyticNominalCashflowIndicator::setVolumeDivisor(double value) {
    m_volumeUnitDivisor.assign(m_pGenericCashflow->getTimelineSize(), value);
}

void TAnalyticNominalCashflowIndicator::setMonetaryUnitDivisor(const TMathVector& divisor) {
    m_monetaryUnitDivisor = divisor;
}

TLineScaling TAnalyticNominalCashflowIndicator::getScaling(const TMathVector& divisor) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    return TLineScaling(document.getEvaluationWeights(), divisor.empty() ? nullptr : &divisor, nullptr);
}

double TAnalyticNominalCashflowIndicator::getVolumeTotal(const TMathVectorProperty& series) const {
    return getScaling(m_volumeUnitDivisor).sum(series.getValue());
}

double TAnalyticNominalCashflowIndicator::getMoneyTotal(const TMathVectorProperty& series) const {
    return getScaling(m_monetaryUnitDivisor).sum(series.getValue());
}

double TAnalyticNominalCashflowIndicator::getMarketedOilVolumeBbl() const {
    return getVolumeTotal(m_pGenericCashflow->marketedOilVolumeBbl);
}

double TAnalyticNominalCashflowIndicator::getMarketedGasVolumeM3() const {
    return getVolumeTotal(m_pGenericCashflow->marketedGasVolumeM3);
}

double TAnalyticNominalCashflowIndicator::getVolumetricMarketedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->volumetricMarketedTotalVolumeBoe);
}

double TAnalyticNominalCashflowIndicator::getEconomicMarketedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->economicMarketedTotalVolumeBoe);
}

double TAnalyticNominalCashflowIndicator::getProducedOilVolumeBbl() const {
    return getVolumeTotal(m_pGenericCashflow->producedOilVolumeBbl);
}

double TAnalyticNominalCashflowIndicator::getProducedGasVolumeM3() const {
    return getVolumeTotal(m_pGenericCashflow->producedGasVolumeM3);
}

double TAnalyticNominalCashflowIndicator::getVolumetricProducedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->volumetricProducedTotalVolumeBoe);
}

double TAnalyticNominalCashflowIndicator::getEnergeticProducedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->energeticProducedTotalVolumeBoe);
}

double TAnalyticNominalCashflowIndicator::getDirectRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->directRevenue);
}

double TAnalyticNominalCashflowIndicator::getIndirectRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->indirectRevenue);
}

double TAnalyticNominalCashflowIndicator::getInvestmentSignatureBonus() const {
    return getMoneyTotal(m_pGenericCashflow->investmentSignatureBonus);
}

double TAnalyticNominalCashflowIndicator::getInvestmentExplorationPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentExplorationPhase);
}

double TAnalyticNominalCashflowIndicator::getInvestmentProductionPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentProductionPhase);
}

double TAnalyticNominalCashflowIndicator::getInvestmentAbandonmentPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentAbandonmentPhase);
}

double TAnalyticNominalCashflowIndicator::getResidualValue() const {
    return getMoneyTotal(m_pGenericCashflow->residualValue);
}

double TAnalyticNominalCashflowIndicator::getOperationalCost() const {
    return getMoneyTotal(m_pGenericCashflow->operationalCost);
}

double TAnalyticNominalCashflowIndicator::getOtherExpenses() const {
    return getMoneyTotal(m_pGenericCashflow->otherExpenses);
}

double TAnalyticNominalCashflowIndicator::getPetroleumTaxPayment() const {
    return getMoneyTotal(m_pGenericCashflow->petroleumTaxPayment);
}

double TAnalyticNominalCashflowIndicator::getIncomeTaxPayment() const {
    return getMoneyTotal(m_pGenericCashflow->incomeTaxPayment);
}

double TAnalyticNominalCashflowIndicator::getCreditTaxRecovery() const {
    return getMoneyTotal(m_pGenericCashflow->creditTaxRecovery);
}

double TAnalyticNominalCashflowIndicator::getTotalRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->totalRevenue);
}

double TAnalyticNominalCashflowIndicator::getTotalExpense() const {
    return getMoneyTotal(m_pGenericCashflow->totalExpense);
}

double TAnalyticNominalCashflowIndicator::getNetCashflow() const {
    return getMoneyTotal(m_pGenericCashflow->netCashflow);
}

double TAnalyticNominalCashflowIndicator::getFinancialExposition() const {
    return getScaling(m_monetaryUnitDivisor).smallestRunningSum(m_pGenericCashflow->netCashflow.getValue());
}

double TAnalyticNominalCashflowIndicator::getGovernmentTake() const {
    return computeGovernmentTake(*m_pGenericCashflow, getScaling(m_monetaryUnitDivisor));
}

}  // namespace Kestrava
