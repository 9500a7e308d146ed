#pragma once

#include <cstddef>
#include <vector>

namespace Kestrava {

class TAbandonmentCapexItem;
class TC5plusRevenueItem;
class TCapexAccount;
class TContingentExpenseItem;
class TExpenseAccount;
class TFixedOpexItem;
class TGasRevenueItem;
class TIntangibleCapexItem;
class TLngRevenueItem;
class TLpgRevenueItem;
class TNglRevenueItem;
class TOilRevenueItem;
class TOpexAccount;
class TOtherRevenueItem;
class TProjectCashflow;
class TRevenueAccount;
class TTangibleCapexItem;
class TVariableOpexItem;
namespace Brazil {
class TLocalContentPenalty;
}

// The entries of a project's activity totals (TProjectCashflow::getActivityTotals) one period
// at a time, each formed by the same additions in the same order, so with the same bits:
//
//   A(k) = (((0.0 + R(k)) + I(k)) + O(k)) + E(k)
//
// R the revenue items' total rates (TRevenueAccount::getItemsTotal), I the capex items'
// investment, O the opex items' total, E the other expense. The project context needs only
// the first and the last period where A is not 0, which a scan from each end finds without
// working out the periods between them, nor any vector.
class TActivityTotals {
public:
    // The project's four accounts and their item lists, which must not change while the
    // object is used.
    explicit TActivityTotals(const TProjectCashflow& project);

    // True when every series the totals read holds n entries. Otherwise the entries are not
    // read here and getActivityTotals must be asked (it raises the size error of its sums).
    bool haveEntries(std::size_t n) const;
    // A(k), for a k below the n that haveEntries accepted.
    double at(std::size_t k) const;

    // The first and the last k below n with A(k) not exactly 0.0 (a NaN counts); false when
    // there is none.
    bool findNonZeroRange(std::size_t n, std::size_t& first, std::size_t& last) const;

private:
    double revenueAt(std::size_t k) const;
    double investmentAt(std::size_t k) const;
    double opexAt(std::size_t k) const;
    double otherExpenseAt(std::size_t k) const;

    const TRevenueAccount& m_revenue;
    const TCapexAccount& m_capex;
    const TOpexAccount& m_opex;
    const TExpenseAccount& m_expense;
    // The accounts' item lists, looked up once rather than for every period.
    const std::vector<TOilRevenueItem*>& m_oil;
    const std::vector<TGasRevenueItem*>& m_gas;
    const std::vector<TLngRevenueItem*>& m_lng;
    const std::vector<TLpgRevenueItem*>& m_lpg;
    const std::vector<TC5plusRevenueItem*>& m_c5plus;
    const std::vector<TNglRevenueItem*>& m_ngl;
    const std::vector<TOtherRevenueItem*>& m_otherRevenue;
    const std::vector<TIntangibleCapexItem*>& m_intangible;
    const std::vector<TTangibleCapexItem*>& m_tangible;
    const std::vector<TAbandonmentCapexItem*>& m_abandonment;
    const std::vector<TFixedOpexItem*>& m_fixedOpex;
    const std::vector<TVariableOpexItem*>& m_variableOpex;
    const std::vector<Brazil::TLocalContentPenalty*>& m_localContent;
    const std::vector<TContingentExpenseItem*>& m_contingent;
};

}  // namespace Kestrava
