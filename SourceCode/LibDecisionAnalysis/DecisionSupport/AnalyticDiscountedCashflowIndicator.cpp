#include "AnalyticDiscountedCashflowIndicator.h"

#include "../FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "GovernmentTake.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowIndicator";
const TErrorSite NULL_CASHFLOW{24, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticDiscountedCashflowIndicator::TAnalyticDiscountedCashflowIndicator(TGenericCashflow* pGenericCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

void TAnalyticDiscountedCashflowIndicator::setVolumeDivisor(double value) {
    m_volumeUnitDivisor.assign(m_pGenericCashflow->getTimelineSize(), value);
}

void TAnalyticDiscountedCashflowIndicator::setMonetaryUnitDivisor(const TMathVector& divisor) {
    m_monetaryUnitDivisor = divisor;
}

TLineScaling TAnalyticDiscountedCashflowIndicator::getScaling(const TMathVector& divisor) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    return TLineScaling(document.getEvaluationWeights(), divisor.empty() ? nullptr : &divisor,
                        &document.getDiscountFactors());
}

double TAnalyticDiscountedCashflowIndicator::getVolumeTotal(const TMathVectorProperty& series) const {
    return getScaling(m_volumeUnitDivisor).sum(series.getValue());
}

double TAnalyticDiscountedCashflowIndicator::getMoneyTotal(const TMathVectorProperty& series) const {
    return getScaling(m_monetaryUnitDivisor).sum(series.getValue());
}

double TAnalyticDiscountedCashflowIndicator::getMarketedOilVolumeBbl() const {
    return getVolumeTotal(m_pGenericCashflow->marketedOilVolumeBbl);
}

double TAnalyticDiscountedCashflowIndicator::getMarketedGasVolumeM3() const {
    return getVolumeTotal(m_pGenericCashflow->marketedGasVolumeM3);
}

double TAnalyticDiscountedCashflowIndicator::getVolumetricMarketedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->volumetricMarketedTotalVolumeBoe);
}

double TAnalyticDiscountedCashflowIndicator::getEconomicMarketedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->economicMarketedTotalVolumeBoe);
}

double TAnalyticDiscountedCashflowIndicator::getProducedOilVolumeBbl() const {
    return getVolumeTotal(m_pGenericCashflow->producedOilVolumeBbl);
}

double TAnalyticDiscountedCashflowIndicator::getProducedGasVolumeM3() const {
    return getVolumeTotal(m_pGenericCashflow->producedGasVolumeM3);
}

double TAnalyticDiscountedCashflowIndicator::getVolumetricProducedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->volumetricProducedTotalVolumeBoe);
}

double TAnalyticDiscountedCashflowIndicator::getEnergeticProducedTotalVolumeBoe() const {
    return getVolumeTotal(m_pGenericCashflow->energeticProducedTotalVolumeBoe);
}

double TAnalyticDiscountedCashflowIndicator::getDirectRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->directRevenue);
}

double TAnalyticDiscountedCashflowIndicator::getIndirectRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->indirectRevenue);
}

double TAnalyticDiscountedCashflowIndicator::getInvestmentSignatureBonus() const {
    return getMoneyTotal(m_pGenericCashflow->investmentSignatureBonus);
}

double TAnalyticDiscountedCashflowIndicator::getInvestmentExplorationPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentExplorationPhase);
}

double TAnalyticDiscountedCashflowIndicator::getInvestmentProductionPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentProductionPhase);
}

double TAnalyticDiscountedCashflowIndicator::getInvestmentAbandonmentPhase() const {
    return getMoneyTotal(m_pGenericCashflow->investmentAbandonmentPhase);
}

double TAnalyticDiscountedCashflowIndicator::getResidualValue() const {
    return getMoneyTotal(m_pGenericCashflow->residualValue);
}

double TAnalyticDiscountedCashflowIndicator::getOperationalCost() const {
    return getMoneyTotal(m_pGenericCashflow->operationalCost);
}

double TAnalyticDiscountedCashflowIndicator::getOtherExpenses() const {
    return getMoneyTotal(m_pGenericCashflow->otherExpenses);
}

double TAnalyticDiscountedCashflowIndicator::getPetroleumTaxPayment() const {
    return getMoneyTotal(m_pGenericCashflow->petroleumTaxPayment);
}

double TAnalyticDiscountedCashflowIndicator::getIncomeTaxPayment() const {
    return getMoneyTotal(m_pGenericCashflow->incomeTaxPayment);
}

double TAnalyticDiscountedCashflowIndicator::getCreditTaxRecovery() const {
    return getMoneyTotal(m_pGenericCashflow->creditTaxRecovery);
}

double TAnalyticDiscountedCashflowIndicator::getTotalRevenue() const {
    return getMoneyTotal(m_pGenericCashflow->totalRevenue);
}

double TAnalyticDiscountedCashflowIndicator::getTotalExpense() const {
    return getMoneyTotal(m_pGenericCashflow->totalExpense);
}

double TAnalyticDiscountedCashflowIndicator::getNetPresentValue() const {
    return getMoneyTotal(m_pGenericCashflow->netCashflow);
}

double TAnalyticDiscountedCashflowIndicator::getFinancialExposition() const {
    return getScaling(m_monetaryUnitDivisor).smallestRunningSum(m_pGenericCashflow->netCashflow.getValue());
}

double TAnalyticDiscountedCashflowIndicator::getGovernmentTake() const {
    return computeGovernmentTake(*m_pGenericCashflow, getScaling(m_monetaryUnitDivisor));
}

}  // namespace Kestrava
