#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "ProductRevenueItem.h"

namespace Kestrava {

// The products sold by fraction: LNG, LPG, C5+, NGL and other products. Each carries
// a market price (US dollars per barrel) and a fraction rate (cubic metres per day);
// the five classes differ only in the names of those two properties. With V the
// period volume, b = 6.28981 barrels per cubic metre and FX as for oil:
//   total rate     = copy of the fraction rate
//   economic BOE   = V(rate) * b * price / average oil price of the revenue account (clean)
//   Brent BOE      = V(rate) * b * price / brentOilPrice                          (clean)
//   direct revenue = V(rate) * b * price * FX
// Locks: level 0 and 5 the rate, 4 the price, 8 both; level 0 clears the rate; the
// price levels multiply the price, level 5 the rate.
class TFractionRevenueItem : public TProductRevenueItem {
public:
    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    using TProductRevenueItem::multiplyValues;
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    void reset() override;
    void calculate() override;

    TMathVector getTotalRate() const;
    // The rate property getTotalRate copies.
    const TMathVectorProperty& getFractionRate() const { return m_fractionRate; }
    TMathVector getEconomicMarketedVolumeBoe() const;
    TMathVector getBrentMarketedVolumeBoe() const;
    TMathVector getDirectRevenue() const;
    // The same values written into a caller's vector, whose storage is reused.
    void getEconomicMarketedVolumeBoe(TMathVector& boe) const;
    void getBrentMarketedVolumeBoe(TMathVector& boe) const;
    void getDirectRevenue(TMathVector& revenue) const;

protected:
    // The derived class passes its two properties; they are members of the derived
    // object and are only used after its construction.
    TFractionRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name, TMathVectorProperty& marketPrice,
                         TMathVectorProperty& fractionRate);

private:
    // V(rate) * b * price.
    void getMarketValueBarrels(TMathVector& value) const;

    TMathVectorProperty& m_marketPrice;
    TMathVectorProperty& m_fractionRate;
};

class TLngRevenueItem : public TFractionRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TLngRevenueItem, "lngRevenueItem");

    TLngRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    TMathVectorProperty lngMarketPrice;
    TMathVectorProperty lngFractionRate;
};

class TLpgRevenueItem : public TFractionRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TLpgRevenueItem, "lpgRevenueItem");

    TLpgRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    TMathVectorProperty lpgMarketPrice;
    TMathVectorProperty lpgFractionRate;
};

class TC5plusRevenueItem : public TFractionRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TC5plusRevenueItem, "c5plusRevenueItem");

    TC5plusRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    TMathVectorProperty c5plusMarketPrice;
    TMathVectorProperty c5plusFractionRate;
};

class TNglRevenueItem : public TFractionRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TNglRevenueItem, "nglRevenueItem");

    TNglRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    TMathVectorProperty nglMarketPrice;
    TMathVectorProperty nglFractionRate;
};

class TOtherRevenueItem : public TFractionRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TOtherRevenueItem, "otherRevenueItem");

    TOtherRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    TMathVectorProperty otherMarketPrice;
    TMathVectorProperty otherFractionRate;
};

}  // namespace Kestrava
