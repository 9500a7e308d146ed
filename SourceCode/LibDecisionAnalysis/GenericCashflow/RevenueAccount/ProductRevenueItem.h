#pragma once

#include <cstdint>
#include <vector>

#include <string>

#include "../../../LibFramework/SubaccountElement.h"

namespace Kestrava {

class TDecisionContext;
class TRevenueAccount;

// Product streams: rates are per day, prices in US dollars.
namespace ProductConstants {
constexpr double BARRELS_PER_CUBIC_METRE = 6.28981;
// 1000 cubic metres of gas count as one cubic metre of oil in volumetric barrels of oil equivalent.
constexpr double GAS_CUBIC_METRES_PER_OIL_CUBIC_METRE = 1000.0;
// Gas prices are quoted for gas of this calorific power; money scales with power / 9400.
constexpr double REFERENCE_GAS_CALORIFIC_POWER = 9400.0;
}  // namespace ProductConstants

// Base of the seven revenue items. Items hold inputs only; their value functions
// compute what the revenue wrapper writes into the account.
//
//   V(rate)_i = rate_i * (days of period i inside the operation window)
// The window is the project's [operationBeginDate, operationLastDate): its last
// producing day is the day before operationLastDate; without operationBeginDate
// nothing is produced, without operationLastDate the window is open at the end.
class TProductRevenueItem : public TSubaccountElement {
public:
    using TSubaccountElement::TSubaccountElement;

    // V(dailyRate), one entry per period of the timeline. A rate series shorter than
    // the timeline fails with the size error, never read out of bounds.
    TMathVector getPeriodVolume(const TMathVector& dailyRate) const;
    // The same written into volume, whose storage is reused.
    void getPeriodVolume(const TMathVector& dailyRate, TMathVector& volume) const;
    // True when the analysis currency (currencyISOCode of the decision context) is
    // exactly "USD"; otherwise money is converted with the context's exchangeRate.
    bool isUsdCurrency() const;
    // While held, the item's marketed and produced volumes are each worked out once and
    // kept: the revenue wrapper reads them for several series while nothing they depend on
    // changes. Releasing drops what was kept.
    void holdVolumes(bool hold) const {
        m_holdVolumes = hold;
        m_hasMarketedVolume = false;
        m_hasProducedVolume = false;
    }

protected:
    // The value that an in-place value function of the item writes, in a new vector.
    template <class TItem>
    static TMathVector newValue(const TItem& item, void (TItem::*writeValue)(TMathVector&) const) {
        TMathVector value;
        (item.*writeValue)(value);
        return value;
    }
    // What computeInto writes into a vector, written into volume: while the volumes are
    // held, a copy of the kept marketed (or produced) volume, which computeInto writes
    // into the kept storage the first time.
    template <class TComputeInto>
    void heldVolume(bool produced, TMathVector& volume, TComputeInto computeInto) const {
        if (!m_holdVolumes) {
            computeInto(volume);
            return;
        }
        bool& kept = produced ? m_hasProducedVolume : m_hasMarketedVolume;
        TMathVector& keptVolume = produced ? m_producedVolume : m_marketedVolume;
        if (!kept) {
            computeInto(keptVolume);
            kept = true;
        }
        volume = keptVolume;
    }
    // V in place: the daily rates become the period volumes (length of the timeline).
    void toPeriodVolume(TMathVector& rateThenVolume) const;
    // money *= exchangeRate unless the analysis currency is US dollars (the FX step).
    void convertToAnalysisCurrency(TMathVector& money) const;
    const TDecisionContext& getDecisionContext() const;
    // The nearest ancestor of exact type TRevenueAccount.
    const TRevenueAccount& getRevenueAccount() const;
    // boe /= the average oil price of the revenue account ("size mismatch in operator /=" on
    // different lengths), the price worked out into storage the item keeps.
    void divideByAverageOilPrice(TMathVector& boe) const;

private:
    // The cash flow above the account, once toPeriodVolume has found it to be one.
    mutable const TXmlNode* m_pCheckedCashflow = nullptr;
    // The producing days d_i of each period (0 for none), worked out for the window and the
    // periods' revision below and kept while they stay the same.
    mutable std::vector<double> m_periodDays;
    mutable std::int64_t m_daysWindowBegin = 0;
    mutable std::int64_t m_daysWindowEnd = 0;
    mutable std::size_t m_daysPeriodsRevision = static_cast<std::size_t>(-1);
    mutable bool m_holdVolumes = false;
    mutable bool m_hasMarketedVolume = false;
    mutable bool m_hasProducedVolume = false;
    mutable TMathVector m_marketedVolume;
    mutable TMathVector m_producedVolume;
    // The account's average oil price, as divideByAverageOilPrice last worked it out.
    mutable TMathVector m_averageOilPrice;
};

}  // namespace Kestrava
