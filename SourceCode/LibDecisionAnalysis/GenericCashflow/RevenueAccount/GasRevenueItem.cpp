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
        SeriesOperations::multiplyValues({&gasMarketPrice, &gasReferencePrice}, factors);
    } else if (level == PRODUCTION_LEVEL) {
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
    for (TDoubleProperty* pPower : {&producedGasCalorificPower, &importedGasCalorificPower, &injectedGasCalorificPower,
                                    &consumedGasCalorificPower, &marketedGasCalorificPower}) {
        resetProperty(*pPower);
    }
}

void TGasRevenueItem::calculate() {}

TMathVector TGasRevenueItem::getProducedRate() const { return producedGasRate.getValue(); }

TMathVector TGasRevenueItem::getTotalRate() const {
    TMathVector rate(producedGasRate.getValue());
    for (const TMathVectorProperty* pRate :
         {&importedGasRate, &injectedGasRate, &consumedGasRate, &operatingLossGasRate, &BurnedGasRate,
          &transformedGasRate, &liftGasRate}) {
        rate += pRate->getValue();
    }
    return rate;
}

TMathVector TGasRevenueItem::getMarketedVolume() const {
    return heldVolume(false, [this] {
        TMathVector volume(producedGasRate.getValue());
        volume += importedGasRate.getValue();
        for (const TMathVectorProperty* pRate :
             {&injectedGasRate, &consumedGasRate, &operatingLossGasRate, &BurnedGasRate, &transformedGasRate}) {
            volume -= pRate->getValue();
        }
        toPeriodVolume(volume);
        return volume;
    });
}

TMathVector TGasRevenueItem::getProducedVolume() const {
    return heldVolume(true, [this] {
        double reinjectedShare = injectedGasCalorificPower.getValue() / producedGasCalorificPower.getValue();
        if (!std::isfinite(reinjectedShare)) {
            reinjectedShare = 0.0;
        }
        const TMathVector& injected = injectedGasRate.getValue();
        TMathVector volume(producedGasRate.getValue());
        requireSameSize(volume, injected, MINUS_SIZE_ERROR);
        for (std::size_t i = 0; i < volume.size(); ++i) {
            volume[i] -= injected[i] * reinjectedShare;
        }
        toPeriodVolume(volume);
        return volume;
    });
}

TMathVector TGasRevenueItem::toVolumetricBoe(TMathVector volume) {
    for (double& entry : volume) {
        entry = entry / GAS_CUBIC_METRES_PER_OIL_CUBIC_METRE * BARRELS_PER_CUBIC_METRE;
    }
    replaceNonFinite(volume);
    return volume;
}

TMathVector TGasRevenueItem::getMarketedVolumeBoe() const { return toVolumetricBoe(getMarketedVolume()); }

TMathVector TGasRevenueItem::getEconomicMarketedVolumeBoe() const {
    TMathVector boe = getMarketedVolume();
    boe *= gasMarketPrice.getValue();
    scale(boe, marketedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
    boe /= getRevenueAccount().getAverageOilPrice();
    replaceNonFinite(boe);
    return boe;
}

TMathVector TGasRevenueItem::getBrentMarketedVolumeBoe() const {
    TMathVector boe = getMarketedVolume();
    boe *= gasMarketPrice.getValue();
    scale(boe, marketedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
    boe /= getDecisionContext().brentOilPrice.getValue();
    replaceNonFinite(boe);
    return boe;
}

TMathVector TGasRevenueItem::getProducedVolumeBoe() const { return toVolumetricBoe(getProducedVolume()); }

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
    if (nOilItems == 1) {
        return firstPower;
    }
    const double power = weightedPower / totalProduction;
    return std::isfinite(power) ? power : 0.0;
}

TMathVector TGasRevenueItem::getEnergeticProducedVolumeBoe() const {
    const double oilPower = getOilCalorificPower();
    const double gasPower = producedGasCalorificPower.getValue();
    TMathVector boe = getProducedVolume();
    for (double& entry : boe) {
        entry = entry * gasPower / oilPower * BARRELS_PER_CUBIC_METRE;
    }
    replaceNonFinite(boe);
    return boe;
}

TMathVector TGasRevenueItem::getGrossRevenue() const {
    TMathVector revenue = getProducedVolume();
    revenue *= gasReferencePrice.getValue();
    scale(revenue, producedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
    convertToAnalysisCurrency(revenue);
    return revenue;
}

TMathVector TGasRevenueItem::getDirectRevenue() const {
    TMathVector revenue = getMarketedVolume();
    revenue *= gasMarketPrice.getValue();
    scale(revenue, marketedGasCalorificPower.getValue() / REFERENCE_GAS_CALORIFIC_POWER);
    convertToAnalysisCurrency(revenue);
    return revenue;
}

TMathVector TGasRevenueItem::getGasMoney(const TMathVectorProperty& rate, double calorificPower) const {
    TMathVector money = getPeriodVolume(rate.getValue());
    money *= gasMarketPrice.getValue();
    scale(money, calorificPower / REFERENCE_GAS_CALORIFIC_POWER);
    convertToAnalysisCurrency(money);
    return money;
}

TMathVector TGasRevenueItem::getConsumedGasCost() const {
    return getGasMoney(consumedGasRate, consumedGasCalorificPower.getValue());
}

TMathVector TGasRevenueItem::getImportedGasCost() const {
    return getGasMoney(importedGasRate, importedGasCalorificPower.getValue());
}

}  // namespace Kestrava
