/*
 * Derives volumes, barrel equivalents, revenues and costs of a gas stream from its daily rates,
 * prices and calorific powers. Two volumes feed most results: the marketed volume leads to sales
 * values, and the produced volume leads to the reference-price revenue and the energy equivalent.
 * Each step reworks the caller's vector in place, from volume to value to the final unit. Gas is
 * priced by energy, so a price is scaled by the calorific power of the stream it applies to. The
 * energy equivalent also reads the oil items of the same revenue account.
 */
#include "GasRevenueItem.h"

#include <cmath>

#include "../../DecisionContext.h"
#include "../SeriesOperations.h"
#include "OilRevenueItem.h"
#include "RevenueAccount.h"

namespace Kestrava {

using ProductConstants::BARRELS_PER_CUBIC_METRE;
using ProductConstants::GAS_CUBIC_METRES_PER_OIL_CUBIC_METRE;
using ProductConstants::REFERENCE_GAS_CALORIFIC_POWER;
using namespace SeriesOperations;

TGasRevenueItem::TGasRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TProductRevenueItem(pOwnerDocument, name),
      gasMarketPrice("gasMarketPrice"),
      gasReferencePrice("gasReferencePrice"),
      producedGasRate("producedGasRate"),
      importedGasRate("importedGasRate"),
      injectedGasRate("injectedGasRate"),
      consumedGasRate("consumedGasRate"),
      operatingLossGasRate("operatingLossGasRate"),
      BurnedGasRate("BurnedGasRate"),
      transformedGasRate("transformedGasRate"),
      liftGasRate("liftGasRate"),
      producedGasCalorificPower("producedGasCalorificPower"),
      importedGasCalorificPower("importedGasCalorificPower"),
      injectedGasCalorificPower("injectedGasCalorificPower"),
      consumedGasCalorificPower("consumedGasCalorificPower"),
      marketedGasCalorificPower("marketedGasCalorificPower") {}

TGasRevenueItem::~TGasRevenueItem() = default;

// The calorific powers are not locked at any level here. The lists differ by level, so a new rate
// has to be placed in each one on purpose.
void TGasRevenueItem::lockInputs(TInputLevel level, bool locked) {
    TProductRevenueItem::lockInputs(level, locked);
    switch (level) {
        case RESERVE_ANALYSIS_LEVEL:
            setLocked({&producedGasRate, &importedGasRate, &injectedGasRate, &consumedGasRate, &operatingLossGasRate,
                       &BurnedGasRate, &transformedGasRate, &liftGasRate},
                      locked);
            break;
        case PRICE_LEVEL:
            setLocked({&gasMarketPrice, &gasReferencePrice}, locked);
            break;
        // Imported, consumed and burned gas stay open at this level, and at the all-inputs level
        // below as well; reserve analysis is the case that freezes all eight rates.
        case PRODUCTION_LEVEL:
            setLocked({&producedGasRate, &injectedGasRate, &operatingLossGasRate, &transformedGasRate, &liftGasRate},
                      locked);
            break;
        case ALL_INPUTS_LEVEL:
            setLocked({&gasMarketPrice, &gasReferencePrice, &producedGasRate, &injectedGasRate, &operatingLossGasRate,
                       &transformedGasRate, &liftGasRate},
                      locked);
            break;
        default:
            break;
    }
}

// Cuts the same eight rates that lockInputs freezes at this level. Prices and calorific powers are
// kept.
void TGasRevenueItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TProductRevenueItem::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&producedGasRate, &importedGasRate, &injectedGasRate, &consumedGasRate, &operatingLossGasRate,
                         &BurnedGasRate, &transformedGasRate, &liftGasRate},
                        periodIndex);
    }
}

void TGasRevenueItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (isPriceLevel(level)) {
        // The namespace must be written out: inside this method the plain name finds the class's
        // own multiplyValues, which hides the function of SeriesOperations. Both prices get the
        // same factors, so their ratio is kept wherever the factor is not 0.
        SeriesOperations::multiplyValues({&gasMarketPrice, &gasReferencePrice}, factors);
    } else if (level == PRODUCTION_LEVEL) {
        // Imported, consumed and burned gas are not scaled, so the marketed volume does not simply
        // follow the factors when those rates are not 0.
        SeriesOperations::multiplyValues(
            {&producedGasRate, &injectedGasRate, &operatingLossGasRate, &transformedGasRate, &liftGasRate}, factors);
    }
}

void TGasRevenueItem::reset() {
    for (TMathVectorProperty* pSeries :
         {&gasMarketPrice, &gasReferencePrice, &producedGasRate, &importedGasRate, &injectedGasRate, &consumedGasRate,
          &operatingLossGasRate, &BurnedGasRate, &transformedGasRate, &liftGasRate}) {
        resetProperty(*pSeries);
    }
    // The calorific powers are single numbers and not series, so they need a loop of their own
    // type.
    for (TDoubleProperty* pPower : {&producedGasCalorificPower, &importedGasCalorificPower, &injectedGasCalorificPower,
                                    &consumedGasCalorificPower, &marketedGasCalorificPower}) {
        resetProperty(*pPower);
    }
}

// Nothing is prepared in advance; the getters read the current inputs.
void TGasRevenueItem::calculate() {}

// The getters that return a vector hand newValue the overload of the same name that fills one, so
// each formula is written once.
TMathVector TGasRevenueItem::getProducedRate() const { return newValue(*this, &TGasRevenueItem::getProducedRate); }

void TGasRevenueItem::getProducedRate(TMathVector& rate) const { rate = producedGasRate.getValue(); }

// A gross sum, not a balance: injected and consumed gas are added here, while getMarketedVolume
// subtracts them. With 100 produced, 20 imported and 30 injected this gives 150, against a
// marketed rate of 90.
TMathVector TGasRevenueItem::getTotalRate() const {
    TMathVector rate(producedGasRate.getValue());
    for (const TMathVectorProperty* pRate :
         {&importedGasRate, &injectedGasRate, &consumedGasRate, &operatingLossGasRate, &BurnedGasRate,
          &transformedGasRate, &liftGasRate}) {
        rate += pRate->getValue();
    }
    return rate;
}

TMathVector TGasRevenueItem::getMarketedVolume() const { return newValue(*this, &TGasRevenueItem::getMarketedVolume); }

void TGasRevenueItem::getMarketedVolume(TMathVector& volume) const {
    // Passes false for the marketed volume, where getProducedVolume passes true. The balance is
    // made in daily rates and turned into a period volume once at the end. Rates of 100 produced
    // and 20 imported, less 30 injected, 5 consumed, 2 lost, 3 burned and 10 transformed, leave 70
    // per day.
    heldVolume(false, volume, [this](TMathVector& marketed) {
        marketed = producedGasRate.getValue();
        marketed += importedGasRate.getValue();
        for (const TMathVectorProperty* pRate :
             {&injectedGasRate, &consumedGasRate, &operatingLossGasRate, &BurnedGasRate, &transformedGasRate}) {
            marketed -= pRate->getValue();
        }
        toPeriodVolume(marketed);
    });
}

TMathVector TGasRevenueItem::getProducedVolume() const { return newValue(*this, &TGasRevenueItem::getProducedVolume); }

void TGasRevenueItem::getProducedVolume(TMathVector& volume) const {
    heldVolume(true, volume, [this](TMathVector& produced) {
        // Injected gas is deducted by its energy content relative to the produced gas. With powers
        // of 9000 and 10000 the share is 0.9, so 100 produced and 30 injected leave 100 - 27 = 73
        // per day.
        double reinjectedShare = injectedGasCalorificPower.getValue() / producedGasCalorificPower.getValue();
        // A produced power of 0 gives infinity or not-a-number. The share then becomes 0, nothing
        // is deducted, and the bad value does not spread to every period.
        if (!std::isfinite(reinjectedShare)) {
            reinjectedShare = 0.0;
        }
        const TMathVector& injected = injectedGasRate.getValue();
        // Guards the loop below, which indexes injected by the size of the produced series.
        requireSameSize(producedGasRate.getValue(), injected, MINUS_SIZE_ERROR);
        produced = producedGasRate.getValue();
        for (std::size_t i = 0; i < produced.size(); ++i) {
            produced[i] -= injected[i] * reinjectedShare;
        }
        toPeriodVolume(produced);
    });
}

// Converts by volume alone, whatever the calorific power: 5000 cubic metres of gas give 5000 /
// 1000 * 6.28981 = 31.44905 barrels.
void TGasRevenueItem::toVolumetricBoe(TMathVector& volume) {
    for (double& entry : volume) {
        entry = entry / GAS_CUBIC_METRES_PER_OIL_CUBIC_METRE * BARRELS_PER_CUBIC_METRE;
    }
    replaceNonFinite(volume);
}

TMathVector TGasRevenueItem::getMarketedVolumeBoe() const {
    return newValue(*this, &TGasRevenueItem::getMarketedVolumeBoe);
}

void TGasRevenueItem::getMarketedVolumeBoe(TMathVector& boe) const {
    getMarketedVolume(boe);
    toVolumetricBoe(boe);
}

// The price applies to gas of the reference power, so richer gas is worth more. A volume of 1000
// at a price of 0.2 with a power of 9870 gives 200 * 1.05 = 210 dollars. The two price-based
// barrel equivalents and getDirectRevenue build on this value.
void TGasRevenueItem::getMarketedValue(TMathVector& value) const {
    getMarketedVolume(value);
    value *= gasMarketPrice.getValue();
    scale(value, marketedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
}

TMathVector TGasRevenueItem::getEconomicMarketedVolumeBoe() const {
    return newValue(*this, &TGasRevenueItem::getEconomicMarketedVolumeBoe);
}

void TGasRevenueItem::getEconomicMarketedVolumeBoe(TMathVector& boe) const {
    getMarketedValue(boe);
    divideByAverageOilPrice(boe);
    // Periods with an average oil price of 0 end as 0 barrels.
    replaceNonFinite(boe);
}

TMathVector TGasRevenueItem::getBrentMarketedVolumeBoe() const {
    return newValue(*this, &TGasRevenueItem::getBrentMarketedVolumeBoe);
}

void TGasRevenueItem::getBrentMarketedVolumeBoe(TMathVector& boe) const {
    getMarketedValue(boe);
    // Differs from the economic equivalent in the divisor alone: the Brent price of the decision
    // context replaces the account's own average.
    boe /= getDecisionContext().brentOilPrice.getValue();
    replaceNonFinite(boe);
}

TMathVector TGasRevenueItem::getProducedVolumeBoe() const {
    return newValue(*this, &TGasRevenueItem::getProducedVolumeBoe);
}

void TGasRevenueItem::getProducedVolumeBoe(TMathVector& boe) const {
    getProducedVolume(boe);
    toVolumetricBoe(boe);
}

// Averages over the oil items of the owning account, weighted by production. Items with power
// 10000 and summed rate 300, and power 11000 and summed rate 100, give 4100000 / 400 = 10250. The
// weights are sums of daily rates, so the lengths of the periods play no part.
double TGasRevenueItem::getOilCalorificPower() const {
    const TRevenueAccount& account = getRevenueAccount();
    std::size_t nOilItems = 0;
    double firstPower = 0.0;
    double weightedPower = 0.0;
    double totalProduction = 0.0;
    for (const TOilRevenueItem* pOil : account.getItemsOf<TOilRevenueItem>()) {
        const double power = pOil->producedOilCalorificPower.getValue();
        const double production = pOil->producedOilRate.getValue().sum();
        if (nOilItems == 0) {
            firstPower = power;
        }
        weightedPower += power * production;
        totalProduction += production;
        ++nOilItems;
    }
    if (nOilItems == 0) {
        return 0.0;
    }
    // A single item returns its power directly. The weighted form would give 0 / 0 for an item
    // without production and lose a valid power.
    if (nOilItems == 1) {
        return firstPower;
    }
    const double power = weightedPower / totalProduction;
    // Several items that produce nothing in total have no weighted mean and give 0.
    return std::isfinite(power) ? power : 0.0;
}

TMathVector TGasRevenueItem::getEnergeticProducedVolumeBoe() const {
    return newValue(*this, &TGasRevenueItem::getEnergeticProducedVolumeBoe);
}

void TGasRevenueItem::getEnergeticProducedVolumeBoe(TMathVector& boe) const {
    // One oil power is used for all periods, so it is fetched once before the loop.
    const double oilPower = getOilCalorificPower();
    const double gasPower = producedGasCalorificPower.getValue();
    getProducedVolume(boe);
    for (double& entry : boe) {
        entry = entry * gasPower / oilPower * BARRELS_PER_CUBIC_METRE;
    }
    // An oil power of 0, as returned for an account without oil items, makes the quotients
    // infinite or not-a-number; they become 0 here.
    replaceNonFinite(boe);
}

TMathVector TGasRevenueItem::getGrossRevenue() const { return newValue(*this, &TGasRevenueItem::getGrossRevenue); }

// Rests on the produced volume, the reference price and the produced power, whereas
// getDirectRevenue uses the marketed volume, the market price and the marketed power. The two can
// therefore differ for the same period.
void TGasRevenueItem::getGrossRevenue(TMathVector& revenue) const {
    getProducedVolume(revenue);
    revenue *= gasReferencePrice.getValue();
    scale(revenue, producedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
    convertToAnalysisCurrency(revenue);
}

TMathVector TGasRevenueItem::getDirectRevenue() const { return newValue(*this, &TGasRevenueItem::getDirectRevenue); }

void TGasRevenueItem::getDirectRevenue(TMathVector& revenue) const {
    getMarketedValue(revenue);
    convertToAnalysisCurrency(revenue);
}

void TGasRevenueItem::getGasMoney(const TMathVectorProperty& rate, double calorificPower, TMathVector& money) const {
    getPeriodVolume(rate.getValue(), money);
    money *= gasMarketPrice.getValue();
    scale(money, calorificPower / REFERENCE_GAS_CALORIFIC_POWER);
    convertToAnalysisCurrency(money);
}

TMathVector TGasRevenueItem::getConsumedGasCost() const {
    return newValue(*this, &TGasRevenueItem::getConsumedGasCost);
}

// Consumed gas is charged at the market price and is also left out of the marketed volume, so it
// earns no direct revenue. The cost has the sign of the rate and is not negated.
void TGasRevenueItem::getConsumedGasCost(TMathVector& cost) const {
    getGasMoney(consumedGasRate, consumedGasCalorificPower.getValue(), cost);
}

TMathVector TGasRevenueItem::getImportedGasCost() const {
    return newValue(*this, &TGasRevenueItem::getImportedGasCost);
}

// Imported gas counts towards the marketed volume and so towards direct revenue; this cost is the
// other side of that entry. It uses the imported power, while the sale uses the marketed one.
void TGasRevenueItem::getImportedGasCost(TMathVector& cost) const {
    getGasMoney(importedGasRate, importedGasCalorificPower.getValue(), cost);
}

}  // namespace Kestrava
