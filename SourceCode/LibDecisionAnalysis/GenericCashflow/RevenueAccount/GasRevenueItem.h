#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "ProductRevenueItem.h"

namespace Kestrava {

// A natural-gas stream ("gasRevenueItem"). Rates in cubic metres per day, prices in
// US dollars per cubic metre of gas of the reference calorific power 9400. With the
// calorific powers P (produced), I (imported), J (injected), C (consumed) and
// M (marketed), V the period volume, b = 6.28981, FX as for oil:
//   marketed volume = V(produced + imported - injected - consumed - operatingLoss
//                       - Burned - transformed)             (lift gas not counted)
//   produced volume = V(produced - injected * r), r = J / P (0 when not finite)
//   marketed BOE    = marketed volume / 1000 * b                         (clean)
//   economic BOE    = marketed volume * gasMarketPrice * (M / 9400)
//                     / average oil price of the revenue account          (clean)
//   Brent BOE       = marketed volume * gasMarketPrice * (M / 9400) / brentOilPrice (clean)
//   produced BOE    = produced volume / 1000 * b                         (clean)
//   energetic BOE   = produced volume * P / H * b                        (clean)
//   gross revenue   = produced volume * gasReferencePrice * (P / 9400) * FX
//   direct revenue  = marketed volume * gasMarketPrice * (M / 9400) * FX
//   consumed cost   = V(consumed) * gasMarketPrice * (C / 9400) * FX
//   imported cost   = V(imported) * gasMarketPrice * (I / 9400) * FX
// H is the oil calorific power of the account: 0 without oil items, the calorific
// power of a single oil item, else sum(c_k * S_k) / sum(S_k) with S_k the sum over
// periods of item k's producedOilRate (0 when not finite). "Clean" replaces every
// infinite or not-a-number entry by 0.
class TGasRevenueItem : public TProductRevenueItem {
public:
    KESTRAVA_DEFAULT_TAG(TGasRevenueItem, "gasRevenueItem");

    TGasRevenueItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TGasRevenueItem() override;

    // Locks: level 0 the eight rates; 4 the two prices; 5 the produced, injected,
    // operating-loss, transformed and lift rates; 8 the two prices and those five rates.
    void lockInputs(TInputLevel level, bool locked) override;
    // Level 0: the eight rates are cleared from the period index on.
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    using TProductRevenueItem::multiplyValues;
    // Price levels: the two prices; level 5: the five rates of the production lock.
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    void reset() override;
    void calculate() override;

    TMathVector getProducedRate() const;  // copy of producedGasRate (per day)
    TMathVector getTotalRate() const;     // the sum of the eight rates (per day)
    TMathVector getMarketedVolume() const;
    TMathVector getProducedVolume() const;
    TMathVector getMarketedVolumeBoe() const;
    TMathVector getEconomicMarketedVolumeBoe() const;
    TMathVector getBrentMarketedVolumeBoe() const;
    TMathVector getProducedVolumeBoe() const;
    TMathVector getEnergeticProducedVolumeBoe() const;
    TMathVector getGrossRevenue() const;
    TMathVector getDirectRevenue() const;
    TMathVector getConsumedGasCost() const;
    TMathVector getImportedGasCost() const;
    // The same values written into a caller's vector, whose storage is reused.
    void getProducedRate(TMathVector& rate) const;
    void getMarketedVolume(TMathVector& volume) const;
    void getProducedVolume(TMathVector& volume) const;
    void getMarketedVolumeBoe(TMathVector& boe) const;
    void getEconomicMarketedVolumeBoe(TMathVector& boe) const;
    void getBrentMarketedVolumeBoe(TMathVector& boe) const;
    void getProducedVolumeBoe(TMathVector& boe) const;
    void getEnergeticProducedVolumeBoe(TMathVector& boe) const;
    void getGrossRevenue(TMathVector& revenue) const;
    void getDirectRevenue(TMathVector& revenue) const;
    void getConsumedGasCost(TMathVector& cost) const;
    void getImportedGasCost(TMathVector& cost) const;

    // H of the owning revenue account (see above).
    double getOilCalorificPower() const;

    TMathVectorProperty gasMarketPrice;
    TMathVectorProperty gasReferencePrice;
    TMathVectorProperty producedGasRate;
    TMathVectorProperty importedGasRate;
    TMathVectorProperty injectedGasRate;
    TMathVectorProperty consumedGasRate;
    TMathVectorProperty operatingLossGasRate;
    TMathVectorProperty BurnedGasRate;
    TMathVectorProperty transformedGasRate;
    TMathVectorProperty liftGasRate;
    TDoubleProperty producedGasCalorificPower;
    TDoubleProperty importedGasCalorificPower;
    TDoubleProperty injectedGasCalorificPower;
    TDoubleProperty consumedGasCalorificPower;
    TDoubleProperty marketedGasCalorificPower;

private:
    // V(rate) * gasMarketPrice * (power / 9400) * FX.
    void getGasMoney(const TMathVectorProperty& rate, double calorificPower, TMathVector& money) const;
    // volume * gasMarketPrice * (M / 9400): the marketed gas's value in US dollars.
    void getMarketedValue(TMathVector& value) const;
    // volume / 1000 * b in place, cleaned.
    static void toVolumetricBoe(TMathVector& volume);
};

}  // namespace Kestrava
