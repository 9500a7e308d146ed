/*
 * Values the products sold by fraction from one price series and one rate series. The base class
 * holds references to the two properties and does all the work through them, and the derived
 * classes supply the properties under their own names. Every value starts from the rate or from
 * the market value in dollars, which is then divided by an oil price or converted to the analysis
 * currency. Results are computed on request and not stored here.
 */
#include "FractionRevenueItems.h"

#include "../../DecisionContext.h"
#include "../SeriesOperations.h"
#include "RevenueAccount.h"

namespace Kestrava {

using ProductConstants::BARRELS_PER_CUBIC_METRE;

// The base part is built before the members of the derived class, so both references point at
// properties that do not exist yet. Binding them is allowed, but reading or setting them in this
// body would not be.
TFractionRevenueItem::TFractionRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name,
                                           TMathVectorProperty& marketPrice, TMathVectorProperty& fractionRate)
    : TProductRevenueItem(pOwnerDocument, name), m_marketPrice(marketPrice), m_fractionRate(fractionRate) {}

void TFractionRevenueItem::lockInputs(TInputLevel level, bool locked) {
    TProductRevenueItem::lockInputs(level, locked);
    switch (level) {
        case RESERVE_ANALYSIS_LEVEL:
        case PRODUCTION_LEVEL:
            m_fractionRate.setLocked(locked);
            break;
        case PRICE_LEVEL:
            m_marketPrice.setLocked(locked);
            break;
        case ALL_INPUTS_LEVEL:
            m_marketPrice.setLocked(locked);
            m_fractionRate.setLocked(locked);
            break;
        default:
            break;
    }
}

// The cut works even when lockInputs has already frozen the rate at this same level. The price is
// kept.
void TFractionRevenueItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TProductRevenueItem::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        m_fractionRate.clearValuesFromIgnoringLock(periodIndex);
    }
}

// Reserve analysis locks and cuts the rate but does not scale it here; levels outside the two
// branches leave both series unchanged.
void TFractionRevenueItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (isPriceLevel(level)) {
        m_marketPrice.getValueForUpdate() *= factors;
    } else if (level == PRODUCTION_LEVEL) {
        m_fractionRate.getValueForUpdate() *= factors;
    }
}

void TFractionRevenueItem::reset() {
    resetProperty(m_marketPrice);
    resetProperty(m_fractionRate);
}

// Has nothing to do, since the getters derive their values from the current price and rate at each
// call.
void TFractionRevenueItem::calculate() {}

TMathVector TFractionRevenueItem::getTotalRate() const { return m_fractionRate.getValue(); }

// Overwrites the caller's vector and uses it for each step. A period volume of 3000 cubic metres
// at 50 dollars per barrel gives 3000 * 6.28981 * 50 = 943471.5 dollars.
void TFractionRevenueItem::getMarketValueBarrels(TMathVector& value) const {
    getPeriodVolume(m_fractionRate.getValue(), value);
    SeriesOperations::scale(value, BARRELS_PER_CUBIC_METRE);
    value *= m_marketPrice.getValue();
}

TMathVector TFractionRevenueItem::getEconomicMarketedVolumeBoe() const {
    return newValue(*this, &TFractionRevenueItem::getEconomicMarketedVolumeBoe);
}

void TFractionRevenueItem::getEconomicMarketedVolumeBoe(TMathVector& boe) const {
    getMarketValueBarrels(boe);
    divideByAverageOilPrice(boe);
    // A period whose average oil price is 0 has no finite quotient and counts as 0 barrels.
    SeriesOperations::replaceNonFinite(boe);
}

TMathVector TFractionRevenueItem::getBrentMarketedVolumeBoe() const {
    return newValue(*this, &TFractionRevenueItem::getBrentMarketedVolumeBoe);
}

void TFractionRevenueItem::getBrentMarketedVolumeBoe(TMathVector& boe) const {
    getMarketValueBarrels(boe);
    // Takes the Brent price from the decision context, so the result does not depend on the oil
    // items of the account.
    boe /= getDecisionContext().brentOilPrice.getValue();
    SeriesOperations::replaceNonFinite(boe);
}

TMathVector TFractionRevenueItem::getDirectRevenue() const {
    return newValue(*this, &TFractionRevenueItem::getDirectRevenue);
}

// Unlike the two barrel equivalents there is no division by a price here, and no entry is
// replaced.
void TFractionRevenueItem::getDirectRevenue(TMathVector& revenue) const {
    getMarketValueBarrels(revenue);
    convertToAnalysisCurrency(revenue);
}

// The base takes the price first and the rate second. Both have the same type, so swapped
// arguments would compile and then lock, scale and clear the wrong series.
TLngRevenueItem::TLngRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFractionRevenueItem(pOwnerDocument, name, lngMarketPrice, lngFractionRate),
      lngMarketPrice("lngMarketPrice"),
      lngFractionRate("lngFractionRate") {}

TLpgRevenueItem::TLpgRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFractionRevenueItem(pOwnerDocument, name, lpgMarketPrice, lpgFractionRate),
      lpgMarketPrice("lpgMarketPrice"),
      lpgFractionRate("lpgFractionRate") {}

TC5plusRevenueItem::TC5plusRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFractionRevenueItem(pOwnerDocument, name, c5plusMarketPrice, c5plusFractionRate),
      c5plusMarketPrice("c5plusMarketPrice"),
      c5plusFractionRate("c5plusFractionRate") {}

TNglRevenueItem::TNglRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFractionRevenueItem(pOwnerDocument, name, nglMarketPrice, nglFractionRate),
      nglMarketPrice("nglMarketPrice"),
      nglFractionRate("nglFractionRate") {}

// The initialisers of the two members run after the base constructor, although their addresses are
// already passed to it.
TOtherRevenueItem::TOtherRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFractionRevenueItem(pOwnerDocument, name, otherMarketPrice, otherFractionRate),
      otherMarketPrice("otherMarketPrice"),
      otherFractionRate("otherFractionRate") {}

}  // namespace Kestrava
