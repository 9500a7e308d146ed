/*
 * Sums the product items of a revenue account into the account's per-period totals of volumes,
 * barrels of oil equivalent and revenues. calculate runs the account's own calculation, has the
 * oil and gas items hold their volumes, and then fills one total after another through the
 * ItemSums helpers. The helpers share two work series kept in the account, so the totals must be
 * formed one at a time. A total made of several kinds is started by an assignment and then added
 * to, in a fixed order.
 */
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

// target += the economic (or Brent) BOE of the items of kind T (their sum formed first).
template <class T>
void addFractionSum(const TRevenueAccount& account, TMathVectorProperty& target, bool brent, TMathVector& itemValue,
                    TMathVector& itemSum) {
    using TWriteValue = void (T::*)(TMathVector&) const;
    // The cast gives both arms the same pointer type, also where T inherits the getter from a base
    // class.
    const TWriteValue writeValue = brent ? static_cast<TWriteValue>(&T::getBrentMarketedVolumeBoe)
                                         : static_cast<TWriteValue>(&T::getEconomicMarketedVolumeBoe);
    // Floating-point addition depends on grouping: target + (x1 + x2) can differ in its last bits
    // from (target + x1) + x2.
    addValueSum<T>(account, writeValue, target, itemValue, itemSum);
}

// target += the economic (or Brent) BOE of the LNG, LPG, C5+, NGL and other items, kind by kind.
void addFractionSums(const TRevenueAccount& account, TMathVectorProperty& target, bool brent, TMathVector& itemValue,
                     TMathVector& itemSum) {
    // The order of the kinds is part of the result too, since another order can round differently.
    addFractionSum<TLngRevenueItem>(account, target, brent, itemValue, itemSum);
    addFractionSum<TLpgRevenueItem>(account, target, brent, itemValue, itemSum);
    addFractionSum<TC5plusRevenueItem>(account, target, brent, itemValue, itemSum);
    addFractionSum<TNglRevenueItem>(account, target, brent, itemValue, itemSum);
    addFractionSum<TOtherRevenueItem>(account, target, brent, itemValue, itemSum);
}

// Scales in place, so it must run exactly once after each assignment in cubic metres: 1000 m3
// become 6289.81 bbl, and a second call would multiply again.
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
    // Runs as well when a getter throws out of calculate, so the items do not stay held after a
    // failed run.
    ~THeldVolumes() { hold(false); }
    // A copy's destructor would release the items while the original still counts on them being
    // held.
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
    // References to the account's own lists, not copies: the account must outlive this object.
    const std::vector<TOilRevenueItem*>& m_oilItems;
    const std::vector<TGasRevenueItem*>& m_gasItems;
};
}  // namespace

TRevenueWrapper::TRevenueWrapper(TRevenueAccount* pRevenueAccount) : m_pRevenueAccount(pRevenueAccount) {
    // Checked once here so that calculate can use the pointer without a test.
    if (m_pRevenueAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TRevenueWrapper::calculate() {
    TRevenueAccount& a = *m_pRevenueAccount;
    // Has to come before the hold, because the items' rates must not change while their volumes
    // are held.
    a.calculate();
    // The items' rates stay as they are until the end: each item's volumes are worked out once.
    const THeldVolumes heldVolumes(a);
    // Each item's value is written into the account's work series, the kinds' sums into the other.
    TMathVector& v = a.m_itemValue;
    // Adding a kind needs both series: one takes the current item's value while the other gathers
    // the kind's sum.
    TMathVector& sum = a.m_itemSum;
    using Oil = TOilRevenueItem;
    using Gas = TGasRevenueItem;

    // Oil is converted to barrels right after its sum; gas stays in cubic metres.
    assignValueSum<Oil>(a, &Oil::getMarketedVolume, a.marketedOilVolumeBbl, v);
    toBarrels(a.marketedOilVolumeBbl);
    assignValueSum<Gas>(a, &Gas::getMarketedVolume, a.marketedGasVolumeM3, v);

    // The assignment must come first, as it replaces what the previous run left; the addition
    // builds on it. LNG, LPG and the other fractions are not part of this volumetric total.
    assignValueSum<Oil>(a, &Oil::getMarketedVolumeBoe, a.volumetricMarketedTotalVolumeBoe, v);
    addValueSum<Gas>(a, &Gas::getMarketedVolumeBoe, a.volumetricMarketedTotalVolumeBoe, v, sum);

    // Oil enters with the same BOE as in the volumetric total; the difference comes from the gas
    // getter and the added fractions.
    assignValueSum<Oil>(a, &Oil::getMarketedVolumeBoe, a.economicMarketedTotalVolumeBoe, v);
    addValueSum<Gas>(a, &Gas::getEconomicMarketedVolumeBoe, a.economicMarketedTotalVolumeBoe, v, sum);
    addFractionSums(a, a.economicMarketedTotalVolumeBoe, false, v, sum);

    assignValueSum<Oil>(a, &Oil::getBrentMarketedVolumeBoe, a.brentMarketedTotalVolumeBoe, v);
    addValueSum<Gas>(a, &Gas::getBrentMarketedVolumeBoe, a.brentMarketedTotalVolumeBoe, v, sum);
    addFractionSums(a, a.brentMarketedTotalVolumeBoe, true, v, sum);

    assignValueSum<Oil>(a, &Oil::getProducedVolume, a.producedOilVolumeBbl, v);
    toBarrels(a.producedOilVolumeBbl);
    assignValueSum<Gas>(a, &Gas::getProducedVolume, a.producedGasVolumeM3, v);

    assignValueSum<Oil>(a, &Oil::getProducedVolumeBoe, a.volumetricProducedOilVolumeBoe, v);
    assignValueSum<Gas>(a, &Gas::getProducedVolumeBoe, a.volumetricProducedGasVolumeBoe, v);
    // Oil is the energy reference: its energetic BOE are its volumetric BOE.
    copySeries(a.volumetricProducedOilVolumeBoe, a.energeticProducedOilVolumeBoe);
    // Gas, unlike oil, has a separate energetic getter, so its series is summed rather than
    // copied.
    assignValueSum<Gas>(a, &Gas::getEnergeticProducedVolumeBoe, a.energeticProducedGasVolumeBoe, v);

    assignValueSum<Oil>(a, &Oil::getGrossRevenue, a.oilGrossRevenue, v);
    assignValueSum<Gas>(a, &Gas::getGrossRevenue, a.gasGrossRevenue, v);
    assignValueSum<Oil>(a, &Oil::getDirectRevenue, a.oilDirectRevenue, v);
    assignValueSum<Gas>(a, &Gas::getDirectRevenue, a.gasDirectRevenue, v);
    assignValueSum<TLngRevenueItem>(a, &TLngRevenueItem::getDirectRevenue, a.lngDirectRevenue, v);
    assignValueSum<TLpgRevenueItem>(a, &TLpgRevenueItem::getDirectRevenue, a.lpgDirectRevenue, v);
    assignValueSum<TC5plusRevenueItem>(a, &TC5plusRevenueItem::getDirectRevenue, a.c5plusDirectRevenue, v);
    assignValueSum<TNglRevenueItem>(a, &TNglRevenueItem::getDirectRevenue, a.nglDirectRevenue, v);
    assignValueSum<TOtherRevenueItem>(a, &TOtherRevenueItem::getDirectRevenue, a.otherDirectRevenue, v);

    // No item feeds this series here; the fill keeps values of an earlier run from remaining in
    // it.
    a.indirectRevenuePartnership.getValueForUpdate().fill(0.0);
}

}  // namespace Kestrava
