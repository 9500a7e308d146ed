#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "ProductRevenueItem.h"

namespace Kestrava {

// An oil stream ("oilRevenueItem"). Rates in cubic metres per day, prices in US
// dollars per barrel. With V the period volume of a daily rate, b = 6.28981 barrels
// per cubic metre, FX the exchange rate unless the analysis currency is USD:
//   marketed volume  = V(producedOilRate + condensateGasRate - operatingLossOilRate)  [m3]
//   produced volume  = V(producedOilRate)                                            [m3]
//   marketed BOE     = marketed volume * b
//   Brent BOE        = marketed volume * b * oilMarketPrice / brentOilPrice   (non-finite -> 0)
//   produced BOE     = produced volume * b
//   gross revenue    = produced volume * b * oilReferencePrice * FX
//   direct revenue   = marketed volume * b * oilMarketPrice * FX
class TOilRevenueItem : public TProductRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TOilRevenueItem, "oilRevenueItem");

    TOilRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TOilRevenueItem() override;

    // Locks: level 0 and 5 the three rates; 4 the two prices; 8 prices and rates.
    void lockInputs(TInputLevel level, bool locked) override;
    // Level 0: the three rates are cleared from the period index on.
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    using TProductRevenueItem::multiplyValues;
    // Price levels (1, 2, 3, 4, 9): the two prices; level 5: the three rates.
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    void reset() override;
    void calculate() override;

    TMathVector getProducedRate() const;     // producedOilRate + condensateGasRate (per day)
    TMathVector getTotalRate() const;        // producedOilRate + condensateGasRate + operatingLossOilRate
    TMathVector getProducedOilRate() const;  // copy of producedOilRate
    TMathVector getMarketedVolume() const;
    TMathVector getProducedVolume() const;
    TMathVector getMarketedVolumeBoe() const;
    TMathVector getBrentMarketedVolumeBoe() const;
    TMathVector getProducedVolumeBoe() const;
    TMathVector getGrossRevenue() const;
    TMathVector getDirectRevenue() const;
    // The same values written into a caller's vector, whose storage is reused.
    void getProducedRate(TMathVector& rate) const;
    void getMarketedVolume(TMathVector& volume) const;
    void getProducedVolume(TMathVector& volume) const;
    void getMarketedVolumeBoe(TMathVector& boe) const;
    void getBrentMarketedVolumeBoe(TMathVector& boe) const;
    void getProducedVolumeBoe(TMathVector& boe) const;
    void getGrossRevenue(TMathVector& revenue) const;
    void getDirectRevenue(TMathVector& revenue) const;

    TMathVectorProperty oilMarketPrice;
    TMathVectorProperty oilReferencePrice;
    TMathVectorProperty producedOilRate;
    TMathVectorProperty condensateGasRate;
    TMathVectorProperty operatingLossOilRate;
    TDoubleProperty producedOilCalorificPower;
};

}  // namespace Kestrava
