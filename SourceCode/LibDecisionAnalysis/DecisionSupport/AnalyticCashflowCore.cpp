/*
 * Scales the series of one cash flow period by period and either adds them up into totals or
 * writes them out as report lines. Both paths ask the core for a scaling, which joins the
 * document's weights, one of the two divisors and, in the discounted case, the discount factors.
 * The divisors are the only state set after construction, so they must be in place before the
 * first total or line that should be divided by them. The cash flow itself is only read, while the
 * line methods write to the series passed in.
 */
#include "AnalyticCashflowCore.h"

#include "../../LibFramework/FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "GovernmentTake.h"

namespace Kestrava {

// Throwing from this base constructor means no core can exist with a null pointer, which is why
// the other methods dereference it without a check.
template <TDiscounting D>
TAnalyticCashflowCore<D>::TAnalyticCashflowCore(TGenericCashflow* pGenericCashflow, const char* sourceFile,
                                                const TErrorSite& nullCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, sourceFile, nullCashflow);
    }
}

// The divisor's length is fixed by the timeline at the moment of the call, so call it again if the
// number of periods changes. A timeline of 3 periods with 1e6 gives {1e6, 1e6, 1e6}; one without
// periods gives an empty vector, which getScaling treats as no divisor.
template <TDiscounting D>
void TAnalyticCashflowCore<D>::setVolumeDivisor(double value) {
    m_volumeUnitDivisor.assign(m_pGenericCashflow->getTimelineSize(), value);
}

template <TDiscounting D>
void TAnalyticCashflowCore<D>::setMonetaryUnitDivisor(const TMathVector& divisor) {
    // The length is not compared with the timeline here; a mismatch shows only when a money line
    // is scaled. Assigning an empty vector turns the division off again.
    m_monetaryUnitDivisor = divisor;
}

// Built anew for each total or line, so a divisor changed between two calls counts from the next
// one. With s = 200, w = 0.5, d = 4 and DF = 0.9 a period gives 200 * 0.5 = 100, then 25, then
// 22.5; the nominal core stops at 25.
template <TDiscounting D>
TLineScaling TAnalyticCashflowCore<D>::getScaling(const TMathVector& divisor) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    // A null pointer stands for a step to leave out: the division when the divisor is empty, the
    // discounting when D is NOMINAL.
    return TLineScaling(document.getEvaluationWeights(), divisor.empty() ? nullptr : &divisor,
                        D == TDiscounting::DISCOUNTED ? &document.getDiscountFactors() : nullptr);
}

// ---- totals

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getVolumeTotal(const TMathVectorProperty& series) const {
    // The this-> is required: the base class depends on D, so an unqualified name would not be
    // looked up in it.
    return this->getVolumeScaling().sum(series.getValue());
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getMoneyTotal(const TMathVectorProperty& series) const {
    return this->getMoneyScaling().sum(series.getValue());
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getMarketedOilVolumeBbl() const {
    return getVolumeTotal(this->m_pGenericCashflow->marketedOilVolumeBbl);
}

// Gas goes through the same volume divisor as oil, with no conversion between units: a divisor of
// 1e6 gives millions of cubic metres here and millions of barrels for oil.
template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getMarketedGasVolumeM3() const {
    return getVolumeTotal(this->m_pGenericCashflow->marketedGasVolumeM3);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getVolumetricMarketedTotalVolumeBoe() const {
    return getVolumeTotal(this->m_pGenericCashflow->volumetricMarketedTotalVolumeBoe);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getEconomicMarketedTotalVolumeBoe() const {
    return getVolumeTotal(this->m_pGenericCashflow->economicMarketedTotalVolumeBoe);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getProducedOilVolumeBbl() const {
    return getVolumeTotal(this->m_pGenericCashflow->producedOilVolumeBbl);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getProducedGasVolumeM3() const {
    return getVolumeTotal(this->m_pGenericCashflow->producedGasVolumeM3);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getVolumetricProducedTotalVolumeBoe() const {
    return getVolumeTotal(this->m_pGenericCashflow->volumetricProducedTotalVolumeBoe);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getEnergeticProducedTotalVolumeBoe() const {
    return getVolumeTotal(this->m_pGenericCashflow->energeticProducedTotalVolumeBoe);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getDirectRevenue() const {
    return getMoneyTotal(this->m_pGenericCashflow->directRevenue);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getIndirectRevenue() const {
    return getMoneyTotal(this->m_pGenericCashflow->indirectRevenue);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getInvestmentSignatureBonus() const {
    return getMoneyTotal(this->m_pGenericCashflow->investmentSignatureBonus);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getInvestmentExplorationPhase() const {
    return getMoneyTotal(this->m_pGenericCashflow->investmentExplorationPhase);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getInvestmentProductionPhase() const {
    return getMoneyTotal(this->m_pGenericCashflow->investmentProductionPhase);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getInvestmentAbandonmentPhase() const {
    return getMoneyTotal(this->m_pGenericCashflow->investmentAbandonmentPhase);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getResidualValue() const {
    return getMoneyTotal(this->m_pGenericCashflow->residualValue);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getOperationalCost() const {
    return getMoneyTotal(this->m_pGenericCashflow->operationalCost);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getOtherExpenses() const {
    return getMoneyTotal(this->m_pGenericCashflow->otherExpenses);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getPetroleumTaxPayment() const {
    return getMoneyTotal(this->m_pGenericCashflow->petroleumTaxPayment);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getIncomeTaxPayment() const {
    return getMoneyTotal(this->m_pGenericCashflow->incomeTaxPayment);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getCreditTaxRecovery() const {
    return getMoneyTotal(this->m_pGenericCashflow->creditTaxRecovery);
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getTotalRevenue() const {
    return getMoneyTotal(this->m_pGenericCashflow->totalRevenue);
}

// Summed from the cash flow's own totalExpense series, not from the separate expense getters
// above.
template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getTotalExpense() const {
    return getMoneyTotal(this->m_pGenericCashflow->totalExpense);
}

// Protected because the derived indicators publish it under different names, one for the nominal
// and one for the discounted sum.
template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getNetTotal() const {
    return getMoneyTotal(this->m_pGenericCashflow->netCashflow);
}

// Period values of -5, -3 and 10 run to -5, -8 and 2, so the result is -8; values of 4 and 2 run
// to 4 and 6 and give 4.
template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getFinancialExposition() const {
    return this->getMoneyScaling().smallestRunningSum(this->m_pGenericCashflow->netCashflow.getValue());
}

template <TDiscounting D>
double TAnalyticCashflowTotals<D>::getGovernmentTake() const {
    // Passing the money scaling makes the ratio use the same weights, divisor and discounting as
    // the money totals.
    return computeGovernmentTake(*this->m_pGenericCashflow, this->getMoneyScaling());
}

// ---- lines

template <TDiscounting D>
void TAnalyticCashflowLines<D>::storeVolumeLine(const TMathVectorProperty& series, TMathVectorProperty& line) const {
    storeLine(this->getVolumeScaling(), series, line);
}

template <TDiscounting D>
void TAnalyticCashflowLines<D>::storeMoneyLine(const TMathVectorProperty& series, TMathVectorProperty& line) const {
    storeLine(this->getMoneyScaling(), series, line);
}

template <TDiscounting D>
void TAnalyticCashflowLines<D>::storeLine(const TLineScaling& scaling, const TMathVectorProperty& series,
                                          TMathVectorProperty& line) {
    // Must stay ahead of the fill, which writes straight into the target's storage: a wrong length
    // has to be found before getValueForUpdate opens the line for writing.
    scaling.requireLength(series.size());
    scaling.fill(series.getValue(), line.getValueForUpdate());
}

// The template bodies are visible only in this source and the header declares these instantiations
// extern, so other sources link to the ones made here. A further TDiscounting value would need its
// own entries in both places.
template class TAnalyticCashflowCore<TDiscounting::NOMINAL>;
template class TAnalyticCashflowCore<TDiscounting::DISCOUNTED>;
template class TAnalyticCashflowTotals<TDiscounting::NOMINAL>;
template class TAnalyticCashflowTotals<TDiscounting::DISCOUNTED>;
template class TAnalyticCashflowLines<TDiscounting::NOMINAL>;
template class TAnalyticCashflowLines<TDiscounting::DISCOUNTED>;

}  // namespace Kestrava
