#include "RevenueAccount.h"

#include "../SeriesOperations.h"
#include "FractionRevenueItems.h"
#include "GasRevenueItem.h"
#include "OilRevenueItem.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\RevenueAccount\\RevenueAccount";
const TErrorSite PARTNERSHIP_NOT_ZERO{128, "indirectRevenuePartnership.sum() != 0"};

// priceVolume += price * rate and volume += rate, rate = first + (plus...) - (minus...),
// with the size checks of the operators that the formula names.
void accumulatePriceVolume(const TMathVector& price, const TMathVector& rate, TMathVector& priceVolume,
                           TMathVector& volume) {
    SeriesOperations::requireSameSize(price, rate, SeriesOperations::TIMES_SIZE_ERROR);
    SeriesOperations::requireSameSize(priceVolume, rate, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(volume, rate, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < rate.size(); ++i) {
        priceVolume[i] += price[i] * rate[i];
        volume[i] += rate[i];
    }
}

TMathVector marketedOilRate(const TOilRevenueItem& item) {
    TMathVector rate(item.producedOilRate.getValue());
    rate += item.condensateGasRate.getValue();
    rate -= item.operatingLossOilRate.getValue();
    return rate;
}

}  // namespace

TRevenueAccount::TRevenueAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      brentMarketedTotalVolumeBoe("brentMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedOilVolumeBoe("volumetricProducedOilVolumeBoe"),
      volumetricProducedGasVolumeBoe("volumetricProducedGasVolumeBoe"),
      energeticProducedOilVolumeBoe("energeticProducedOilVolumeBoe"),
      energeticProducedGasVolumeBoe("energeticProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      oilDirectRevenue("oilDirectRevenue"),
      gasDirectRevenue("gasDirectRevenue"),
      lngDirectRevenue("lngDirectRevenue"),
      lpgDirectRevenue("lpgDirectRevenue"),
      c5plusDirectRevenue("c5plusDirectRevenue"),
      nglDirectRevenue("nglDirectRevenue"),
      otherDirectRevenue("otherDirectRevenue"),
      indirectTaxableRevenue("indirectTaxableRevenue"),
      indirectNonTaxableRevenue("indirectNonTaxableRevenue"),
      indirectRevenuePartnership("indirectRevenuePartnership") {
    registerSeries({&marketedOilVolumeBbl,
                    &marketedGasVolumeM3,
                    &volumetricMarketedTotalVolumeBoe,
                    &economicMarketedTotalVolumeBoe,
                    &brentMarketedTotalVolumeBoe,
                    &producedOilVolumeBbl,
                    &producedGasVolumeM3,
                    &volumetricProducedOilVolumeBoe,
                    &volumetricProducedGasVolumeBoe,
                    &energeticProducedOilVolumeBoe,
                    &energeticProducedGasVolumeBoe,
                    &oilGrossRevenue,
                    &gasGrossRevenue,
                    &oilDirectRevenue,
                    &gasDirectRevenue,
                    &lngDirectRevenue,
                    &lpgDirectRevenue,
                    &c5plusDirectRevenue,
                    &nglDirectRevenue,
                    &otherDirectRevenue,
                    &indirectTaxableRevenue,
                    &indirectNonTaxableRevenue,
                    &indirectRevenuePartnership});
}

TRevenueAccount::~TRevenueAccount() = default;

void TRevenueAccount::lockInputs(TInputLevel level, bool locked) {
    TAccountElement::lockInputs(level, locked);
    if (!isProjectReserveLevel(level)) {
        return;
    }
    SeriesOperations::setLocked({&indirectTaxableRevenue, &indirectNonTaxableRevenue}, locked);
    if (locked) {
        indirectRevenuePartnership.saveInputData();
    } else {
        indirectRevenuePartnership.restoreInputData();
    }
}

void TRevenueAccount::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TAccountElement::clearInputsFrom(level, periodIndex);
    if (!isProjectReserveLevel(level)) {
        return;
    }
    SeriesOperations::clearValuesFrom({&indirectTaxableRevenue, &indirectNonTaxableRevenue}, periodIndex);
    indirectRevenuePartnership.clearInputFrom(periodIndex);
}

void TRevenueAccount::multiplyBy(const TMathVector& factors) {
    scaleUnlockedSeries(factors);
    if (indirectRevenuePartnership.getValue().sum() != 0.0) {
        throw TException("misuse of variable: indirectRevenuePartnership", SOURCE_FILE, PARTNERSHIP_NOT_ZERO);
    }
}

void TRevenueAccount::add(const TRevenueAccount& other) { addSeriesOf(other); }

void TRevenueAccount::gatherOilPriceVolume(TMathVector& priceVolume, TMathVector& volume) const {
    for (const TOilRevenueItem* pOil : getItemsOf<TOilRevenueItem>()) {
        accumulatePriceVolume(pOil->oilMarketPrice.getValue(), marketedOilRate(*pOil), priceVolume, volume);
    }
}

void TRevenueAccount::gatherGasPriceVolume(TMathVector& priceVolume, TMathVector& volume) const {
    for (const TGasRevenueItem* pGas : getItemsOf<TGasRevenueItem>()) {
        TMathVector rate(pGas->producedGasRate.getValue());
        rate += pGas->importedGasRate.getValue();
        for (const TMathVectorProperty* pRate : {&pGas->injectedGasRate, &pGas->consumedGasRate,
                                                 &pGas->operatingLossGasRate, &pGas->BurnedGasRate,
                                                 &pGas->transformedGasRate}) {
            rate -= pRate->getValue();
        }
        accumulatePriceVolume(pGas->gasMarketPrice.getValue(), rate, priceVolume, volume);
    }
}

TMathVector TRevenueAccount::getAverageOilPrice() const {
    const std::size_t n = getTimelineSize();
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    TMathVector price(n, 0.0);
    std::size_t nOilItems = 0;
    for (const TOilRevenueItem* pOil : getItemsOf<TOilRevenueItem>()) {
        accumulatePriceVolume(pOil->oilMarketPrice.getValue(), marketedOilRate(*pOil), priceVolume, volume);
        price = pOil->oilMarketPrice.getValue();
        ++nOilItems;
    }
    if (nOilItems < 2) {
        return price;
    }
    price = priceVolume / volume;
    SeriesOperations::replaceNonFinite(price);
    return fillZeroGaps(price);
}

TMathVector TRevenueAccount::getItemsTotal() const {
    TMathVector total = sumItemValues<TOilRevenueItem>(&TOilRevenueItem::getTotalRate);
    addItemValues<TGasRevenueItem>(total, &TGasRevenueItem::getTotalRate);
    addItemValues<TLngRevenueItem>(total, &TLngRevenueItem::getTotalRate);
    addItemValues<TLpgRevenueItem>(total, &TLpgRevenueItem::getTotalRate);
    addItemValues<TC5plusRevenueItem>(total, &TC5plusRevenueItem::getTotalRate);
    addItemValues<TNglRevenueItem>(total, &TNglRevenueItem::getTotalRate);
    addItemValues<TOtherRevenueItem>(total, &TOtherRevenueItem::getTotalRate);
    return total;
}

TMathVector TRevenueAccount::getVolumetricProducedTotalVolumeBoe() const {
    TMathVector total(volumetricProducedOilVolumeBoe.getValue());
    total += volumetricProducedGasVolumeBoe.getValue();
    return total;
}

TMathVector TRevenueAccount::getDirectRevenue() const {
    TMathVector total(oilDirectRevenue.getValue());
    for (const TMathVectorProperty* pSeries : {&gasDirectRevenue, &lngDirectRevenue, &lpgDirectRevenue,
                                               &c5plusDirectRevenue, &nglDirectRevenue, &otherDirectRevenue}) {
        total += pSeries->getValue();
    }
    return total;
}

}  // namespace Kestrava
