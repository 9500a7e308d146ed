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
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&producedOilRate, &condensateGasRate, &operatingLossOilRate}, periodIndex);
    }
}

void TOilRevenueItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (isPriceLevel(level)) {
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
    resetProperty(producedOilCalorificPower);
}

void TOilRevenueItem::calculate() {}

TMathVector TOilRevenueItem::getProducedRate() const {
    TMathVector rate(producedOilRate.getValue());
    rate += condensateGasRate.getValue();
    return rate;
}

TMathVector TOilRevenueItem::getTotalRate() const {
    TMathVector rate = getProducedRate();
    rate += operatingLossOilRate.getValue();
    return rate;
}

TMathVector TOilRevenueItem::getProducedOilRate() const { return producedOilRate.getValue(); }

TMathVector TOilRevenueItem::getMarketedVolume() const {
    return heldVolume(false, [this] {
        TMathVector volume = getProducedRate();
        volume -= operatingLossOilRate.getValue();
        toPeriodVolume(volume);
        return volume;
    });
}

TMathVector TOilRevenueItem::getProducedVolume() const {
    return heldVolume(true, [this] { return getPeriodVolume(producedOilRate.getValue()); });
}

TMathVector TOilRevenueItem::getMarketedVolumeBoe() const {
    TMathVector boe = getMarketedVolume();
    scale(boe, BARRELS_PER_CUBIC_METRE);
    return boe;
}

TMathVector TOilRevenueItem::getBrentMarketedVolumeBoe() const {
    TMathVector boe = getMarketedVolumeBoe();
    boe *= oilMarketPrice.getValue();
    boe /= getDecisionContext().brentOilPrice.getValue();
    replaceNonFinite(boe);
    return boe;
}

TMathVector TOilRevenueItem::getProducedVolumeBoe() const {
    TMathVector boe = getProducedVolume();
    scale(boe, BARRELS_PER_CUBIC_METRE);
    return boe;
}

TMathVector TOilRevenueItem::getGrossRevenue() const {
    TMathVector revenue = getProducedVolumeBoe();
    revenue *= oilReferencePrice.getValue();
    convertToAnalysisCurrency(revenue);
    return revenue;
}

TMathVector TOilRevenueItem::getDirectRevenue() const {
    TMathVector revenue = getMarketedVolumeBoe();
    revenue *= oilMarketPrice.getValue();
    convertToAnalysisCurrency(revenue);
    return revenue;
}

}  // namespace Kestrava
