/*
 * Holds the revenue series of an account and derives totals and the average oil price from them
 * and from the product items below it. For the average, each oil item adds price times marketed
 * rate to one running vector and the rate to another, and the first is divided by the second. Size
 * checks come before the entry loops, which index several series at once. The totals come from two
 * places: getItemsTotal asks the items, while the direct revenue and produced volume totals read
 * series already written into the account.
 */
#include "RevenueAccount.h"

#include <initializer_list>
#include <vector>

#include "../SeriesOperations.h"
#include "FractionRevenueItems.h"
#include "GasRevenueItem.h"
#include "OilRevenueItem.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\RevenueAccount\\RevenueAccount";
const TErrorSite PARTNERSHIP_NOT_ZERO{128, "indirectRevenuePartnership.sum() != 0"};

// The size checks of priceVolume += price * rate and volume += rate, in the order of the
// operators: "size mismatch in operator* between TMathVector and TMathVector." when price and
// rate differ, "size mismatch in operator +=" when a sum and rate differ.
void requirePriceVolumeSizes(const TMathVector& price, std::size_t rateSize, std::size_t priceVolumeSize,
                             std::size_t volumeSize) {
    // Tested first because the product is formed before the sums: if both lengths are wrong, the
    // caller sees the multiplication error.
    if (price.size() != rateSize) {
        throwSizeError(SeriesOperations::TIMES_SIZE_ERROR);
    }
    if (priceVolumeSize != rateSize || volumeSize != rateSize) {
        throwSizeError(SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    }
}

// The size checks of forming rate = first + (plus) - (minus...) with the operators += and -=.
void requireRateSizes(const TMathVector& first, const TMathVector& plus,
                      std::initializer_list<const TMathVectorProperty*> minus) {
    // Everything is compared with first, since += and -= keep the length of their left operand.
    // Once this passes, all the series share one length.
    SeriesOperations::requireSameSize(first, plus, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    for (const TMathVectorProperty* pRate : minus) {
        SeriesOperations::requireSameSize(first, pRate->getValue(), SeriesOperations::MINUS_ASSIGN_SIZE_ERROR);
    }
}

// The marketed oil rate producedOilRate + condensateGasRate - operatingLossOilRate, checked.
void requireMarketedOilSizes(const TOilRevenueItem& item, std::size_t priceVolumeSize, std::size_t volumeSize) {
    const TMathVector& produced = item.producedOilRate.getValue();
    requireRateSizes(produced, item.condensateGasRate.getValue(), {&item.operatingLossOilRate});
    // produced.size() can stand for the length of the net rate because the call above has shown
    // the three rate series to be equally long.
    requirePriceVolumeSizes(item.oilMarketPrice.getValue(), produced.size(), priceVolumeSize, volumeSize);
}

// priceVolume += oilMarketPrice * rate and volume += rate with the marketed oil rate, each
// entry of the rate formed as the operators form it: (produced + condensate) - loss.
void accumulateOilPriceVolume(const TOilRevenueItem& item, TMathVector& priceVolume, TMathVector& volume) {
    // Must precede the loop, which indexes six vectors by the length of one. A mismatch throws
    // before this item has changed either sum.
    requireMarketedOilSizes(item, priceVolume.size(), volume.size());
    const TMathVector& produced = item.producedOilRate.getValue();
    const TMathVector& condensate = item.condensateGasRate.getValue();
    const TMathVector& loss = item.operatingLossOilRate.getValue();
    const TMathVector& price = item.oilMarketPrice.getValue();
    for (std::size_t i = 0; i < produced.size(); ++i) {
        // The steps stay separate and in this order because floating-point addition is not
        // associative; regrouping them could change the last digits of the result.
        double rate = produced[i];
        rate += condensate[i];
        rate -= loss[i];
        priceVolume[i] += price[i] * rate;
        volume[i] += rate;
    }
}

// The same for a gas item: rate = produced + imported - injected - consumed - operating loss
// - burned - transformed, subtracted in that order, price gasMarketPrice.
void accumulateGasPriceVolume(const TGasRevenueItem& item, TMathVector& priceVolume, TMathVector& volume) {
    // Initialising a named list keeps its array of pointers alive for the whole function. The
    // order of the entries is the order of subtraction, and also the order in which a size
    // mismatch is found.
    const std::initializer_list<const TMathVectorProperty*> withdrawn = {&item.injectedGasRate, &item.consumedGasRate,
                                                                         &item.operatingLossGasRate,
                                                                         &item.BurnedGasRate, &item.transformedGasRate};
    const TMathVector& produced = item.producedGasRate.getValue();
    const TMathVector& imported = item.importedGasRate.getValue();
    const TMathVector& price = item.gasMarketPrice.getValue();
    requireRateSizes(produced, imported, withdrawn);
    requirePriceVolumeSizes(price, produced.size(), priceVolume.size(), volume.size());
    for (std::size_t i = 0; i < produced.size(); ++i) {
        double rate = produced[i];
        rate += imported[i];
        for (const TMathVectorProperty* pRate : withdrawn) {
            // For example, 1000 produced and 50 imported, less 200, 30, 10, 5 and 0, leave a net
            // rate of 805.
            rate -= pRate->getValue()[i];
        }
        priceVolume[i] += price[i] * rate;
        volume[i] += rate;
    }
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
    // Registration is by address, so a series added to the class needs an entry here as well as in
    // the initialiser list.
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
    // The account's own indirect inputs belong to the project reserve levels only; at other levels
    // the base class call above is all that happens.
    if (!isProjectReserveLevel(level)) {
        return;
    }
    SeriesOperations::setLocked({&indirectTaxableRevenue, &indirectNonTaxableRevenue}, locked);
    // This series is not locked like the two above: its input is saved on lock and restored on
    // unlock. The unlock therefore counts on an earlier lock having saved the data.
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
    // Cleared through its own function rather than clearValuesFrom, in keeping with its separate
    // save and restore in lockInputs.
    indirectRevenuePartnership.clearInputFrom(periodIndex);
}

void TRevenueAccount::multiplyBy(const TMathVector& factors) {
    scaleUnlockedSeries(factors);
    // Scaling is only accepted for an account whose partnership series sums to zero. The test
    // follows the scaling, so a caller that catches the exception holds an account already
    // multiplied. A NaN sum also throws, because NaN compares unequal to zero.
    if (indirectRevenuePartnership.getValue().sum() != 0.0) {
        throw TException("misuse of variable: indirectRevenuePartnership", SOURCE_FILE, PARTNERSHIP_NOT_ZERO);
    }
}

void TRevenueAccount::add(const TRevenueAccount& other) { addSeriesOf(other); }

// Adds to whatever the two vectors hold, so the caller must start them at zero and give them the
// length of the rate series. The weights are daily rates, not period volumes. Without oil items
// both vectors stay as they are.
void TRevenueAccount::gatherOilPriceVolume(TMathVector& priceVolume, TMathVector& volume) const {
    for (const TOilRevenueItem* pOil : getItemsOf<TOilRevenueItem>()) {
        accumulateOilPriceVolume(*pOil, priceVolume, volume);
    }
}

// Accumulates like the oil version, with the gas market price and the net gas rate as weight.
void TRevenueAccount::gatherGasPriceVolume(TMathVector& priceVolume, TMathVector& volume) const {
    for (const TGasRevenueItem* pGas : getItemsOf<TGasRevenueItem>()) {
        accumulateGasPriceVolume(*pGas, priceVolume, volume);
    }
}

TMathVector TRevenueAccount::getAverageOilPrice() const {
    TMathVector price;
    getAverageOilPrice(price);
    return price;
}

void TRevenueAccount::getAverageOilPrice(TMathVector& price) const {
    const std::size_t n = getTimelineSize();
    const std::vector<TOilRevenueItem*>& oilItems = getItemsOf<TOilRevenueItem>();
    // Weighting matters only from two items on, so the shortcut avoids allocating and dividing the
    // sums.
    if (oilItems.size() < 2) {
        // Zeros, or the lone item's price: the weighted sums are not needed, only the size
        // checks that forming them makes.
        for (const TOilRevenueItem* pOil : oilItems) {
            // n stands for the lengths of the two zero-filled sums that the general path would
            // create, so a series of the wrong length fails here just as it does there.
            requireMarketedOilSizes(*pOil, n, n);
        }
        if (oilItems.empty()) {
            price.assignZeros(n);
        } else {
            // The price is taken as it stands, even in periods with a marketed rate of zero, where
            // the weighted quotient would be 0 / 0. No gap filling is applied on this path.
            price = oilItems.front()->oilMarketPrice.getValue();
        }
        return;
    }
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    for (const TOilRevenueItem* pOil : oilItems) {
        // Two items with marketed rates of 100 at 60 dollars and 300 at 80 give 6000 + 24000 =
        // 30000 over 400, an average of 75 rather than the plain mean of 70.
        accumulateOilPriceVolume(*pOil, priceVolume, volume);
    }
    price = priceVolume / volume;
    // Periods in which no oil is marketed divide zero by zero. The non-finite quotients have to be
    // replaced before fillZeroGaps, which works on zeros and would not recognise a NaN as a gap.
    SeriesOperations::replaceNonFinite(price);
    price = fillZeroGaps(price);
}

TMathVector TRevenueAccount::getItemsTotal() const {
    // The first call creates the total and the later ones add to it. Daily rates of all seven
    // kinds are summed as they are, with no conversion between oil and gas units here. The oil
    // part includes the operating loss, as getTotalRate adds it.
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
    TMathVector total;
    getVolumetricProducedTotalVolumeBoe(total);
    return total;
}

void TRevenueAccount::getVolumetricProducedTotalVolumeBoe(TMathVector& total) const {
    // Reads the account's stored series, not the items, so both must have been filled beforehand.
    // The assignment discards what total held, which lets callers reuse one vector.
    total = volumetricProducedOilVolumeBoe.getValue();
    total += volumetricProducedGasVolumeBoe.getValue();
}

TMathVector TRevenueAccount::getDirectRevenue() const {
    TMathVector total;
    getDirectRevenue(total);
    return total;
}

void TRevenueAccount::getDirectRevenue(TMathVector& total) const {
    // Oil sets the length that the other six series must share. The indirect series are not part
    // of this sum, so indirect revenue has to be added separately where it is wanted.
    total = oilDirectRevenue.getValue();
    // The list holds pointers, so the loop visits the account's own series without copying the
    // properties.
    for (const TMathVectorProperty* pSeries : {&gasDirectRevenue, &lngDirectRevenue, &lpgDirectRevenue,
                                               &c5plusDirectRevenue, &nglDirectRevenue, &otherDirectRevenue}) {
        total += pSeries->getValue();
    }
}

}  // namespace Kestrava
