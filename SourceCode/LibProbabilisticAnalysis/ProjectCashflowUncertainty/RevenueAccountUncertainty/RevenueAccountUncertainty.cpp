/*
 * Simulates the oil and gas items of a project's revenue account and carries the change in gas
 * production over to the rates of the fraction items. For oil and gas alike, a factor per period
 * is the ratio of simulated to input production times the Brent ratio, limited to the periods
 * after the evaluation date. The factors are computed from the current rates, so they describe the
 * scenario simulated last. Update has to bind the account before any of this.
 */
#include "RevenueAccountUncertainty.h"

#include "GasRevenueUncertainty.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/UncertaintyFactors.h"
#include "OilRevenueUncertainty.h"

namespace Kestrava {

namespace {

// sum over the items of value / sum over the items of input, not finite: 1.0.
template <class TItem>
TMathVector getProductionRatio(const TAccountElement& account, TMathVectorProperty TItem::*rate, std::size_t periods) {
    // Both sums span the whole timeline even when the account has no such item; 0 / 0 then ends as
    // a ratio of 1.0.
    TMathVector values(periods);
    TMathVector inputs(periods);
    for (const TItem* pItem : account.getItemsOf<TItem>()) {
        const TMathVectorProperty& property = pItem->*rate;
        values += property.getValue();
        // A rate the input did not give is zero in every period, as its reset makes its value.
        if (!property.getInput().empty()) {
            inputs += property.getInput();
        }
    }
    // Dividing the sums weights each item by its volume: inputs of 100 and 300 with values of 150
    // and 300 give 450 / 400 = 1.125, not the mean 1.25 of the single ratios.
    TMathVector ratio = values / inputs;
    replaceNonFiniteByOne(ratio);
    return ratio;
}

// The fraction rate of every TItem of the account *= factors.
template <class TItem>
void scaleFractionRates(const TAccountElement& account, TMathVectorProperty TItem::*fractionRate,
                        const TMathVector& factors) {
    // The rates are multiplied in place, so the effect of repeated calls accumulates.
    for (TItem* pItem : account.getItemsOf<TItem>()) {
        (pItem->*fractionRate).getValueForUpdate() *= factors;
    }
}

}  // namespace

void TRevenueAccountUncertainty::reset() {
    forEachItemUncertainty<TOilRevenueUncertainty, TGasRevenueUncertainty>(
        [](TSubaccountUncertainty& item) { item.reset(); });
}

void TRevenueAccountUncertainty::update() {
    // Binding comes first because the ratios and the fraction scaling read their items from the
    // bound account.
    updateAccountElementPointer(typeid(TRevenueAccount));
    forEachItemUncertainty<TOilRevenueUncertainty, TGasRevenueUncertainty>(
        [](TSubaccountUncertainty& item) { item.update(); });
}

void TRevenueAccountUncertainty::simulateUncertainty(std::size_t scenarioIndex, double probabilityLevel) {
    forEachItemUncertainty<TOilRevenueUncertainty, TGasRevenueUncertainty>(
        [scenarioIndex, probabilityLevel](auto& item) { item.simulateUncertainty(scenarioIndex, probabilityLevel); });
    // The gas factor has to wait until the item uncertainties have changed the produced gas rates.
    // One copy serves all five fraction types, since scaling a fraction rate leaves those rates
    // alone.
    const TMathVector gasFactor = getGasFactor();
    const TAccountElement& account = getBoundAccount();
    scaleFractionRates(account, &TLngRevenueItem::lngFractionRate, gasFactor);
    scaleFractionRates(account, &TLpgRevenueItem::lpgFractionRate, gasFactor);
    scaleFractionRates(account, &TC5plusRevenueItem::c5plusFractionRate, gasFactor);
    scaleFractionRates(account, &TNglRevenueItem::nglFractionRate, gasFactor);
    scaleFractionRates(account, &TOtherRevenueItem::otherFractionRate, gasFactor);
}

TMathVector TRevenueAccountUncertainty::getOilProductionRatio() const {
    return getProductionRatio(getBoundAccount(), &TOilRevenueItem::producedOilRate, getTimelineSize());
}

TMathVector TRevenueAccountUncertainty::getGasProductionRatio() const {
    return getProductionRatio(getBoundAccount(), &TGasRevenueItem::producedGasRate, getTimelineSize());
}

// Nothing is cached: the project uncertainty calls this after simulateUncertainty to get the
// factor of the current scenario.
TMathVector TRevenueAccountUncertainty::getOilFactor() const { return getFactor(getOilProductionRatio()); }

TMathVector TRevenueAccountUncertainty::getGasFactor() const { return getFactor(getGasProductionRatio()); }

TMathVector TRevenueAccountUncertainty::getFactor(TMathVector productionRatio) const {
    // The parameter is a copy that becomes the result. A production ratio of 1.125 and a Brent
    // ratio of 1.2 give 1.35; where the production ratio fell back to 1.0, the Brent ratio acts
    // alone.
    productionRatio *= getBrentOilPriceRatio(*this);
    // The added 1 turns an index into a count that includes the evaluation period itself: index 2
    // covers periods 0, 1 and 2, so the scenario acts from period 3 on.
    keepFirstPeriods(productionRatio, getContext<TProbabilisticContext>()->getEvaluationDateIndex() + 1);
    return productionRatio;
}

}  // namespace Kestrava
