/*
 * Turns an oil stream's daily rates and dollar prices into period volumes, barrels and money. The
 * in-place getters form a chain on one caller-supplied vector: rates become a volume, the volume
 * becomes barrels, and the barrels are multiplied by a price and converted in currency. The
 * getters that return a vector mostly run the matching in-place form through newValue. Results are
 * not stored in the item, except the two volumes the base class keeps while holdVolumes is on.
 * Locking, clearing and multiplying pick the affected series by input level.
 */
#include "OilRevenueItem.h"

#include "../../DecisionContext.h"
#include "../SeriesOperations.h"

namespace Kestrava {

using ProductConstants::BARRELS_PER_CUBIC_METRE;
using namespace SeriesOperations;

TOilRevenueItem::TOilRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TProductRevenueItem(pOwnerDocument, name),
      oilMarketPrice("oilMarketPrice"),
      oilReferencePrice("oilReferencePrice"),
      producedOilRate("producedOilRate"),
      condensateGasRate("condensateGasRate"),
      operatingLossOilRate("operatingLossOilRate"),
      producedOilCalorificPower("producedOilCalorificPower") {}

TOilRevenueItem::~TOilRevenueItem() = default;

void TOilRevenueItem::lockInputs(TInputLevel level, bool locked) {
    TProductRevenueItem::lockInputs(level, locked);
    switch (level) {
        case RESERVE_ANALYSIS_LEVEL:
        case PRODUCTION_LEVEL:
            setLocked({&producedOilRate, &condensateGasRate, &operatingLossOilRate}, locked);
            break;
        case PRICE_LEVEL:
            setLocked({&oilMarketPrice, &oilReferencePrice}, locked);
            break;
        case ALL_INPUTS_LEVEL:
            setLocked(
                {&oilMarketPrice, &oilReferencePrice, &producedOilRate, &condensateGasRate, &operatingLossOilRate},
                locked);
            break;
        default:
            break;
    }
}

void TOilRevenueItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TProductRevenueItem::clearInputsFrom(level, periodIndex);
    // Narrower than lockInputs: PRODUCTION_LEVEL locks the rates but does not clear them, and the
    // prices are not cleared at any level here.
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&producedOilRate, &condensateGasRate, &operatingLossOilRate}, periodIndex);
    }
}

void TOilRevenueItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (isPriceLevel(level)) {
        // The namespace must be spelled out, because inside the class the plain name finds the
        // member function and hides the one from SeriesOperations.
        SeriesOperations::multiplyValues({&oilMarketPrice, &oilReferencePrice}, factors);
    } else if (level == PRODUCTION_LEVEL) {
        SeriesOperations::multiplyValues({&producedOilRate, &condensateGasRate, &operatingLossOilRate}, factors);
    }
}

void TOilRevenueItem::reset() {
    for (TMathVectorProperty* pSeries :
         {&oilMarketPrice, &oilReferencePrice, &producedOilRate, &condensateGasRate, &operatingLossOilRate}) {
        resetProperty(*pSeries);
    }
    // A single number rather than a series, so it cannot join the loop over TMathVectorProperty
    // pointers.
    resetProperty(producedOilCalorificPower);
}

void TOilRevenueItem::calculate() {}

// newValue's parameter type selects the overload that writes into a vector, so this does not call
// itself.
TMathVector TOilRevenueItem::getProducedRate() const { return newValue(*this, &TOilRevenueItem::getProducedRate); }

void TOilRevenueItem::getProducedRate(TMathVector& rate) const {
    rate = producedOilRate.getValue();
    rate += condensateGasRate.getValue();
}

TMathVector TOilRevenueItem::getTotalRate() const {
    TMathVector rate = getProducedRate();
    // The loss is added here, while getMarketedVolume subtracts it: with rates 100, 5 and 2 the
    // total rate is 107 and the marketed rate 103.
    rate += operatingLossOilRate.getValue();
    return rate;
}

TMathVector TOilRevenueItem::getProducedOilRate() const { return producedOilRate.getValue(); }

TMathVector TOilRevenueItem::getMarketedVolume() const { return newValue(*this, &TOilRevenueItem::getMarketedVolume); }

void TOilRevenueItem::getMarketedVolume(TMathVector& volume) const {
    // False selects the kept marketed volume. The loss has to come off before toPeriodVolume,
    // while the vector still holds daily rates: (100 + 5 - 2) over 30 producing days gives 3090.
    heldVolume(false, volume, [this](TMathVector& marketed) {
        getProducedRate(marketed);
        marketed -= operatingLossOilRate.getValue();
        toPeriodVolume(marketed);
    });
}

TMathVector TOilRevenueItem::getProducedVolume() const { return newValue(*this, &TOilRevenueItem::getProducedVolume); }

void TOilRevenueItem::getProducedVolume(TMathVector& volume) const {
    // True selects the kept produced volume. Condensate is left out, unlike in getProducedRate: a
    // rate of 100 over 30 days gives 3000, whatever the condensate.
    heldVolume(true, volume, [this](TMathVector& produced) { getPeriodVolume(producedOilRate.getValue(), produced); });
}

TMathVector TOilRevenueItem::getMarketedVolumeBoe() const {
    return newValue(*this, &TOilRevenueItem::getMarketedVolumeBoe);
}

void TOilRevenueItem::getMarketedVolumeBoe(TMathVector& boe) const {
    // While volumes are held, boe receives a copy, so scaling it leaves the kept cubic metres
    // intact for the next reader. 3090 becomes about 19435.5 barrels.
    getMarketedVolume(boe);
    scale(boe, BARRELS_PER_CUBIC_METRE);
}

TMathVector TOilRevenueItem::getBrentMarketedVolumeBoe() const {
    return newValue(*this, &TOilRevenueItem::getBrentMarketedVolumeBoe);
}

void TOilRevenueItem::getBrentMarketedVolumeBoe(TMathVector& boe) const {
    getMarketedVolumeBoe(boe);
    boe *= oilMarketPrice.getValue();
    boe /= getDecisionContext().brentOilPrice.getValue();
    // A Brent price of zero makes the quotient infinite or NaN, so this must follow the division.
    // In an ordinary period 19435.5 barrels at 60 against Brent at 80 count as about 14576.6.
    replaceNonFinite(boe);
}

TMathVector TOilRevenueItem::getProducedVolumeBoe() const {
    return newValue(*this, &TOilRevenueItem::getProducedVolumeBoe);
}

void TOilRevenueItem::getProducedVolumeBoe(TMathVector& boe) const {
    getProducedVolume(boe);
    scale(boe, BARRELS_PER_CUBIC_METRE);
}

TMathVector TOilRevenueItem::getGrossRevenue() const { return newValue(*this, &TOilRevenueItem::getGrossRevenue); }

void TOilRevenueItem::getGrossRevenue(TMathVector& revenue) const {
    // Pairs the produced volume with the reference price, whereas getDirectRevenue pairs the
    // marketed volume with the market price; swapping either changes the meaning of the result.
    getProducedVolumeBoe(revenue);
    revenue *= oilReferencePrice.getValue();
    convertToAnalysisCurrency(revenue);
}

TMathVector TOilRevenueItem::getDirectRevenue() const { return newValue(*this, &TOilRevenueItem::getDirectRevenue); }

void TOilRevenueItem::getDirectRevenue(TMathVector& revenue) const {
    getMarketedVolumeBoe(revenue);
    revenue *= oilMarketPrice.getValue();
    convertToAnalysisCurrency(revenue);
}

}  // namespace Kestrava
