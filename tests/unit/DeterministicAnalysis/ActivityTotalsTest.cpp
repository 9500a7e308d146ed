// The project's activity totals read one period at a time: the same bits as the whole
// vectors, and the same first and last active period.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "DoubleBits.h"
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
#include "LibDeterministicAnalysis/ProjectCashflow/ActivityTotals.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"

using namespace KestravaTest;

namespace {

// Values of both signs and a few magnitudes, all of their bits in use, whose sums round
// differently in almost any other order of the additions; and signed zeros.
class TAwkwardValues {
public:
    // Each call carries on from the state left by the previous one, so successive series differ
    // and the values a series receives depend on the order in which the series are visited.
    std::vector<double> next(std::size_t n) {
        std::vector<double> values(n);
        for (double& value : values) {
            const std::uint64_t r = draw();
            // Roughly one draw in eight gives a zero, and bit 3 then picks its sign: r = 16 gives
            // 0.0 and r = 8 gives -0.0.
            if (r % 8 == 0) {
                value = r % 16 == 0 ? 0.0 : -0.0;
            } else {
                // A full 53-bit mantissa, so that nearly every addition rounds.
                const double mantissa = static_cast<double>(((draw() << 31) ^ draw()) & ((1ULL << 53) - 1));
                // The exponent runs from -58 to -48, so a mantissa just under 2^53 gives a
                // magnitude between about 2^-5 and 2^5. The lowest bit of r gives the sign.
                value = std::ldexp(r % 2 == 0 ? mantissa : -mantissa, static_cast<int>(draw() % 11) - 58);
            }
        }
        return values;
    }

private:
    std::uint64_t draw() {
        // A linear congruential step; the unsigned product wraps modulo 2^64, which the language
        // defines, so no overflow check is needed.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 31 bits, as the low bits of such a generator repeat with short periods.
        // This is why a 53-bit mantissa takes two draws, one of them shifted by 31.
        return m_state >> 33;
    }
    // A fixed start, so separate objects begin the same sequence; the tests that each build a
    // project do not share state.
    std::uint64_t m_state = 12345;
};

// The base input over 40 years rather than 4.
std::string longerBase() {
    // The replacement relies on the exact text of the element in the fixture. If that text
    // changes, find returns npos and replace throws std::out_of_range, so the tests cannot
    // silently go on with four periods.
    std::string text = readFixture("deterministic-base.xml");
    const std::string horizon = "<timeHorizonLength value=\"4\"/>";
    return text.replace(text.find(horizon), horizon.size(), "<timeHorizonLength value=\"40\"/>");
}

template <class T>
T* appendItem(TAccountElement& account) {
    auto* pItem = new T(account.getOwnerDocument(), "item");
    account.appendChild(pItem);
    return pItem;
}

// visit(series) for every series of the project that its activity totals read.
template <class TVisit>
void forEachActivitySeries(TProjectCashflow& project, TVisit visit) {
    // Takes pointers because an initializer list cannot hold references. Items and their series
    // are visited in the order written, which also decides which values TAwkwardProject hands to
    // which series.
    const auto each = [&visit](std::initializer_list<TMathVectorProperty*> series) {
        for (TMathVectorProperty* pSeries : series) {
            visit(*pSeries);
        }
    };
    // The project must own all four accounts, since each one is dereferenced as soon as it is
    // looked up.
    auto& revenue = *project.getChild<TRevenueAccount>();
    for (auto* p : revenue.getItemsOf<TOilRevenueItem>()) {
        each({&p->producedOilRate, &p->condensateGasRate, &p->operatingLossOilRate});
    }
    for (auto* p : revenue.getItemsOf<TGasRevenueItem>()) {
        each({&p->producedGasRate, &p->importedGasRate, &p->injectedGasRate, &p->consumedGasRate,
              &p->operatingLossGasRate, &p->BurnedGasRate, &p->transformedGasRate, &p->liftGasRate});
    }
    for (auto* p : revenue.getItemsOf<TLngRevenueItem>()) each({&p->lngFractionRate});
    for (auto* p : revenue.getItemsOf<TLpgRevenueItem>()) each({&p->lpgFractionRate});
    for (auto* p : revenue.getItemsOf<TC5plusRevenueItem>()) each({&p->c5plusFractionRate});
    for (auto* p : revenue.getItemsOf<TNglRevenueItem>()) each({&p->nglFractionRate});
    for (auto* p : revenue.getItemsOf<TOtherRevenueItem>()) each({&p->otherFractionRate});
    auto& capex = *project.getChild<TCapexAccount>();
    for (auto* p : capex.getItemsOf<TIntangibleCapexItem>()) each({&p->expectedValue, &p->opportunityCost});
    for (auto* p : capex.getItemsOf<TTangibleCapexItem>()) {
        each({&p->expectedValue, &p->opportunityCost, &p->depreciation, &p->residualValue});
    }
    for (auto* p : capex.getItemsOf<TAbandonmentCapexItem>()) each({&p->expectedValue});
    auto& opex = *project.getChild<TOpexAccount>();
    for (auto* p : opex.getItemsOf<TFixedOpexItem>()) each({&p->expectedValue, &p->opportunityCost});
    for (auto* p : opex.getItemsOf<TVariableOpexItem>()) each({&p->expectedValue});
    auto& expense = *project.getChild<TExpenseAccount>();
    for (auto* p : expense.getItemsOf<Brazil::TLocalContentPenalty>()) {
        each({&p->explorationPhase, &p->wellsConstruction, &p->productionCollectionSystem, &p->productionOutflowSystem,
              &p->stationaryProductionUnit});
    }
    for (auto* p : expense.getItemsOf<TContingentExpenseItem>()) {
        each({&p->expectedValue, &p->opportunityCost, &p->residualValue, &p->depreciation});
    }
    // These three series belong to the account itself rather than to an item, so they occur once
    // per project however many items are appended.
    each({&expense.otherGovernmentObligation, &expense.otherTaxablePenalty, &expense.otherNonTaxablePenalty});
}

// Project P1 of the base input, reset, with two more items of every kind the totals read and
// every series they read filled with awkward values (the first and last periods left at zero).
struct TAwkwardProject {
    // The items are appended and filled after the reset, and no calculation is run afterwards, so
    // the totals read the values set here.
    TAwkwardProject() : tree(longerBase()) {
        project = tree.find<TProjectCashflow>("P1");
        tree.analysis()->reset();
        n = project->getTimelineSize();
        auto& revenue = *project->getChild<TRevenueAccount>();
        auto& capex = *project->getChild<TCapexAccount>();
        auto& opex = *project->getChild<TOpexAccount>();
        auto& expense = *project->getChild<TExpenseAccount>();
        // Two copies of each kind make the totals add several items of one type, where a different
        // order of additions would show in the last bits.
        for (int copy = 0; copy < 2; ++copy) {
            appendItem<TOilRevenueItem>(revenue);
            appendItem<TGasRevenueItem>(revenue);
            appendItem<TLngRevenueItem>(revenue);
            appendItem<TLpgRevenueItem>(revenue);
            appendItem<TC5plusRevenueItem>(revenue);
            appendItem<TNglRevenueItem>(revenue);
            appendItem<TOtherRevenueItem>(revenue);
            appendItem<TIntangibleCapexItem>(capex);
            appendItem<TTangibleCapexItem>(capex);
            appendItem<TAbandonmentCapexItem>(capex);
            appendItem<TFixedOpexItem>(opex);
            appendItem<TVariableOpexItem>(opex);
            appendItem<Brazil::TLocalContentPenalty>(expense);
            appendItem<TContingentExpenseItem>(expense);
        }
        forEachActivitySeries(*project, [this](TMathVectorProperty& series) {
            std::vector<double> values = awkward.next(n);
            // With both ends at zero the active range has to lie strictly inside the timeline, so
            // an answer that merely returned the first and last period would fail.
            values[0] = 0.0;
            values[n - 1] = 0.0;
            series.setValue(TMathVector(values.begin(), values.end()));
        });
    }

    TImported tree;
    // Points into tree, so it is valid only as long as this object lives.
    TProjectCashflow* project = nullptr;
    std::size_t n = 0;
    TAwkwardValues awkward;
};

TEST(ActivityTotals, EachEntryHasTheBitsOfTheWholeVectors) {
    TAwkwardProject p;
    // Confirms that the horizon was really lengthened from 4 to 40 periods.
    ASSERT_EQ(p.n, 40u);
    // A NaN in one period only: it counts as activity, and its bits survive the sums.
    TMathVectorProperty& rate = p.project->getChild<TRevenueAccount>()->getItemsOf<TGasRevenueItem>()[1]->liftGasRate;
    TMathVector withNan = rate.getValue();
    withNan[1] = std::numeric_limits<double>::quiet_NaN();
    rate.setValue(withNan);
    // Taken from the same series as the per-period totals, after the NaN is stored, so both ways
    // see identical input.
    const TMathVector whole = p.project->getActivityTotals();
    const TActivityTotals totals(*p.project);
    // Fatal on purpose: entries are read one at a time below, which makes sense only if the series
    // have one for each of the n periods.
    ASSERT_TRUE(totals.haveEntries(p.n));
    for (std::size_t k = 0; k < p.n; ++k) {
        SCOPED_TRACE(k);
        // Bits are compared because == would fail on equal NaNs and would accept 0.0 in place of
        // -0.0.
        EXPECT_EQ(bitsOf(totals.at(k)), bitsOf(whole[k]));
    }
}

TEST(ActivityTotals, TheRangeIsTheFirstAndLastNonZeroEntry) {
    TAwkwardProject p;
    const TMathVector whole = p.project->getActivityTotals();
    // The value p.n, one past the last index, stands for "nothing found yet".
    std::size_t expectedFirst = p.n;
    std::size_t expectedLast = p.n;
    for (std::size_t k = 0; k < p.n; ++k) {
        // A NaN compares unequal to zero and so counts as active, while 0.0 and -0.0 do not.
        if (!(whole[k] == 0.0)) {
            // The first index is set once and then kept, while the last moves with each active
            // period: activity in 3, 5 and 9 gives 3 and 9.
            expectedFirst = expectedFirst == p.n ? k : expectedFirst;
            expectedLast = k;
        }
    }
    ASSERT_LT(expectedFirst, p.n);  // the awkward values leave some period active
    std::size_t first = 0;
    std::size_t last = 0;
    ASSERT_TRUE(TActivityTotals(*p.project).findNonZeroRange(p.n, first, last));
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(last, expectedLast);
}

TEST(ActivityTotals, NoActivityAndOneActivePeriod) {
    TImported tree(readFixture("deterministic-base.xml"));
    auto* project = tree.find<TProjectCashflow>("P1");
    tree.analysis()->reset();
    const std::size_t n = project->getTimelineSize();
    auto& expense = *project->getChild<TExpenseAccount>();
    // Clears the items that come with the fixture too, so that the single series filled below is
    // the sole source of activity.
    forEachActivitySeries(*project, [n](TMathVectorProperty& series) { series.setValue(TMathVector(n, 0.0)); });
    std::size_t first = 7;
    std::size_t last = 7;
    EXPECT_FALSE(TActivityTotals(*project).findNonZeroRange(n, first, last));
    TMathVector one(n, 0.0);
    one[2] = -0.0;  // a signed zero is no activity
    one[n - 2] = 3.0;
    expense.otherTaxablePenalty.setValue(one);
    ASSERT_TRUE(TActivityTotals(*project).findNonZeroRange(n, first, last));
    // One active period is both ends of the range, so first and last must agree.
    EXPECT_EQ(first, n - 2);
    EXPECT_EQ(last, n - 2);
}

TEST(ActivityTotals, ASeriesOfAnotherLengthIsLeftToTheWholeVectors) {
    TAwkwardProject p;
    // One entry short in a single series is enough to make the per-period reading unavailable; the
    // whole-vector sum then reports the mismatch by throwing.
    p.project->getChild<TExpenseAccount>()->otherNonTaxablePenalty.setValue(TMathVector(p.n - 1, 1.0));
    EXPECT_FALSE(TActivityTotals(*p.project).haveEntries(p.n));
    EXPECT_THROW(p.project->getActivityTotals(), std::runtime_error);
}

}  // namespace
