/*
 * Computes discounted sums and an internal rate of return on demand; the object keeps only the
 * cash-flow pointer, so each call reads the series anew. The sums go through TLineScaling with the
 * document's own discount factors. The rate search instead weights the net cash flow once and asks
 * the decision context for new factors at each trial rate. It first steps the rate upward while
 * the value is positive, then refines it with Newton steps.
 */
#include "AnalyticProfitabilityIndicator.h"

#include <cmath>
#include <limits>

#include "../../LibFramework/FrameworkDocument.h"
#include "../DecisionContext.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "../GenericCashflow/SeriesOperations.h"
#include "LineScaling.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticProfitabilityIndicator";
const TErrorSite NULL_CASHFLOW{24, "m_pGenericCashflow == nullptr"};

// The rate search: first trial, upward bracketing step and its limit, Newton
// tolerance on the net present value (currency units) and step limit, accepted range.
constexpr double FIRST_RATE = 0.2;
constexpr double BRACKET_STEP = 0.1;
constexpr double BRACKET_LIMIT = 3.0;
constexpr double NPV_TOLERANCE = 0.1;
constexpr int MAX_NEWTON_STEPS = 100;
constexpr double LOWEST_RATE = -1.0;
constexpr double HIGHEST_RATE = 3.0;
}  // namespace

TAnalyticProfitabilityIndicator::TAnalyticProfitabilityIndicator(TGenericCashflow* pGenericCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (m_pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

TMathVector TAnalyticProfitabilityIndicator::getCashflow() const {
    // The weights are multiplied into a copy, which leaves the stored series of the cash flow
    // unchanged.
    TMathVector cashflow(m_pGenericCashflow->netCashflow.getValue());
    cashflow *= m_pGenericCashflow->getDocument<TFrameworkDocument>()->getEvaluationWeights();
    return cashflow;
}

double TAnalyticProfitabilityIndicator::getDiscountedSum(const TMathVector& series) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    // The null divisor skips the division step: an entry of 200 with weight 0.5 and factor 0.8
    // adds 80.
    return TLineScaling(document.getEvaluationWeights(), nullptr, &document.getDiscountFactors()).sum(series);
}

double TAnalyticProfitabilityIndicator::getNetPresentValue() const {
    return getDiscountedSum(m_pGenericCashflow->netCashflow.getValue());
}

double TAnalyticProfitabilityIndicator::getDiscountedInvestment() const {
    const TMathVector& bonus = m_pGenericCashflow->investmentSignatureBonus.getValue();
    const TMathVector& exploration = m_pGenericCashflow->investmentExplorationPhase.getValue();
    const TMathVector& production = m_pGenericCashflow->investmentProductionPhase.getValue();
    const TMathVector& abandonment = m_pGenericCashflow->investmentAbandonmentPhase.getValue();
    // Once the other three match the bonus series, a single length check against the scaling
    // covers all four. This must precede the loop, since at() does no bounds test.
    SeriesOperations::requireSameSize(bonus, exploration, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(bonus, production, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(bonus, abandonment, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    const TLineScaling scaling(document.getEvaluationWeights(), nullptr, &document.getDiscountFactors());
    scaling.requireLength(bonus.size());
    double total = 0.0;
    for (std::size_t k = 0; k < bonus.size(); ++k) {
        // The four phases are added before scaling, so weight and factor apply once to their sum:
        // 10 + 20 + 30 + 0 with weight 0.5 and factor 0.9 adds 27.
        total += scaling.at(bonus[k] + exploration[k] + production[k] + abandonment[k], k);
    }
    return total;
}

double TAnalyticProfitabilityIndicator::getDiscountedExpense() const {
    return getDiscountedSum(m_pGenericCashflow->totalExpense.getValue());
}

double TAnalyticProfitabilityIndicator::getDiscountedVolume() const {
    return getDiscountedSum(m_pGenericCashflow->economicMarketedTotalVolumeBoe.getValue());
}

// The cash flow passed in must already carry the scope weights, as getCashflow returns it, because
// none are applied here.
double TAnalyticProfitabilityIndicator::npvAtRate(const TMathVector& cashflow, double rate) const {
    const TMathVector factors = m_pGenericCashflow->getContext<TDecisionContext>()->getDiscountFactors(rate);
    SeriesOperations::requireSameSize(cashflow, factors, SeriesOperations::TIMES_SIZE_ERROR);
    double total = 0.0;
    for (std::size_t k = 0; k < cashflow.size(); ++k) {
        total += cashflow[k] * factors[k];
    }
    return total;
}

double TAnalyticProfitabilityIndicator::npvDerivativeAtRate(const TMathVector& cashflow, double rate) const {
    const TMathVector days = m_pGenericCashflow->getContext<TDecisionContext>()->getDaysFromEvaluationDate();
    SeriesOperations::requireSameSize(cashflow, days, SeriesOperations::TIMES_SIZE_ERROR);
    double total = 0.0;
    for (std::size_t k = 0; k < cashflow.size(); ++k) {
        const double years = days[k] / DAYS_PER_YEAR;
        // This is the derivative of (1 + rate)^-years. An entry of 110 due after exactly one year,
        // at rate 0.1, contributes -110 / 1.21, about -90.9.
        total += cashflow[k] * (-years * std::pow(1.0 + rate, -(years + 1.0)));
    }
    return total;
}

double TAnalyticProfitabilityIndicator::getInternalRateReturn() const {
    const TMathVector cashflow = getCashflow();
    bool hasInflow = false;
    bool hasOutflow = false;
    for (double entry : cashflow) {
        hasInflow = hasInflow || entry > 0.0;
        hasOutflow = hasOutflow || entry < 0.0;
    }
    // Without both signs the discounted sum keeps one sign at every rate above -1, so there is no
    // root to search for. Not-a-number entries count as neither sign.
    if (!hasInflow || !hasOutflow) {
        return NOT_A_NUMBER;
    }
    try {
        double rate = FIRST_RATE;
        double npv = npvAtRate(cashflow, rate);
        // Only a positive value starts the upward walk; a negative one at the first trial goes
        // straight to Newton. For -100 now and 145 one year later, the values at 0.2, 0.3, 0.4 and
        // 0.5 are about 20.8, 11.5, 3.6 and -3.3, so the walk stops at 0.5.
        if (npv > 0.0) {
            do {
                rate += BRACKET_STEP;
                npv = npvAtRate(cashflow, rate);
            } while (npv > 0.0 && rate < BRACKET_LIMIT);
        }
        for (int steps = 0; std::fabs(npv) > NPV_TOLERANCE && steps < MAX_NEWTON_STEPS; ++steps) {
            const double slope = npvDerivativeAtRate(cashflow, rate);
            // A zero slope would divide by zero, and a non-finite one would give no usable next
            // rate.
            if (slope == 0.0 || !std::isfinite(slope)) {
                return NOT_A_NUMBER;
            }
            // Continuing from 0.5 in that example, the slope is about -64.4 and the rate becomes
            // about 0.448. The value there is still about 0.12, above the tolerance, so another
            // step follows and lands near 0.45.
            rate -= npv / slope;
            npv = npvAtRate(cashflow, rate);
        }
        // A rate whose net present value is not a number (a not-a-number cash flow or
        // day count, a rate at or below -1) is no root.
        if (!std::isfinite(npv)) {
            return NOT_A_NUMBER;
        }
        // Newton steps may leave the range on the way; only the last rate is tested, with both
        // ends included.
        return LOWEST_RATE <= rate && rate <= HIGHEST_RATE ? rate : NOT_A_NUMBER;
    } catch (const std::exception&) {
        return NOT_A_NUMBER;
    }
}

}  // namespace Kestrava
