#pragma once

#include <string>

#include "../../../LibFramework/AccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

class TRevenueWrapper;

// The account "revenueAccount" of every cash flow: the volumes, barrels of oil
// equivalent and revenues of a project's product items (filled by the revenue
// wrapper), and the project's indirect revenues (inputs). Above the project every
// series is the sum of the children's accounts.
//
//   direct revenue   = oil + gas + LNG + LPG + C5+ + NGL + other direct revenue
//   average oil price (of this account) = the lone oil item's oilMarketPrice when there
//     is one item; with two or more, sum(price * rate) / sum(rate) per period with
//     rate = producedOilRate + condensateGasRate - operatingLossOilRate, non-finite
//     entries set to 0 and zero entries filled from their neighbours; zeros without items.
//
// Reserve analysis (project accounts only): indirectTaxableRevenue and
// indirectNonTaxableRevenue are frozen and cut at level 0; indirectRevenuePartnership,
// the partnership series, has its input saved at the lock, cut at the cut and
// restored at the unlock. Scaling requires the partnership series to sum to 0.
class TRevenueAccount : public TAccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TRevenueAccount, "revenueAccount");

    TRevenueAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TRevenueAccount() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    // Every unlocked series *= factors (locked level-0 series are skipped, see
    // TAccountElement::scaleUnlockedSeries), then the partnership check.
    void multiplyBy(const TMathVector& factors) override;
    // Every series += other's (lock-checked).
    void add(const TRevenueAccount& other);

    // Per oil item: P += oilMarketPrice * rate, V += rate (marketed oil rate).
    void gatherOilPriceVolume(TMathVector& priceVolume, TMathVector& volume) const;
    // Per gas item: P += gasMarketPrice * rate, V += rate with rate = produced + imported
    // - injected - consumed - operating loss - burned - transformed (lift gas not counted).
    void gatherGasPriceVolume(TMathVector& priceVolume, TMathVector& volume) const;
    TMathVector getAverageOilPrice() const;
    // The same written into price, whose storage is reused.
    void getAverageOilPrice(TMathVector& price) const;
    // Sum of getTotalRate over the oil, gas, LNG, LPG, C5+, NGL and other items, in that order.
    TMathVector getItemsTotal() const;
    // volumetricProducedOilVolumeBoe + volumetricProducedGasVolumeBoe.
    TMathVector getVolumetricProducedTotalVolumeBoe() const;
    TMathVector getDirectRevenue() const;
    // The same two totals written into a caller's vector, whose storage is reused.
    void getVolumetricProducedTotalVolumeBoe(TMathVector& total) const;
    void getDirectRevenue(TMathVector& total) const;

    TMathVectorProperty marketedOilVolumeBbl;
    TMathVectorProperty marketedGasVolumeM3;
    TMathVectorProperty volumetricMarketedTotalVolumeBoe;
    TMathVectorProperty economicMarketedTotalVolumeBoe;
    TMathVectorProperty brentMarketedTotalVolumeBoe;
    TMathVectorProperty producedOilVolumeBbl;
    TMathVectorProperty producedGasVolumeM3;
    TMathVectorProperty volumetricProducedOilVolumeBoe;
    TMathVectorProperty volumetricProducedGasVolumeBoe;
    TMathVectorProperty energeticProducedOilVolumeBoe;
    TMathVectorProperty energeticProducedGasVolumeBoe;
    TMathVectorProperty oilGrossRevenue;
    TMathVectorProperty gasGrossRevenue;
    TMathVectorProperty oilDirectRevenue;
    TMathVectorProperty gasDirectRevenue;
    TMathVectorProperty lngDirectRevenue;
    TMathVectorProperty lpgDirectRevenue;
    TMathVectorProperty c5plusDirectRevenue;
    TMathVectorProperty nglDirectRevenue;
    TMathVectorProperty otherDirectRevenue;
    TMathVectorProperty indirectTaxableRevenue;
    TMathVectorProperty indirectNonTaxableRevenue;
    TMathVectorProperty indirectRevenuePartnership;

private:
    // The revenue wrapper's work series (one item's value, a sum over items), kept with the
    // account so that their storage serves every calculation.
    friend class TRevenueWrapper;
    TMathVector m_itemValue;
    TMathVector m_itemSum;
};

}  // namespace Kestrava
