#pragma once

#include <vector>

#include "../../LibFoundation/XmlCore/Exception.h"
#include "../../LibFoundation/XmlCore/MathVector.h"
#include "../../LibFramework/InputLevel.h"

namespace Kestrava {

class TDecisionAnalysis;
class TDecisionContext;
class TFrameworkDocument;
class TGenericCashflow;
class TMathVectorProperty;

// The break-even price of one cash-flow element and its discounted US-dollar sums.
//
// Every discounted sum of a series S of the evaluated element is
//
//   sum(S) = 0.0 + sum over k of ((S(k) * w(k)) / e(k)) * DF(k)
//
// w the document's evaluation weights (scope weights), DF its discount factors and e
// the decision context's exchangeRate (local currency per US dollar), the division
// being made for the money series only and only when currencyISOCode is not exactly
// "USD". No money-unit divisor and no million scaling: full dollars and full barrels
// of oil equivalent.
//
// NPV(p), the net present value at the trial price p, is sum(netCashflow) after the
// whole analysis has been reset, its prices rescaled (applyPrice) and recalculated up
// to and including the evaluated element (its stop flag cuts the aggregation right
// after it). The break-even price is the root of NPV(p) found by Newton's method with
// a forward-difference slope:
//
//   x0 = 0.6 * reference price when NPV at the input prices > 0, else 1.4 * reference
//   x(n+1) = x(n) - NPV(x(n)) / s(n),   s(n) = (NPV(x(n) + 0.001) - NPV(x(n))) / 0.001
//
// accepting x(n) as soon as |NPV(x(n))| <= 0.1 (or NPV is not a number), at most 25
// steps; a slope that is 0 or not finite, or 25 steps without meeting the tolerance,
// leave the price not-a-number. Numeric failures are values, never exceptions.
//
// Brent variant: a trial rescales every price of the analysis (BRENT_PRICE_LEVEL) by
// p / brentOilPrice(k) per period (a non-finite factor becomes 0), so that the Brent
// price is p in every period; the discounted volume is that of
// brentMarketedTotalVolumeBoe.
//
// A calculator built on the stack for one indicator calculation; it works on the live
// tree and leaves it as its last evaluation left it. Its first evaluation resets the whole
// analysis; once that calculation has stopped right after the element, the later ones reset
// and rescale only the elements that the walk reaches before the stop (the analysis's
// resetUpTo and multiplyValuesUpTo): the elements after it hold the values of the first reset
// throughout, as whole resets would leave them, and their calculation is never reached.
class TAnalyticBrentProductionUnitaryCostIndicator {
public:
    // A null cash flow: TException "pointer with null memory address" (line 37).
    explicit TAnalyticBrentProductionUnitaryCostIndicator(TGenericCashflow* pGenericCashflow);
    virtual ~TAnalyticBrentProductionUnitaryCostIndicator();

    TAnalyticBrentProductionUnitaryCostIndicator(const TAnalyticBrentProductionUnitaryCostIndicator&) = delete;
    TAnalyticBrentProductionUnitaryCostIndicator& operator=(const TAnalyticBrentProductionUnitaryCostIndicator&) =
        delete;

    // m_baseNetPresentValue := NPV at the input prices; then, for a finite reference
    // price, m_breakEvenPrice := the solve from the initial price above and
    // m_discountedVolume := the discounted volume of the state the last trial left.
    virtual void evaluate(double referencePrice);
    // Rescales every price of the analysis for one trial (brentOilPrice restored first).
    virtual void applyPrice(double price);

    // The Newton iteration above from the initial price; the root or not-a-number.
    double solveBreakEvenPrice(double initialPrice);
    // NPV at the input prices; leaves the analysis calculated at them.
    double computeBaseNetPresentValue();
    // NPV at the trial price; leaves the analysis calculated at it.
    double netPresentValueAtPrice(double price);

    double getDiscountedEconomicVolume() const;
    double getDiscountedBrentVolume() const;
    double getDiscountedUsdDirectRevenue() const;
    double getDiscountedUsdIndirectRevenue() const;
    double getDiscountedUsdInvestmentSignatureBonus() const;
    double getDiscountedUsdInvestmentExplorationPhase() const;
    double getDiscountedUsdInvestmentProductionPhase() const;
    double getDiscountedUsdInvestmentAbandonmentPhase() const;
    double getDiscountedUsdResidualValue() const;
    double getDiscountedUsdOperationalCost() const;
    double getDiscountedUsdOtherExpenses() const;
    double getDiscountedUsdPetroleumTaxPayment() const;
    double getDiscountedUsdIncomeTaxPayment() const;
    double getDiscountedUsdCreditTaxRecovery() const;
    double getDiscountedUsdTotalExpense() const;
    double getDiscountedUsdNetCashflow() const;

    // True when the decision context's currencyISOCode is exactly "USD".
    bool isUsdCurrency() const;

    double m_breakEvenPrice;
    double m_discountedVolume;
    double m_baseNetPresentValue;
    double m_checkNetPresentValue;
    TGenericCashflow* m_pGenericCashflow;

protected:
    // The evaluated element's decision context, analysis and document, found on first use.
    TDecisionContext& getDecisionContext() const;
    TDecisionAnalysis& getAnalysis() const;
    const TFrameworkDocument& getFrameworkDocument() const;

    // The reset and recalculation of one evaluation: brentOilPrice back to its input, the
    // analysis reset, applyPrice(price) when applyTrialPrice, the analysis calculated
    // with the element's stop flag set; a stop carrying another identifier raises
    // "Wrong condition for brent-oil-gas unitary cost indicator, for: " + nodeId at
    // the given site.
    double recalculate(bool applyTrialPrice, double price, const TErrorSite& wrongStopSite);

    // The per-period factors price / reference(k), a non-finite factor 0, sent to the
    // analysis at the level.
    void sendPriceFactors(double price, const TMathVector& reference, TInputLevel level);

    // The discounted sum of a volume (no currency step) or a money series.
    double getDiscountedVolume(const TMathVectorProperty& series) const;
    double getDiscountedMoney(const TMathVectorProperty& series) const;

private:
    mutable TDecisionContext* m_pDecisionContext = nullptr;
    mutable TDecisionAnalysis* m_pDecisionAnalysis = nullptr;
    mutable const TFrameworkDocument* m_pFrameworkDocument = nullptr;
    // The trial's factor vector, kept so that a trial allocates nothing, and its level.
    TMathVector m_priceFactors;
    TInputLevel m_priceFactorsLevel{};
    // While recalculate has applyPrice work out the factors (m_collectingFactors), sendPriceFactors
    // keeps them to be sent with the deferred resets and notes that they are pending.
    bool m_collectingFactors = false;
    bool m_factorsPending = false;
    // The cash flows marked for a deferred reset by the last recalculation (kept for its storage).
    std::vector<TGenericCashflow*> m_deferredResets;
    // Set once an evaluation has seen the walk stop right after the element: the later ones
    // reset and rescale only what the walk reads before the stop (resetUpTo, multiplyValuesUpTo).
    bool m_stopsAtElement = false;
};

// The oil variant: a trial rescales every price (OIL_PRICE_LEVEL) by
// p / m_referenceOilPrice(k) per period (a non-finite factor becomes 0), so that the
// element's average oil price is p in every period; m_referenceOilPrice is the
// element's average oil price at the input prices, and a reference that sums to
// exactly 0 means there is nothing to solve. The discounted volume is that of
// economicMarketedTotalVolumeBoe. The initial price still comes from the reference
// price argument (the Brent break-even price of the same element).
class TAnalyticOilProductionUnitaryCostIndicator : public TAnalyticBrentProductionUnitaryCostIndicator {
public:
    explicit TAnalyticOilProductionUnitaryCostIndicator(TGenericCashflow* pGenericCashflow);
    ~TAnalyticOilProductionUnitaryCostIndicator() override;

    void evaluate(double referencePrice) override;
    void applyPrice(double price) override;

    // The net present value at the input prices, known to be what the base recalculation
    // would give with the analysis already in the state it leaves: evaluate then takes it
    // rather than recalculating.
    void giveBaseNetPresentValue(double value) {
        m_baseNetPresentValue = value;
        m_baseGiven = true;
    }

    TMathVector m_referenceOilPrice;

private:
    bool m_baseGiven = false;
};

}  // namespace Kestrava
