/*
 * Keeps one tax schedule for the whole portfolio and recomputes it each time a project is added.
 * Revenue and expense accumulate from call to call, while the bonus write-off, the profit and the
 * tax are rebuilt from those sums over all periods. The bonuses and the production are read afresh
 * in each calculation, so they must already be in their vectors to count in it. Nothing here
 * subtracts a project again: resetVectors has to run before a new pass, or the old projects stay
 * in the sums.
 */
#include "IncomeTaxRegime.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLossCompensation.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibDeterministicAnalysis/DeterministicContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {

namespace FC = FiscalCalendar;
using SeriesOperations::requireSameSize;

// target := a * rate, reusing the target's storage.
void assignScaled(TMathVector& target, const TMathVector& a, double rate) {
    target.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        target[i] = a[i] * rate;
    }
}

}  // namespace

TIncomeTaxRegime::TIncomeTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name) {}

TIncomeTaxRegime::~TIncomeTaxRegime() = default;

void TIncomeTaxRegime::resetVectors() {
    for (TMathVector* pVector :
         {&m_signatureBonus, &m_volumetricProduction, &m_operationalRevenue, &m_operationalExpense,
          &m_signatureBonusTaxBenefit, &m_operationalProfit, &m_incomeTaxLossCompensation, &m_incomeTaxLossBalance,
          &m_incomeTaxableProfit, &m_incomeTaxAmount, &m_socialContributionAmount}) {
        resetVectorToZero(*pVector);
    }
}

// The two sums grow with each call and the profit is derived from them, so adding the same project
// twice counts it twice. With revenue 100 and expense 40 so far, a project of 50 and 30 and a
// bonus benefit of 10 in that period give 150 - 70 - 10 = 70.
void TIncomeTaxRegime::addProjectAndComputeProfit(const TMathVector& revenueBase, const TMathVector& deductions) {
    spreadCapex();
    m_operationalRevenue += revenueBase;
    m_operationalExpense += deductions;
    m_operationalProfit = m_operationalRevenue;
    m_operationalProfit -= m_operationalExpense;
    m_operationalProfit -= m_signatureBonusTaxBenefit;
}

void TIncomeTaxRegime::calculateWithLossCompensation(const TMathVector& revenueBase, const TMathVector& deductions) {
    addProjectAndComputeProfit(revenueBase, deductions);
    const TDeterministicContext* pContext = getContext<TDeterministicContext>();
    const TFrameworkDocument* pDocument = getDocument<TFrameworkDocument>();
    // Its calculation writes every result in full.
    TFiscalLossCompensation& compensation =
        m_lossCompensation.on(pDocument->getCashflowPeriods(), pDocument->getCashflowPeriodsRevision());
    // The calculator is kept between calls, so these settings are written again each time, before
    // calculate reads them.
    compensation.m_realTerms = static_cast<std::int32_t>(pContext->cashflowInflationEnumValue.getValue());
    compensation.m_inflationRates = pContext->nationalInflationRate.getValue();
    compensation.m_incomeTaxRate = pContext->incomeTaxRate.getValue();
    compensation.m_socialContributionTaxRate = pContext->socialContributionTaxRate.getValue();
    compensation.calculate(m_operationalProfit);
    // The regime takes the results; the calculator keeps the regime's old storage.
    m_incomeTaxLossCompensation.swap(compensation.m_lossCompensation);
    m_incomeTaxLossBalance.swap(compensation.m_lossBalance);
    m_incomeTaxableProfit.swap(compensation.m_taxableProfit);
    m_incomeTaxAmount.swap(compensation.m_incomeTax);
    m_socialContributionAmount.swap(compensation.m_socialContributionTax);
}

void TIncomeTaxRegime::calculateWithoutLossCompensation(const TMathVector& revenueBase, const TMathVector& deductions) {
    addProjectAndComputeProfit(revenueBase, deductions);
    const TDeterministicContext* pContext = getContext<TDeterministicContext>();
    // Nothing is carried forward in this mode; zeroing keeps the results of an earlier compensated
    // calculation from showing here.
    resetVectorToZero(m_incomeTaxLossCompensation);
    resetVectorToZero(m_incomeTaxLossBalance);
    m_incomeTaxableProfit = m_operationalProfit;
    assignScaled(m_incomeTaxAmount, m_incomeTaxableProfit, pContext->incomeTaxRate.getValue());
    assignScaled(m_socialContributionAmount, m_incomeTaxableProfit, pContext->socialContributionTaxRate.getValue());
}

// The benefit is rebuilt from zero rather than added to, because this runs once per added project
// and would otherwise deduct the same bonuses again.
void TIncomeTaxRegime::spreadCapex() {
    resetVectorToZero(m_signatureBonusTaxBenefit);
    TMathVector& benefit = m_signatureBonusTaxBenefit;
    // The loop below indexes the benefit by the bonus series' periods, so the sizes must agree
    // first.
    requireSameSize(benefit, m_signatureBonus, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);

    const TDeterministicContext* pContext = nullptr;
    for (std::size_t t = 0; t < m_signatureBonus.size(); ++t) {
        const double bonus = m_signatureBonus[t];
        if (bonus == 0.0) {
            continue;
        }
        TMathVector& weights = m_spreadWeights;
        getSpreadWeights(t, weights);
        // The weights come back either normalised to a sum of about 1 or all zero. The negated
        // test would send a NaN sum this way too.
        if (!(weights.sum() > 0.0)) {
            // Nothing is produced from t on: the bonus is deducted when paid.
            benefit[t] += bonus;
            continue;
        }
        if (pContext == nullptr) {
            pContext = getContext<TDeterministicContext>();
        }
        if (pContext->cashflowInflationEnumValue.getValue() == TCashflowInflationEnumType::REAL_TERMS) {
            // Real terms: the shares are deflated from t on, f_t = 1 and
            // f_{k+1} = f_k (1 + i_k)^(-d_k / 365.25).
            const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
            const TMathVector& rates = pContext->nationalInflationRate.getValue();
            FC::requirePeriodSeries(weights, periods.size());
            FC::requirePeriodSeries(rates, periods.size());
            double factor = 1.0;
            // Each share is scaled before the factor moves on, so period t keeps its full share. A
            // bonus of 100 at t = 0 with production 60 and 40 has weights 0.6 and 0.4; at 10 %
            // inflation and a first period of about a year, the second becomes 0.4 / 1.1 = 0.364,
            // and the benefits are 60 and about 36.4.
            for (std::size_t k = t; k < weights.size(); ++k) {
                weights[k] *= factor;
                factor *= FC::inflationFactor(rates[k], -static_cast<double>(FC::daysOf(periods[k])));
            }
        }
        requireSameSize(benefit, weights, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
        // Starting at 0 is harmless: the weights before t are zero, so no bonus is deducted before
        // it is paid.
        for (std::size_t k = 0; k < weights.size(); ++k) {
            benefit[k] += bonus * weights[k];
        }
    }
}

TMathVector TIncomeTaxRegime::getSpreadWeights(std::size_t t) const {
    TMathVector weights;
    getSpreadWeights(t, weights);
    return weights;
}

void TIncomeTaxRegime::getSpreadWeights(std::size_t t, TMathVector& weights) const {
    // The output is cleared before production is read, so it must not be m_volumetricProduction
    // itself.
    weights.assignZeros(m_volumetricProduction.size());
    for (std::size_t k = t; k < weights.size(); ++k) {
        weights[k] = m_volumetricProduction[k];
    }
    const double total = weights.sum();
    for (double& weight : weights) {
        weight /= total;
        // With no production from t on, total is 0 and each division gives NaN; turning these into
        // 0 is what lets spreadCapex recognise the case by the sum.
        if (!std::isfinite(weight)) {
            weight = 0.0;
        }
    }
}

}  // namespace Brazil
}  // namespace Kestrava
