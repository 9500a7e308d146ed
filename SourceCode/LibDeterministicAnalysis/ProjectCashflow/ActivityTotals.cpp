/*
 * Works out a project's activity one period at a time, straight from the items' series, so that
 * the first and last active periods can be found without building whole total vectors. Four
 * partial sums, for revenue, investment, operating cost and other expense, are added into one
 * figure per period, and the range search tests that figure from both ends inwards. The sums
 * follow the accounts' own order of addition, because floating-point results depend on it. Entries
 * are read without a bounds check here, so haveEntries must have returned true for the same number
 * of periods before a total is asked for.
 */
#include "ActivityTotals.h"

#include <initializer_list>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/Brazil/LocalContentPenalty.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "ProjectCashflow.h"

namespace Kestrava {

namespace {

// The size has to match exactly; a longer series is refused as well as a shorter one.
bool hasEntries(const TMathVectorProperty& series, std::size_t n) { return series.getValue().size() == n; }

bool allHaveEntries(std::initializer_list<const TMathVectorProperty*> series, std::size_t n) {
    for (const TMathVectorProperty* pSeries : series) {
        if (!hasEntries(*pSeries, n)) {
            return false;
        }
    }
    return true;
}

// Entry k of sumItemSeries(series), which is also the item sum addItemSeries adds: 0.0 plus
// each item's entry in child order.
template <class T>
double itemSum(const std::vector<T*>& items, TMathVectorProperty T::*series, std::size_t k) {
    // The order is part of the result: 0.1 + 0.2 + 0.3 gives 0.6000000000000001, while 0.1 + (0.2
    // + 0.3) gives 0.6. A changed order could turn an exact zero into a tiny remainder and so move
    // the range that findNonZeroRange reports.
    double sum = 0.0;
    for (const T* pItem : items) {
        sum += (pItem->*series).getValue()[k];
    }
    return sum;
}

// Entry k of sumItemValues(valueFunction) (also what addItemValues adds, 0.0 without an item),
// the item's value worked out for period k alone by entryOf.
template <class T, class TEntry>
double itemValueSum(const std::vector<T*>& items, std::size_t k, TEntry entryOf) {
    // entryOf adds up one item's series first and the items are summed afterwards; merging the two
    // loops would change the rounding.
    double sum = 0.0;
    for (const T* pItem : items) {
        sum += entryOf(*pItem, k);
    }
    return sum;
}

template <class T>
bool itemsHaveEntries(const std::vector<T*>& items, std::initializer_list<TMathVectorProperty T::*> series,
                      std::size_t n) {
    for (const T* pItem : items) {
        for (TMathVectorProperty T::*pSeries : series) {
            if (!hasEntries(pItem->*pSeries, n)) {
                return false;
            }
        }
    }
    // An empty list passes, which is right because its sum is 0.0 for any period and no entry is
    // read.
    return true;
}

template <class T>
bool fractionItemsHaveEntries(const std::vector<T*>& items, std::size_t n) {
    // These items expose their rate through getFractionRate() rather than a common data member, so
    // the member-pointer check above cannot serve them.
    for (const T* pItem : items) {
        if (!hasEntries(pItem->getFractionRate(), n)) {
            return false;
        }
    }
    return true;
}

// TOilRevenueItem::getTotalRate at k: (producedOilRate + condensateGasRate) + operatingLossOilRate.
double oilTotalRate(const TOilRevenueItem& item, std::size_t k) {
    double rate = item.producedOilRate.getValue()[k];
    rate += item.condensateGasRate.getValue()[k];
    rate += item.operatingLossOilRate.getValue()[k];
    return rate;
}

// TGasRevenueItem::getTotalRate at k: producedGasRate, then the seven other rates added in order.
double gasTotalRate(const TGasRevenueItem& item, std::size_t k) {
    double rate = item.producedGasRate.getValue()[k];
    // The list fixes the order of addition, so a rate should not be moved within it for tidiness.
    for (const TMathVectorProperty* pRate :
         {&item.importedGasRate, &item.injectedGasRate, &item.consumedGasRate, &item.operatingLossGasRate,
          &item.BurnedGasRate, &item.transformedGasRate, &item.liftGasRate}) {
        rate += pRate->getValue()[k];
    }
    return rate;
}

double fractionTotalRate(const TFractionRevenueItem& item, std::size_t k) { return item.getFractionRate().getValue()[k]; }

// TLocalContentPenalty::getTotalPenalty at k: explorationPhase, then the four others in order.
double totalPenalty(const Brazil::TLocalContentPenalty& item, std::size_t k) {
    double total = item.explorationPhase.getValue()[k];
    for (const TMathVectorProperty* pSeries : {&item.wellsConstruction, &item.productionCollectionSystem,
                                               &item.productionOutflowSystem, &item.stationaryProductionUnit}) {
        total += pSeries->getValue()[k];
    }
    return total;
}

}  // namespace

// The lists are drawn from the four account members, so the class must declare the accounts before
// them: C++ initialises members in the order of declaration, not in the order written here. The
// accounts are dereferenced at once, so the project must have one of each kind.
TActivityTotals::TActivityTotals(const TProjectCashflow& project)
    : m_revenue(*project.getChild<TRevenueAccount>()),
      m_capex(*project.getChild<TCapexAccount>()),
      m_opex(*project.getChild<TOpexAccount>()),
      m_expense(*project.getChild<TExpenseAccount>()),
      m_oil(m_revenue.getItemsOf<TOilRevenueItem>()),
      m_gas(m_revenue.getItemsOf<TGasRevenueItem>()),
      m_lng(m_revenue.getItemsOf<TLngRevenueItem>()),
      m_lpg(m_revenue.getItemsOf<TLpgRevenueItem>()),
      m_c5plus(m_revenue.getItemsOf<TC5plusRevenueItem>()),
      m_ngl(m_revenue.getItemsOf<TNglRevenueItem>()),
      m_otherRevenue(m_revenue.getItemsOf<TOtherRevenueItem>()),
      m_intangible(m_capex.getItemsOf<TIntangibleCapexItem>()),
      m_tangible(m_capex.getItemsOf<TTangibleCapexItem>()),
      m_abandonment(m_capex.getItemsOf<TAbandonmentCapexItem>()),
      m_fixedOpex(m_opex.getItemsOf<TFixedOpexItem>()),
      m_variableOpex(m_opex.getItemsOf<TVariableOpexItem>()),
      m_localContent(m_expense.getItemsOf<Brazil::TLocalContentPenalty>()),
      m_contingent(m_expense.getItemsOf<TContingentExpenseItem>()) {}

bool TActivityTotals::haveEntries(std::size_t n) const {
    using Brazil::TLocalContentPenalty;
    using G = TGasRevenueItem;
    // Covers each series that the four partial sums read. A series added to one of those sums must
    // be added here too, or a short one would be read past its end. The chain stops at the first
    // mismatch.
    return itemsHaveEntries(m_oil,
                            {&TOilRevenueItem::producedOilRate, &TOilRevenueItem::condensateGasRate,
                             &TOilRevenueItem::operatingLossOilRate},
                            n) &&
           itemsHaveEntries(m_gas,
                            {&G::producedGasRate, &G::importedGasRate, &G::injectedGasRate, &G::consumedGasRate,
                             &G::operatingLossGasRate, &G::BurnedGasRate, &G::transformedGasRate, &G::liftGasRate},
                            n) &&
           fractionItemsHaveEntries(m_lng, n) && fractionItemsHaveEntries(m_lpg, n) &&
           fractionItemsHaveEntries(m_c5plus, n) && fractionItemsHaveEntries(m_ngl, n) &&
           fractionItemsHaveEntries(m_otherRevenue, n) &&
           itemsHaveEntries(m_intangible, {&TIntangibleCapexItem::expectedValue, &TIntangibleCapexItem::opportunityCost},
                            n) &&
           itemsHaveEntries(m_tangible,
                            {&TTangibleCapexItem::expectedValue, &TTangibleCapexItem::opportunityCost,
                             &TTangibleCapexItem::depreciation, &TTangibleCapexItem::residualValue},
                            n) &&
           itemsHaveEntries(m_abandonment, {&TAbandonmentCapexItem::expectedValue}, n) &&
           itemsHaveEntries(m_fixedOpex, {&TFixedOpexItem::expectedValue, &TFixedOpexItem::opportunityCost}, n) &&
           itemsHaveEntries(m_variableOpex, {&TVariableOpexItem::expectedValue}, n) &&
           allHaveEntries({&m_expense.otherGovernmentObligation, &m_expense.otherTaxablePenalty,
                           &m_expense.otherNonTaxablePenalty},
                          n) &&
           itemsHaveEntries(m_localContent,
                            {&TLocalContentPenalty::explorationPhase, &TLocalContentPenalty::wellsConstruction,
                             &TLocalContentPenalty::productionCollectionSystem,
                             &TLocalContentPenalty::productionOutflowSystem,
                             &TLocalContentPenalty::stationaryProductionUnit},
                            n) &&
           itemsHaveEntries(m_contingent,
                            {&TContingentExpenseItem::expectedValue, &TContingentExpenseItem::opportunityCost,
                             &TContingentExpenseItem::residualValue, &TContingentExpenseItem::depreciation},
                            n);
}

double TActivityTotals::revenueAt(std::size_t k) const {
    // TRevenueAccount::getItemsTotal: the oil items from 0.0, then each other kind's sum.
    double total = itemValueSum(m_oil, k, oilTotalRate);
    total += itemValueSum(m_gas, k, gasTotalRate);
    total += itemValueSum(m_lng, k, fractionTotalRate);
    total += itemValueSum(m_lpg, k, fractionTotalRate);
    total += itemValueSum(m_c5plus, k, fractionTotalRate);
    total += itemValueSum(m_ngl, k, fractionTotalRate);
    total += itemValueSum(m_otherRevenue, k, fractionTotalRate);
    return total;
}

double TActivityTotals::investmentAt(std::size_t k) const {
    // TCapexAccount::getItemsInvestment.
    double total = itemSum(m_intangible, &TIntangibleCapexItem::expectedValue, k);
    total += itemSum(m_intangible, &TIntangibleCapexItem::opportunityCost, k);
    total += itemSum(m_tangible, &TTangibleCapexItem::expectedValue, k);
    total += itemSum(m_tangible, &TTangibleCapexItem::opportunityCost, k);
    // For tangible items, depreciation and residual value count as activity too, so a period with
    // nothing but depreciation is not taken for an empty one.
    total += itemSum(m_tangible, &TTangibleCapexItem::depreciation, k);
    total += itemSum(m_tangible, &TTangibleCapexItem::residualValue, k);
    total += itemSum(m_abandonment, &TAbandonmentCapexItem::expectedValue, k);
    return total;
}

double TActivityTotals::opexAt(std::size_t k) const {
    // TOpexAccount::getItemsTotal.
    double total = itemSum(m_fixedOpex, &TFixedOpexItem::expectedValue, k);
    total += itemSum(m_fixedOpex, &TFixedOpexItem::opportunityCost, k);
    total += itemSum(m_variableOpex, &TVariableOpexItem::expectedValue, k);
    return total;
}

double TActivityTotals::otherExpenseAt(std::size_t k) const {
    // TExpenseAccount::getOtherExpense.
    double total = m_expense.otherGovernmentObligation.getValue()[k];
    total += m_expense.otherTaxablePenalty.getValue()[k];
    total += m_expense.otherNonTaxablePenalty.getValue()[k];
    total += itemValueSum(m_localContent, k, totalPenalty);
    total += itemSum(m_contingent, &TContingentExpenseItem::expectedValue, k);
    total += itemSum(m_contingent, &TContingentExpenseItem::opportunityCost, k);
    total += itemSum(m_contingent, &TContingentExpenseItem::residualValue, k);
    total += itemSum(m_contingent, &TContingentExpenseItem::depreciation, k);
    return total;
}

// The result is a signed sum, so amounts that cancel exactly, such as 5 and -5, make a period
// count as zero. Index k must lie below the size that haveEntries confirmed.
double TActivityTotals::at(std::size_t k) const {
    double total = 0.0;
    total += revenueAt(k);
    total += investmentAt(k);
    total += opexAt(k);
    total += otherExpenseAt(k);
    return total;
}

// Totals of 0, 0, 4, 0, 7, 0 give first = 2 and last = 4; the zero at 3 lies inside the range and
// is never evaluated. Only the periods up to the first hit and those after the last one are worked
// out.
bool TActivityTotals::findNonZeroRange(std::size_t n, std::size_t& first, std::size_t& last) const {
    std::size_t k = 0;
    // The comparison is exact, without a tolerance, so the smallest remainder counts as activity;
    // a NaN total does too, since it is not equal to 0.0.
    while (k < n && at(k) == 0.0) {
        ++k;
    }
    // Reached when every total is zero and also when n is 0, so n - 1 below cannot wrap around.
    // The caller's first and last are left untouched in this case.
    if (k == n) {
        return false;
    }
    first = k;
    last = n - 1;
    // Period first is already known to be non-zero, so the bound spares a second evaluation of it
    // and keeps last from falling below first. With a single active period both end up equal.
    while (last > first && at(last) == 0.0) {
        --last;
    }
    return true;
}

}  // namespace Kestrava
