#include "RevenueWrapper.h"

#include "ItemSums.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\RevenueWrapper";
const TErrorSite NULL_ACCOUNT{30, "m_pRevenueAccount == nullptr"};

using namespace ItemSums;

// target += the economic (or Brent) BOE of the LNG, LPG, C5+, NGL and other items, kind by kind.
void addFractionSums(const TRevenueAccount& account, TMathVectorProperty& target, bool brent) {
    if (brent) {
        addValueSum<TLngRevenueItem>(account, &TLngRevenueItem::getBrentMarketedVolumeBoe, target);
        addValueSum<TLpgRevenueItem>(account, &TLpgRevenueItem::getBrentMarketedVolumeBoe, target);
        addValueSum<TC5plusRevenueItem>(account, &TC5plusRevenueItem::getBrentMarketedVolumeBoe, target);
        addValueSum<TNglRevenueItem>(account, &TNglRevenueItem::getBrentMarketedVolumeBoe, target);
        addValueSum<TOtherRevenueItem>(account, &TOtherRevenueItem::getBrentMarketedVolumeBoe, target);
    } else {
        addValueSum<TLngRevenueItem>(account, &TLngRevenueItem::getEconomicMarketedVolumeBoe, target);
        addValueSum<TLpgRevenueItem>(account, &TLpgRevenueItem::getEconomicMarketedVolumeBoe, target);
        addValueSum<TC5plusRevenueItem>(account, &TC5plusRevenueItem::getEconomicMarketedVolumeBoe, target);
        addValueSum<TNglRevenueItem>(account, &TNglRevenueItem::getEconomicMarketedVolumeBoe, target);
        addValueSum<TOtherRevenueItem>(account, &TOtherRevenueItem::getEconomicMarketedVolumeBoe, target);
    }
}

void toBarrels(TMathVectorProperty& target) {
    SeriesOperations::scale(target.getValueForUpdate(), ProductConstants::BARRELS_PER_CUBIC_METRE);
}

// Holds the volumes of the account's oil and gas items for as long as it lives.
class THeldVolumes {
public:
    explicit THeldVolumes(const TRevenueAccount& account)
        : m_oilItems(account.getItemsOf<TOilRevenueItem>()), m_gasItems(account.getItemsOf<TGasRevenueItem>()) {
        hold(true);
    }
    ~THeldVolumes() { hold(false); }
    THeldVolumes(const THeldVolumes&) = delete;
    THeldVolumes& operator=(const THeldVolumes&) = delete;

private:
    void hold(bool held) const {
        for (const TOilRevenueItem* pItem : m_oilItems) {
            pItem->holdVolumes(held);
        }
        for (const TGasRevenueItem* pItem : m_gasItems) {
            pItem->holdVolumes(held);
        }
    }
    const std::vector<TOilRevenueItem*>& m_oilItems;
    const std::vector<TGasRevenueItem*>& m_gasItems;
};
}  // namespace

TRevenueWrapper::TRevenueWrapper(TRevenueAccount* pRevenueAccount) : m_pRevenueAccount(pRevenueAccount) {
    if (m_pRevenueAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TRevenueWrapper::calculate() {
    TRevenueAccount& a = *m_pRevenueAccount;
    a.calculate();
    // The items' rates stay as they are until the end: each item's volumes are worked out once.
    const THeldVolumes heldVolumes(a);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getMarketedVolume, a.marketedOilVolumeBbl);
    toBarrels(a.marketedOilVolumeBbl);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getMarketedVolume, a.marketedGasVolumeM3);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getMarketedVolumeBoe, a.volumetricMarketedTotalVolumeBoe);
    addValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getMarketedVolumeBoe, a.volumetricMarketedTotalVolumeBoe);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getMarketedVolumeBoe, a.economicMarketedTotalVolumeBoe);
    addValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getEconomicMarketedVolumeBoe, a.economicMarketedTotalVolumeBoe);
    addFractionSums(a, a.economicMarketedTotalVolumeBoe, false);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getBrentMarketedVolumeBoe, a.brentMarketedTotalVolumeBoe);
    addValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getBrentMarketedVolumeBoe, a.brentMarketedTotalVolumeBoe);
    addFractionSums(a, a.brentMarketedTotalVolumeBoe, true);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getProducedVolume, a.producedOilVolumeBbl);
    toBarrels(a.producedOilVolumeBbl);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getProducedVolume, a.producedGasVolumeM3);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getProducedVolumeBoe, a.volumetricProducedOilVolumeBoe);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getProducedVolumeBoe, a.volumetricProducedGasVolumeBoe);
    // Oil is the energy reference: its energetic BOE are its volumetric BOE.
    copySeries(a.volumetricProducedOilVolumeBoe, a.energeticProducedOilVolumeBoe);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getEnergeticProducedVolumeBoe,
                                    a.energeticProducedGasVolumeBoe);

    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getGrossRevenue, a.oilGrossRevenue);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getGrossRevenue, a.gasGrossRevenue);
    assignValueSum<TOilRevenueItem>(a, &TOilRevenueItem::getDirectRevenue, a.oilDirectRevenue);
    assignValueSum<TGasRevenueItem>(a, &TGasRevenueItem::getDirectRevenue, a.gasDirectRevenue);
    assignValueSum<TLngRevenueItem>(a, &TLngRevenueItem::getDirectRevenue, a.lngDirectRevenue);
    assignValueSum<TLpgRevenueItem>(a, &TLpgRevenueItem::getDirectRevenue, a.lpgDirectRevenue);
    assignValueSum<TC5plusRevenueItem>(a, &TC5plusRevenueItem::getDirectRevenue, a.c5plusDirectRevenue);
    assignValueSum<TNglRevenueItem>(a, &TNglRevenueItem::getDirectRevenue, a.nglDirectRevenue);
    assignValueSum<TOtherRevenueItem>(a, &TOtherRevenueItem::getDirectRevenue, a.otherDirectRevenue);

    a.indirectRevenuePartnership.getValueForUpdate().fill(0.0);
}

}  // namespace Kestrava
