/*
 * Searches for the oil price at which the discounted net cash flow of one element, in US dollars,
 * comes to zero, by calculating the analysis again at trial prices. evaluate takes the value at
 * the input prices, chooses a starting price from its sign and hands over to solveBreakEvenPrice,
 * whose Newton steps go through recalculate: restore the inputs, scale the prices, calculate,
 * measure. The oil variant takes its factors from another reference price and level, and reports
 * another volume. The trials work on the shared analysis tree itself, so the discounted sums
 * describe the latest run.
 */
#include "AnalyticBrentProductionUnitaryCostIndicator.h"

#include <cmath>
#include <limits>
#include <string>

#include "../../LibFramework/Cashflow/StopException.h"
#include "../../LibFramework/FrameworkDocument.h"
#include "../DecisionAnalysis.h"
#include "../DecisionContext.h"
#include "../GenericCashflow/GenericCashflow.h"
#include "LineScaling.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticBrentProductionUnitaryCostIndicator";
const TErrorSite NULL_CASHFLOW{37, "m_pGenericCashflow == nullptr"};
const TErrorSite WRONG_STOP_AT_INPUT_PRICES{461, "s1 != s2"};
const TErrorSite WRONG_STOP_AT_TRIAL_PRICE{517, "s1 != s2"};

const char* const WRONG_STOP_ERROR = "Wrong condition for brent-oil-gas unitary cost indicator, for: ";
const char* const US_DOLLAR_CODE = "USD";

// The Newton iteration of the break-even price: a root is accepted when the net present
// value (US dollars) is within TOLERANCE of zero; the slope is the forward difference
// over PRICE_STEP (price units); at most MAXIMUM_STEPS steps.
constexpr double TOLERANCE = 0.1;
constexpr double PRICE_STEP = 0.001;
constexpr int MAXIMUM_STEPS = 25;

// The initial trial price as a multiple of the reference price: below it when the
// element is profitable at the input prices, above it otherwise.
constexpr double PROFITABLE_START = 0.6;
constexpr double UNPROFITABLE_START = 1.4;
}  // namespace

TAnalyticBrentProductionUnitaryCostIndicator::TAnalyticBrentProductionUnitaryCostIndicator(
    TGenericCashflow* pGenericCashflow)
    : m_breakEvenPrice(NOT_A_NUMBER),
      m_discountedVolume(0.0),
      m_baseNetPresentValue(0.0),
      m_checkNetPresentValue(0.0),
      m_pGenericCashflow(pGenericCashflow) {
    if (m_pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

TAnalyticBrentProductionUnitaryCostIndicator::~TAnalyticBrentProductionUnitaryCostIndicator() = default;

TDecisionContext& TAnalyticBrentProductionUnitaryCostIndicator::getDecisionContext() const {
    // Looked up once and kept, like the analysis and the document below, because the trials ask
    // repeatedly. The pointers hold only while the cash flow stays in the same tree.
    if (m_pDecisionContext == nullptr) {
        m_pDecisionContext = m_pGenericCashflow->getContext<TDecisionContext>();
    }
    return *m_pDecisionContext;
}

TDecisionAnalysis& TAnalyticBrentProductionUnitaryCostIndicator::getAnalysis() const {
    if (m_pDecisionAnalysis == nullptr) {
        m_pDecisionAnalysis = m_pGenericCashflow->getAnalysis<TDecisionAnalysis>();
    }
    return *m_pDecisionAnalysis;
}

const TFrameworkDocument& TAnalyticBrentProductionUnitaryCostIndicator::getFrameworkDocument() const {
    if (m_pFrameworkDocument == nullptr) {
        m_pFrameworkDocument = m_pGenericCashflow->getDocument<TFrameworkDocument>();
    }
    return *m_pFrameworkDocument;
}

bool TAnalyticBrentProductionUnitaryCostIndicator::isUsdCurrency() const {
    return getDecisionContext().currencyISOCode.getValue() == US_DOLLAR_CODE;
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedVolume(const TMathVectorProperty& series) const {
    const TFrameworkDocument& document = getFrameworkDocument();
    // Volumes have no currency, so the exchange-rate place is null.
    return TLineScaling(document.getEvaluationWeights(), nullptr, &document.getDiscountFactors())
        .sum(series.getValue());
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedMoney(const TMathVectorProperty& series) const {
    const TFrameworkDocument& document = getFrameworkDocument();
    // With USD as the currency the amounts are dollars already, and exchangeRate is ignored
    // whatever it holds.
    const TMathVector* pExchangeRate = isUsdCurrency() ? nullptr : &getDecisionContext().exchangeRate.getValue();
    return TLineScaling(document.getEvaluationWeights(), pExchangeRate, &document.getDiscountFactors())
        .sum(series.getValue());
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedEconomicVolume() const {
    // Like the other sums here, it reads what the latest calculation left in the series. After a
    // search that is the run at the last price tried, not at the input prices.
    return getDiscountedVolume(m_pGenericCashflow->economicMarketedTotalVolumeBoe);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedBrentVolume() const {
    return getDiscountedVolume(m_pGenericCashflow->brentMarketedTotalVolumeBoe);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdDirectRevenue() const {
    return getDiscountedMoney(m_pGenericCashflow->directRevenue);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdIndirectRevenue() const {
    return getDiscountedMoney(m_pGenericCashflow->indirectRevenue);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdInvestmentSignatureBonus() const {
    return getDiscountedMoney(m_pGenericCashflow->investmentSignatureBonus);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdInvestmentExplorationPhase() const {
    return getDiscountedMoney(m_pGenericCashflow->investmentExplorationPhase);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdInvestmentProductionPhase() const {
    return getDiscountedMoney(m_pGenericCashflow->investmentProductionPhase);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdInvestmentAbandonmentPhase() const {
    return getDiscountedMoney(m_pGenericCashflow->investmentAbandonmentPhase);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdResidualValue() const {
    return getDiscountedMoney(m_pGenericCashflow->residualValue);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdOperationalCost() const {
    return getDiscountedMoney(m_pGenericCashflow->operationalCost);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdOtherExpenses() const {
    return getDiscountedMoney(m_pGenericCashflow->otherExpenses);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdPetroleumTaxPayment() const {
    return getDiscountedMoney(m_pGenericCashflow->petroleumTaxPayment);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdIncomeTaxPayment() const {
    return getDiscountedMoney(m_pGenericCashflow->incomeTaxPayment);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdCreditTaxRecovery() const {
    return getDiscountedMoney(m_pGenericCashflow->creditTaxRecovery);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdTotalExpense() const {
    return getDiscountedMoney(m_pGenericCashflow->totalExpense);
}

double TAnalyticBrentProductionUnitaryCostIndicator::getDiscountedUsdNetCashflow() const {
    // This is the function the search drives to zero; recalculate returns it when a run is
    // complete.
    return getDiscountedMoney(m_pGenericCashflow->netCashflow);
}

// Makes one run and returns its net present value. Without applyTrialPrice the price argument is
// ignored and the input prices stand; wrongStopSite tells in the error which kind of run failed.
double TAnalyticBrentProductionUnitaryCostIndicator::recalculate(bool applyTrialPrice, double price,
                                                                 const TErrorSite& wrongStopSite) {
    TDecisionContext& decisionContext = getDecisionContext();
    TMathVectorProperty& brentOilPrice = decisionContext.brentOilPrice;
    // A locked series could be neither restored nor scaled, so the run ends here before the tree
    // is changed.
    if (brentOilPrice.isLocked()) {
        throwLockedPropertyError();
    }
    // Back to the input, as the context's reset restores it (zeros without an input).
    decisionContext.resetProperty(brentOilPrice);

    TDecisionAnalysis& analysis = getAnalysis();
    // The trial's factors depend only on the price and on what the reset leaves alone
    // (brentOilPrice, just restored, or the oil reference), so they are worked out first and
    // the resets and scalings put off until the calculation reaches each cash flow.
    m_factorsPending = false;
    if (applyTrialPrice) {
        // While this flag is set, sendPriceFactors only stores the factors, so applyPrice leaves
        // the tree untouched.
        m_collectingFactors = true;
        applyPrice(price);
        m_collectingFactors = false;
    }
    bool deferred = false;
    // A run at the input prices can be deferred with no factors at all. A trial run can be
    // deferred only if applyPrice really left factors to send; otherwise the two walks below do
    // the work.
    if (!applyTrialPrice || m_factorsPending) {
        const TMathVector* pFactors = m_factorsPending ? &m_priceFactors : nullptr;
        const TXmlNode* pHolder = analysis.findChildHolding(*m_pGenericCashflow);
        deferred = m_stopsAtElement
                       ? analysis.beginDeferredResetUpTo(*m_pGenericCashflow, m_priceFactorsLevel, pFactors,
                                                         m_deferredResets)
                       : pHolder != nullptr &&
                             analysis.beginDeferredReset(*pHolder, m_priceFactorsLevel, pFactors, m_deferredResets);
    }
    if (!deferred) {
        // The two walks: the reset, then the factors worked out again and sent down the tree.
        if (m_stopsAtElement) {
            analysis.resetUpTo(*m_pGenericCashflow);
        } else {
            analysis.reset();
        }
        // Scaling has to follow the reset, which would wipe it out. Collecting is off by now, so
        // applyPrice sends the factors straight down the tree.
        if (applyTrialPrice) {
            applyPrice(price);
        }
    }
    const auto endDeferredReset = [&]() {
        if (deferred) {
            // Cleared before the call, so that the pending resets are settled once, on whichever
            // way out comes first; the call after the try block then does nothing if the stop
            // handler has been through here.
            deferred = false;
            analysis.endDeferredReset(m_deferredResets);
        }
    };
    // Asks for the calculation to end with a TStopException once this element is done, since
    // nothing after it is needed for the result.
    m_pGenericCashflow->m_bStopAfterCalculation = true;
    bool stopped = false;
    try {
        analysis.calculate();
    } catch (const TStopException& stop) {
        endDeferredReset();
        const std::string& nodeId = m_pGenericCashflow->nodeId.getValue();
        // The exception carries the id of the element that stopped. If that is another element,
        // this one may not be calculated yet and its net cash flow would not belong to the trial.
        if (nodeId != stop.what()) {
            throw TException(WRONG_STOP_ERROR + nodeId, SOURCE_FILE, wrongStopSite);
        }
        stopped = true;
    } catch (...) {
        // The marked cash flows are settled before the error goes on, so that no put-off reset
        // stays behind in the tree.
        endDeferredReset();
        throw;
    }
    endDeferredReset();
    // Cleared so that a later calculation of the tree is not cut short at this element. A run that
    // reached its end without a stop also comes here, with stopped still false.
    m_pGenericCashflow->m_bStopAfterCalculation = false;
    // Once a calculation from a whole reset has stopped right after the element, every later one
    // does so too, and reads only what comes before the stop in the walk: the elements after it
    // keep the reset values of that whole reset, which neither a reset nor a trial price of
    // theirs would change, and what the trials leave in the tree is what whole resets leave.
    m_stopsAtElement = m_stopsAtElement || stopped;
    return getDiscountedUsdNetCashflow();
}

double TAnalyticBrentProductionUnitaryCostIndicator::computeBaseNetPresentValue() {
    return recalculate(false, 0.0, WRONG_STOP_AT_INPUT_PRICES);
}

double TAnalyticBrentProductionUnitaryCostIndicator::netPresentValueAtPrice(double price) {
    return recalculate(true, price, WRONG_STOP_AT_TRIAL_PRICE);
}

void TAnalyticBrentProductionUnitaryCostIndicator::sendPriceFactors(double price, const TMathVector& reference,
                                                                    TInputLevel level) {
    m_priceFactors.resize(reference.size());
    for (std::size_t k = 0; k < reference.size(); ++k) {
        // A trial price of 45 against references of 60, 50 and 0 gives 0.75, 0.9 and, as the last
        // quotient is infinite, 0.
        const double factor = price / reference[k];
        m_priceFactors[k] = isNonFinite(factor) ? 0.0 : factor;
    }
    if (m_collectingFactors) {
        // Sent with the resets that follow (recalculate).
        m_priceFactorsLevel = level;
        m_factorsPending = true;
        return;
    }
    // The scaling must cover the same elements as the reset. Cash flows after the element are not
    // restored by resetUpTo, so factors sent to them would compound from trial to trial.
    if (m_stopsAtElement) {
        getAnalysis().multiplyValuesUpTo(*m_pGenericCashflow, level, m_priceFactors);
    } else {
        getAnalysis().multiplyValues(level, m_priceFactors);
    }
}

void TAnalyticBrentProductionUnitaryCostIndicator::applyPrice(double price) {
    sendPriceFactors(price, getDecisionContext().brentOilPrice.getValue(), BRENT_PRICE_LEVEL);
}

// Makes at most 51 calculations: one at the start and two for each of 25 steps, one for the slope
// and one at the new price.
double TAnalyticBrentProductionUnitaryCostIndicator::solveBreakEvenPrice(double initialPrice) {
    double price = initialPrice;
    double npv = netPresentValueAtPrice(price);
    for (int steps = 0;; ++steps) {
        // Within the tolerance, or not a number: the price stands.
        if (!(std::fabs(npv) > TOLERANCE)) {
            return price;
        }
        // Tested after the tolerance, so a root reached by the last permitted step is still
        // accepted.
        if (steps == MAXIMUM_STEPS) {
            return NOT_A_NUMBER;
        }
        // If the value is -300 at a price of 40 and -299.99 at 40.001, the slope is 10 and the
        // next price is 40 + 300 / 10 = 70.
        const double slope = (netPresentValueAtPrice(price + PRICE_STEP) - npv) / PRICE_STEP;
        // A value that does not move with the price has no root to step towards, and the division
        // below would not give a finite price.
        if (slope == 0.0 || isNonFinite(slope)) {
            return NOT_A_NUMBER;
        }
        price = price - npv / slope;
        // Calculating at the new price also leaves the tree in the state of the price that may be
        // returned, which evaluate relies on when it reads the volume.
        npv = netPresentValueAtPrice(price);
    }
}

void TAnalyticBrentProductionUnitaryCostIndicator::evaluate(double referencePrice) {
    m_baseNetPresentValue = computeBaseNetPresentValue();
    // The base value is kept even so, while the break-even price and the volume stay as the
    // constructor set them, not-a-number and 0.
    if (isNonFinite(referencePrice)) {
        return;
    }
    // With a reference price of 60 the search starts at 36 for a profitable element and at 84
    // otherwise; a base value that is not a number also takes the upper start.
    const double start = m_baseNetPresentValue > 0.0 ? PROFITABLE_START : UNPROFITABLE_START;
    m_breakEvenPrice = solveBreakEvenPrice(start * referencePrice);
    m_discountedVolume = getDiscountedBrentVolume();
}

TAnalyticOilProductionUnitaryCostIndicator::TAnalyticOilProductionUnitaryCostIndicator(
    TGenericCashflow* pGenericCashflow)
    : TAnalyticBrentProductionUnitaryCostIndicator(pGenericCashflow) {}

TAnalyticOilProductionUnitaryCostIndicator::~TAnalyticOilProductionUnitaryCostIndicator() = default;

void TAnalyticOilProductionUnitaryCostIndicator::applyPrice(double price) {
    // Measures against the average oil price that evaluate fixed before the search, not against
    // brentOilPrice, and sends the factors at the oil level.
    sendPriceFactors(price, m_referenceOilPrice, OIL_PRICE_LEVEL);
}

void TAnalyticOilProductionUnitaryCostIndicator::evaluate(double referencePrice) {
    // With a base value given, no run is made here, so the average oil price below comes from the
    // state the tree is already in, which has to be that of the input prices.
    if (!m_baseGiven) {
        m_baseNetPresentValue = computeBaseNetPresentValue();
    }
    if (isNonFinite(referencePrice)) {
        return;
    }
    // Taken before the first trial and held for the whole search, because the trials rescale the
    // prices it is derived from.
    m_referenceOilPrice = m_pGenericCashflow->getAverageOilPrice();
    // Without an oil price to scale there is nothing for a trial to change, so the break-even
    // price stays not-a-number.
    if (m_referenceOilPrice.sum() == 0.0) {
        return;
    }
    const double start = m_baseNetPresentValue > 0.0 ? PROFITABLE_START : UNPROFITABLE_START;
    m_breakEvenPrice = solveBreakEvenPrice(start * referencePrice);
    m_discountedVolume = getDiscountedEconomicVolume();
}

}  // namespace Kestrava
