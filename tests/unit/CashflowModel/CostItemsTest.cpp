/*
 * Checks the items that hold costs and penalties below the capex, opex and expense accounts: which
 * series react to locks, factors and cuts, how net cost and total penalty are formed, and what a
 * reset restores. Most items are built alone, with null as the first constructor argument, because
 * these operations need nothing but their own series. The tests that reset build a tree first,
 * since series without input become zeros of its timeline. In a reserve cut the lock comes first,
 * then the cut, then the reset, or the inputs would overwrite the cut values.
 */
#include <gtest/gtest.h>

#include "ItemLevels.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/Brazil/LocalContentPenalty.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Gives the level checks a way to build a fresh item whenever they need one, so that locks and
// cuts from one check do not carry over. The result is typed as the common base, which lets one
// routine handle all item classes.
template <class T>
std::function<std::unique_ptr<TSubaccountElement>()> maker(const char* tag) {
    // The pointer is captured, not the text, so the tag must outlive the function object. The
    // string literals passed below do.
    return [tag] { return std::make_unique<T>(nullptr, tag); };
}

}  // namespace

// Each block describes one item class: how to build it, its series, the names locked at a level,
// the names multiplied at a level, the names cleared by a cut and the names whose later amounts
// move into the cut period. A series added to an item class has to be entered in these sets.
TEST(CostItems, InputLevelsLockMultiplyAndCutTheirSets) {
    const std::set<std::string> costs{"expectedValue", "opportunityCost", "creditTaxRecovery"};
    const std::set<std::string> ev{"expectedValue"};
    checkItemLevels(
        {"TIntangibleCapexItem",
         maker<TIntangibleCapexItem>("intangibleCapexItem"),
         [](TSubaccountElement& e) {
             // The cast to a reference throws if the factory built another class, so a wrong
             // pairing fails at once. The returned pointers lead into the item and are valid only
             // as long as it lives.
             auto& i = dynamic_cast<TIntangibleCapexItem&>(e);
             return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.opportunityCost, &i.creditTaxRecovery};
         },
         {{0, costs}, {6, ev}, {8, ev}},
         {{6, ev}},
         costs,
         {}});
    // residualValue stands apart from the cleared series: a cut at period k collects its later
    // amounts in period k, as the reserve cut test below shows with numbers. Depreciation is given
    // an expectation at level 0, which holds when it has an input.
    checkItemLevels({"TTangibleCapexItem",
                     maker<TTangibleCapexItem>("tangibleCapexItem"),
                     [](TSubaccountElement& e) {
                         auto& i = dynamic_cast<TTangibleCapexItem&>(e);
                         return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.opportunityCost,
                                                                  &i.creditTaxRecovery, &i.depreciation,
                                                                  &i.residualValue};
                     },
                     {{0, {"expectedValue", "opportunityCost", "creditTaxRecovery", "depreciation", "residualValue"}},
                      {6, ev},
                      {8, ev}},
                     {{6, ev}},
                     {"expectedValue", "opportunityCost", "creditTaxRecovery", "depreciation"},
                     {"residualValue"}});
    // This item has no opportunity cost, and its set of cleared series is empty. Both its cost and
    // its credit are moved to the cut period, since abandonment still has to be paid when
    // production ends early.
    checkItemLevels({"TAbandonmentCapexItem",
                     maker<TAbandonmentCapexItem>("abandonmentCapexItem"),
                     [](TSubaccountElement& e) {
                         auto& i = dynamic_cast<TAbandonmentCapexItem&>(e);
                         return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.creditTaxRecovery};
                     },
                     {{0, {"expectedValue", "creditTaxRecovery"}}, {6, ev}, {8, ev}},
                     {{6, ev}},
                     {},
                     {"expectedValue", "creditTaxRecovery"}});
    // The opex item reacts to level 7 where the capex items above react to level 6. Level 8 locks
    // expectedValue for both kinds but multiplies nothing.
    checkItemLevels(
        {"TFixedOpexItem",
         maker<TFixedOpexItem>("fixedOpexItem"),
         [](TSubaccountElement& e) {
             auto& i = dynamic_cast<TFixedOpexItem&>(e);
             return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.opportunityCost, &i.creditTaxRecovery};
         },
         {{0, costs}, {7, ev}, {8, ev}},
         {{7, ev}},
         costs,
         {}});
    // expectedValue reacts to two levels, 5 and 7, in locking and in multiplying, while the fixed
    // item above has 7 alone. The credit is touched at level 0 only.
    checkItemLevels({"TVariableOpexItem",
                     maker<TVariableOpexItem>("variableOpexItem"),
                     [](TSubaccountElement& e) {
                         auto& i = dynamic_cast<TVariableOpexItem&>(e);
                         return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.creditTaxRecovery};
                     },
                     {{0, {"expectedValue", "creditTaxRecovery"}}, {5, ev}, {7, ev}, {8, ev}},
                     {{5, ev}, {7, ev}},
                     {"expectedValue", "creditTaxRecovery"},
                     {}});
    // The contingent item has the same five series as the tangible capex item and the same
    // behaviour in a cut, but no level other than 0 locks it, and the empty map says that none
    // multiplies it.
    checkItemLevels({"TContingentExpenseItem",
                     maker<TContingentExpenseItem>("contingentExpenseItem"),
                     [](TSubaccountElement& e) {
                         auto& i = dynamic_cast<TContingentExpenseItem&>(e);
                         return std::vector<TMathVectorProperty*>{&i.expectedValue, &i.opportunityCost,
                                                                  &i.creditTaxRecovery, &i.depreciation,
                                                                  &i.residualValue};
                     },
                     {{0, {"expectedValue", "opportunityCost", "creditTaxRecovery", "depreciation", "residualValue"}}},
                     {},
                     {"expectedValue", "opportunityCost", "creditTaxRecovery", "depreciation"},
                     {"residualValue"}});
    // Four commitments are cleared by a cut, while stationaryProductionUnit is brought forward to
    // the cut period. Its amount must so survive a cut that removes the others.
    checkItemLevels({"TLocalContentPenalty",
                     maker<Brazil::TLocalContentPenalty>("localContentPenalty"),
                     [](TSubaccountElement& e) {
                         auto& i = dynamic_cast<Brazil::TLocalContentPenalty&>(e);
                         return std::vector<TMathVectorProperty*>{
                             &i.explorationPhase, &i.wellsConstruction, &i.productionCollectionSystem,
                             &i.productionOutflowSystem, &i.stationaryProductionUnit};
                     },
                     {{0,
                       {"explorationPhase", "wellsConstruction", "productionCollectionSystem",
                        "productionOutflowSystem", "stationaryProductionUnit"}}},
                     {},
                     {"explorationPhase", "wellsConstruction", "productionCollectionSystem", "productionOutflowSystem"},
                     {"stationaryProductionUnit"}});
}

// A depreciation series without input is neither locked nor cut at level 0.
TEST(CostItems, DepreciationWithoutInputIsNeitherLockedNorCut) {
    TTangibleCapexItem tangible(nullptr, "tangibleCapexItem");
    TContingentExpenseItem contingent(nullptr, "contingentExpenseItem");
    for (TMathVectorProperty* depreciation : {&tangible.depreciation, &contingent.depreciation}) {
        // Set by setValue alone, the series looks filled but has no input. That is the one
        // difference from the level checks above, where depreciation is locked and cut.
        depreciation->setValue(TMathVector{1.0, 2.0, 3.0});  // a value, no input
    }
    for (TSubaccountElement* item : std::initializer_list<TSubaccountElement*>{&tangible, &contingent}) {
        // The lock comes before the cut, as in a real reserve analysis, and level 0 would lock and
        // cut a depreciation that has an input.
        item->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        item->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    }
    EXPECT_FALSE(tangible.depreciation.isLocked());
    EXPECT_FALSE(contingent.depreciation.isLocked());
    // All three entries are still there; a cut at 1 would have left {1, 0, 0}.
    EXPECT_EQ(valuesOf(tangible.depreciation), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(valuesOf(contingent.depreciation), (std::vector<double>{1.0, 2.0, 3.0}));
}

// Economic limit at k = 1: an abandonment cost of 10 in period 1 and 5 in period 3 becomes
// 15 in period 1; a tangible investment in period 3 disappears, its residual value moves to 1.
TEST(CostItems, ReserveCutDropsInvestmentsAndBringsAbandonmentForward) {
    // A tree is needed because the capex account is reset below, and the four entries of the
    // series match its four yearly periods.
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 4);
    TCapexAccount* capex = t.appendCashflow(t.portfolio, "projectCashflow", "X")->getChild<TCapexAccount>();
    TAbandonmentCapexItem& abandonment = *appendNew<TAbandonmentCapexItem>(capex, &t.document, "abandonmentCapexItem");
    setSeries(abandonment.expectedValue, {0.0, 10.0, 0.0, 5.0});
    TTangibleCapexItem& tangible = *appendNew<TTangibleCapexItem>(capex, &t.document, "tangibleCapexItem");
    setSeries(tangible.expectedValue, {4.0, 0.0, 0.0, 7.0});
    setSeries(tangible.residualValue, {0.0, 0.0, 2.0, 3.0});
    // Both items are locked before they are cut. Their series have inputs, which the reset below
    // would otherwise copy back over the cut values.
    abandonment.lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    tangible.lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    abandonment.clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    tangible.clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    // The reset goes through the account and reaches both items, as the second pass of a reserve
    // analysis would.
    capex->reset();  // locked: the cut values stay
    // Period 1 collects itself and all that follows, 10 + 0 + 5 = 15, and periods 2 and 3 become
    // 0. The total of 15 is the same as before the cut.
    EXPECT_EQ(valuesOf(abandonment.expectedValue), (std::vector<double>{0.0, 15.0, 0.0, 0.0}));
    // The 7 of period 3 is dropped, not moved: an investment after the economic limit is no longer
    // made. The 4 of period 0 lies before the cut and stays.
    EXPECT_EQ(valuesOf(tangible.expectedValue), (std::vector<double>{4.0, 0.0, 0.0, 0.0}));
    // The residual amounts 2 and 3 add up to 5 in period 1, although that period held nothing
    // before.
    EXPECT_EQ(valuesOf(tangible.residualValue), (std::vector<double>{0.0, 5.0, 0.0, 0.0}));
    // A cut at or past the end changes nothing.
    TAbandonmentCapexItem late(nullptr, "abandonmentCapexItem");
    setSeries(late.expectedValue, {1.0, 2.0});
    // Period 1 is the last of the two, so it collects just its own 2 and the series stays the
    // same. The next call uses index 5, beyond the end, which must neither fail nor lengthen the
    // series.
    late.clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    late.clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 5);
    EXPECT_EQ(valuesOf(late.expectedValue), (std::vector<double>{1.0, 2.0}));
}

// net cost = expectedValue - opportunityCost - creditTaxRecovery: 10 - 2 - 1 = 7, 20 - 0 - 5 = 15.
TEST(CostItems, NetCostSubtractsOpportunityCostAndCredit) {
    TIntangibleCapexItem intangible(nullptr, "intangibleCapexItem");
    TTangibleCapexItem tangible(nullptr, "tangibleCapexItem");
    TFixedOpexItem fixed(nullptr, "fixedOpexItem");
    TContingentExpenseItem contingent(nullptr, "contingentExpenseItem");
    // One generic function serves four unrelated item types because they use the same member
    // names. setSeries fills the values at once, so no reset is needed before the net cost is
    // read.
    auto fill = [](auto& item) {
        setSeries(item.expectedValue, {10.0, 20.0});
        setSeries(item.opportunityCost, {2.0, 0.0});
        setSeries(item.creditTaxRecovery, {1.0, 5.0});
        return item.getNetCost();
    };
    EXPECT_EQ(fill(intangible), TMathVector({7.0, 15.0}));
    EXPECT_EQ(fill(tangible), TMathVector({7.0, 15.0}));
    EXPECT_EQ(fill(fixed), TMathVector({7.0, 15.0}));
    EXPECT_EQ(fill(contingent), TMathVector({7.0, 15.0}));
    const char* const minusError = "size mismatch in operator- between TMathVector and TMathVector.";
    // Shortens the value alone. The net cost is formed from values, so this is enough to make the
    // lengths disagree.
    fixed.creditTaxRecovery.setValue(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { fixed.getNetCost(); }), minusError);
    // Now both subtracted series are short, and the error text stays the same, as both steps use
    // the same operator.
    fixed.opportunityCost.setValue(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { fixed.getNetCost(); }), minusError);
}

// target += net cost in place: {1, 1} + {7, 15} = {8, 16}. The operands' size error comes before the
// target's lock, and the target's lock before its own length, as in target += getNetCost().
TEST(CostItems, NetCostAddedInPlaceFailsInTheOrderOfTheOperatorForm) {
    // Three different texts make the order of the checks visible: operand lengths, then the lock
    // of the target, then its length.
    const char* const minusError = "size mismatch in operator- between TMathVector and TMathVector.";
    const char* const lockedError = "Cannot modify a locked property.";
    const char* const plusError = "size mismatch in operator +=";
    struct TCase {
        const char* name;
        TMathVector credit;
        TMathVector target;
        bool locked;
        // Null marks the case that must succeed.
        const char* error;
    };
    // Each of the two middle cases has two faults at once, and the expected text names the one
    // found first. With a single fault per case the order of the checks could change unnoticed.
    const TCase cases[] = {
        {"adds", {1.0, 5.0}, {1.0, 1.0}, false, nullptr},
        {"operands before lock", {1.0}, {1.0, 1.0}, true, minusError},
        {"lock before target length", {1.0, 5.0}, {1.0}, true, lockedError},
        {"target length", {1.0, 5.0}, {1.0}, false, plusError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTangibleCapexItem item(nullptr, "tangibleCapexItem");
        setSeries(item.expectedValue, {10.0, 20.0});
        setSeries(item.opportunityCost, {2.0, 0.0});
        item.creditTaxRecovery.setValue(c.credit);
        TMathVectorProperty target("target");
        // The target is filled before it is locked, because a locked property refuses setValue.
        target.setValue(c.target);
        target.setLocked(c.locked);
        if (c.error == nullptr) {
            item.addNetCostTo(target);
            // Net cost is {10 - 2 - 1, 20 - 0 - 5} = {7, 15}. Added to {1, 1}, it shows that the
            // target's earlier amounts are kept.
            EXPECT_EQ(target.getValue(), TMathVector({8.0, 16.0}));
        } else {
            EXPECT_EQ(runtimeErrorOf([&] { item.addNetCostTo(target); }), c.error);
        }
    }
    // Written into a vector of another length, the net cost takes the operands' length.
    TFixedOpexItem fixed(nullptr, "fixedOpexItem");
    setSeries(fixed.expectedValue, {10.0, 20.0});
    setSeries(fixed.opportunityCost, {2.0, 0.0});
    setSeries(fixed.creditTaxRecovery, {1.0, 5.0});
    // Three entries of 3 make leftovers visible: adding, or failing to resize, would show in the
    // comparison. This form replaces the contents, unlike addNetCostTo.
    TMathVector netCost{3.0, 3.0, 3.0};
    fixed.getNetCost(netCost);
    EXPECT_EQ(netCost, TMathVector({7.0, 15.0}));
}

// In period 0 the five amounts are distinct powers of two, 1 + 2 + 4 + 8 + 16 = 31, so a
// commitment left out or counted twice changes the sum. Period 1 has a single amount, 32, which
// shows that the periods are summed apart.
TEST(CostItems, TotalPenaltyIsTheSumOfTheFiveCommitments) {
    Brazil::TLocalContentPenalty penalty(nullptr, "localContentPenalty");
    setSeries(penalty.explorationPhase, {1.0, 0.0});
    setSeries(penalty.wellsConstruction, {2.0, 0.0});
    setSeries(penalty.productionCollectionSystem, {4.0, 0.0});
    setSeries(penalty.productionOutflowSystem, {8.0, 0.0});
    setSeries(penalty.stationaryProductionUnit, {16.0, 32.0});
    EXPECT_EQ(penalty.getTotalPenalty(), TMathVector({31.0, 32.0}));
    // A commitment shorter than the others is a size error and is not filled up with zeros.
    penalty.wellsConstruction.setValue(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { penalty.getTotalPenalty(); }), "size mismatch in operator +=");
}

// Reset: series back to their inputs (zeros of the timeline without one), usefulLife,
// the flags and depreciationMethod back to their inputs; itemName untouched.
TEST(CostItems, ResetRestoresInputsAndLeavesTheName) {
    TAnalysisTree t;
    t.setYearlyTimeline(2020, 3);
    auto* project = t.appendCashflow(t.portfolio, "projectCashflow", "X");
    auto* tangible =
        appendNew<TTangibleCapexItem>(project->getChild<TCapexAccount>(), &t.document, "tangibleCapexItem");
    // For each property the input and the value are made to differ, so that the checks after the
    // reset can tell which of the two survived.
    tangible->itemName.assignInput("FPSO");
    tangible->itemName.setValue("renamed");
    // The input is 1 and the value 2, so a reset that works must bring back 1.
    tangible->depreciationMethod.assignInput(1);
    tangible->depreciationMethod.setValue(2);
    tangible->usefulLife.assignInput(10.0);
    tangible->usefulLife.setValue(3.0);
    tangible->enableDeductionIncomeTax.assignInput(true);
    tangible->enableDeductionIncomeTax.setValue(false);
    tangible->enableDeductionPetroleumTax.setValue(true);  // no input: back to false
    setSeries(tangible->expectedValue, {1.0, 2.0, 3.0});
    // A single entry differs from the input in length as well, so the reset has to restore all
    // three periods.
    tangible->expectedValue.setValue(TMathVector{9.0});
    tangible->reset();
    // The name is the exception: it has the input "FPSO", yet reset keeps the changed value. A
    // name given after loading so survives the repeated resets of an analysis.
    EXPECT_EQ(tangible->itemName.getValue(), "renamed");
    EXPECT_EQ(tangible->depreciationMethod.getValue(), 1u);
    EXPECT_EQ(tangible->usefulLife.getValue(), 10.0);
    EXPECT_TRUE(tangible->enableDeductionIncomeTax.getValue());
    EXPECT_FALSE(tangible->enableDeductionPetroleumTax.getValue());
    EXPECT_EQ(valuesOf(tangible->expectedValue), (std::vector<double>{1.0, 2.0, 3.0}));
    // residualValue was not given an input, so it takes its length, three zeros, from the
    // timeline.
    EXPECT_EQ(valuesOf(tangible->residualValue), (std::vector<double>{0.0, 0.0, 0.0}));
}
