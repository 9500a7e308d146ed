// The item uncertainties: which series of the bound item each writes, with which model, how
// the Brent ratio and the companion rates follow, how items are bound and what fails. The
// fixture has four yearly periods with the evaluation index k = 1 (periods 2022 and 2023
// are simulated) and the Brent input 60, 70, 80, 90.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>

#include "ErrorText.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibProbabilisticAnalysis/BlockCashflowUncertainty/BlockCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/FieldCashflowUncertainty/FieldCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/ExpectedDeterministicModel.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/TriangularSimulationModel.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/AbandonmentCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/CapexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/IntangibleCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/TangibleCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/OpexAccountUncertainty/FixedOpexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/OpexAccountUncertainty/OpexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/RevenueAccountUncertainty/GasRevenueUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/RevenueAccountUncertainty/OilRevenueUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/RevenueAccountUncertainty/RevenueAccountUncertainty.h"
#include "TemporaryFile.h"
#include "UncertaintyInput.h"

using namespace KestravaTest;

namespace {

// The tests build XML input for the fixture, import it, run single scenarios and compare the
// series of the bound cashflow items with values worked out by hand. The small helpers nest an
// uncertainty under its project, field and block, and can swap the fixture's Brent model for one
// that reads paths from a file. Control follows a fixed order: the context is prepared, which
// binds each uncertainty to its item, then values are reset from the inputs, then a scenario
// writes them. The failure tests stop that order at a chosen step and compare the error's message,
// source position and failed condition.
const char* const UNCERTAINTY_SOURCE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\SubaccountUncertainty";

// Every scenario's Brent path 1.1 times the input 60, 70, 80, 90: a Brent ratio of 1.1 in
// every period.
const char* const BRENT_PATHS_TEN_PERCENT_UP = "66,77,88,99\n66,77,88,99\n66,77,88,99\n66,77,88,99\n";

// The path goes into the attribute as it stands, without XML escaping, so it must hold no quote,
// ampersand or angle bracket.
std::string brentUserModel(const std::string& path) {
    return "<brentOilPriceUserModel><simulationTextFile text=\"" + path + "\"/></brentOilPriceUserModel>";
}

// The fixture with the Brent user model of the file in place of the deterministic model.
std::string withBrentPaths(const std::string& brentPath, const std::string& uncertainties) {
    // The second argument is a list of text replacements made in the fixture: the deterministic
    // model's text goes out and the user model comes in.
    return uncertaintyInput(uncertainties, {{UNCERTAINTY_BRENT_MODEL, brentUserModel(brentPath)}});
}

// Uncertainties of the items of project P1 (under field F1 of block B1).
std::string onP1(const std::string& accounts) {
    return blockUncertainty("B1", fieldUncertainty("F1", projectUncertainty("P1", accounts)));
}

// The project uncertainty of onP1.
TProjectCashflowUncertainty& firstProjectUncertainty(const TProbabilisticImported& imported) {
    // Each front() needs a non-empty list, so the input must have at least one block, field and
    // project uncertainty, as onP1 gives. The reference points into the imported document and is
    // valid only as long as that lives.
    const TBlockCashflowUncertainty& block = *imported.settings().getBlockCashflowUncertainties().front();
    return *block.getChildrenOf<TFieldCashflowUncertainty>()
                .front()
                ->getChildrenOf<TProjectCashflowUncertainty>()
                .front();
}

}  // namespace

// Shows the two factors at work in different periods. The triangular multiplier starts after k =
// 1, so period 0 shows the Brent ratio alone: 1000 x 1.1 = 1100. Period 2 has both: with x = 2 it
// would be 500 x 2 x 1.1 = 1100, with x = 0.5 it would be 275.
TEST(ItemUncertainties, TriangularCapexMultipliesAfterTheIndexThenFollowsTheBrentRatioEverywhere) {
    // P1-INT is 1000, 0, 500, 0. In scenario i its own level p_i gives the multiplier x_i after
    // k; the Brent ratio 1.1 applies to every period: (1100, 0, 550 x_i, 0).
    const TTemporaryFile brent("item-brent-capex.csv", BRENT_PATHS_TEN_PERCENT_UP);
    const TUncertaintyTree tree(withBrentPaths(
        brent.path(), onP1(capex(element("intangibleCapexUncertainty", "P1-INT", triangular(0.5, 1.0, 2.0))))));
    // This uncertainty has probability levels of its own, one for each scenario, unlike the gas
    // test below, which has to read them from the field.
    const auto& uncertainty = *firstProjectUncertainty(tree.imported)
                                   .getCapexAccountUncertainty()
                                   .getChildrenOf<TIntangibleCapexUncertainty>()
                                   .front();
    // An assertion that ends the test, because the loop indexes the levels up to 3 and would read
    // past a shorter vector.
    ASSERT_EQ(uncertainty.getProbabilityLevels().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The same tree runs all four scenarios in turn. The expected values carry no factor from
        // the scenario before, so each run has to start again from the inputs.
        tree.simulate(i);
        const double x = triangularQuantile(0.5, 1.0, 2.0, uncertainty.getProbabilityLevels()[i]);
        const TMathVector& value = tree.item<TIntangibleCapexItem>("P1", "P1-INT").expectedValue.getValue();
        EXPECT_NEAR(value[0], 1100.0, 1e-12 * 1100.0);
        // Zero times any finite factor is exactly zero, so no tolerance is needed here.
        EXPECT_EQ(value[1], 0.0);
        // As x is at most 2, the value is at most 1100, and the absolute tolerance of period 0
        // serves here too.
        EXPECT_NEAR(value[2], 500.0 * x * 1.1, 1e-12 * 1100.0);
        EXPECT_EQ(value[3], 0.0);
        // The input must be the same after every scenario. If a run wrote to it, the next one
        // would scale figures that were already scaled.
        EXPECT_EQ(tree.item<TIntangibleCapexItem>("P1", "P1-INT").expectedValue.getInput(),
                  TMathVector({1000.0, 0.0, 500.0, 0.0}));
    }
}

TEST(ItemUncertainties, ExpectedModelLeavesTheItemEvenWhenTheBrentPriceMoves) {
    const TTemporaryFile brent("item-brent-expected.csv", BRENT_PATHS_TEN_PERCENT_UP);
    const TUncertaintyTree tree(
        withBrentPaths(brent.path(), onP1(capex(element("intangibleCapexUncertainty", "P1-INT", EXPECTED_MODEL)) +
                                          opex(element("fixedOpexUncertainty", "P1-FIX", EXPECTED_MODEL)))));
    tree.simulate(2);
    EXPECT_EQ(tree.item<TIntangibleCapexItem>("P1", "P1-INT").expectedValue.getValue(),
              TMathVector({1000.0, 0.0, 500.0, 0.0}));
    EXPECT_EQ(tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue(),
              TMathVector({100.0, 100.0, 100.0, 100.0}));
}

TEST(ItemUncertainties, ZeroBrentInputGivesARatioOfOne) {
    // Brent input 60, 70, 0, 90 against the paths 66, 77, 88, 99: 88 / 0 is not finite, so
    // period 2 moves by the model only. Limits 2, 2, 2: x = 2.
    const TTemporaryFile brent("item-brent-zero.csv", BRENT_PATHS_TEN_PERCENT_UP);
    const TUncertaintyTree tree(withBrentPaths(
        brent.path(), onP1(capex(element("intangibleCapexUncertainty", "P1-INT", triangular(2.0, 2.0, 2.0))))));
    // The zero is set in the context after the import and before the simulation, which computes
    // the ratio from it. Periods 0, 1 and 3 keep their ratio of 1.1.
    tree.imported.context().brentOilPrice.setInput(TMathVector({60.0, 70.0, 0.0, 90.0}));
    tree.simulate(0);
    const TMathVector& value = tree.item<TIntangibleCapexItem>("P1", "P1-INT").expectedValue.getValue();
    // The ratio 66 / 60 is rounded in floating point, hence the tolerance. Period 2 has only the
    // exact factors 2 and 1 and can be compared for equality.
    EXPECT_NEAR(value[0], 1100.0, 1e-12 * 1100.0);
    EXPECT_EQ(value[2], 1000.0);  // 500 x 2 x 1
}

// A user table has one row for each scenario and one column for each period. Unlike a multiplier
// it also takes effect up to k, so the item's own 100 in each period has no influence: scenario 2
// gives 1.1, 2.2, 3.3, 4.4.
TEST(ItemUncertainties, UserTableReplacesTheExpectedValueThenAppliesTheBrentRatio) {
    const TTemporaryFile brent("item-brent-table.csv", BRENT_PATHS_TEN_PERCENT_UP);
    const TTemporaryFile table("item-fixed-opex.csv", "10,20,30,40\n50,60,70,80\n1,2,3,4\n5,6,7,8\n");
    const TUncertaintyTree tree(
        withBrentPaths(brent.path(), onP1(opex(element("fixedOpexUncertainty", "P1-FIX", userTable(table.path()))))));
    // The same figures as in the file above; the two must be changed together.
    const double rows[4][4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        tree.simulate(i);
        const TMathVector& value = tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue();
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_NEAR(value[t], rows[i][t] * 1.1, 1e-12 * rows[i][t]);  // the row in every period, times 1.1
        }
    }
}

// The companions have no table of their own. Each is multiplied, period by period, by the new oil
// rate over the old one: in period 0 that is 40 / 20 = 2, so condensate goes from 4 to 8 and
// losses from 2 to 4; in period 3 it is 10 / 20 = 0.5, giving 2 and 1.
TEST(ItemUncertainties, UserTableOilRateCarriesItsCompanionsByTheSameRatio) {
    // P2-OIL: producedOilRate 20, 20, 0, 20 with condensate 4 and losses 2. The row 40, 20,
    // 30, 10 changes the rate by 2, 1, 30 / 0 (not finite: 1), 0.5.
    const TTemporaryFile table("item-oil.csv", "40,20,30,10\n40,20,30,10\n40,20,30,10\n40,20,30,10\n");
    const TUncertaintyTree tree(uncertaintyInput(blockUncertainty(
        "B1", fieldUncertainty("F1", projectUncertainty("P2", revenue(element("oilRevenueUncertainty", "P2-OIL",
                                                                              userTable(table.path()))))))));
    // The four rows of the table are equal, so the expected values would be the same for another
    // scenario.
    tree.simulate(1);
    const TOilRevenueItem& oil = tree.item<TOilRevenueItem>("P2", "P2-OIL");
    EXPECT_EQ(oil.producedOilRate.getValue(), TMathVector({40.0, 20.0, 30.0, 10.0}));
    // In period 2 the old rate is 0, so the companions keep their 4 and 2 although the oil rate
    // itself becomes 30.
    EXPECT_EQ(oil.condensateGasRate.getValue(), TMathVector({8.0, 4.0, 4.0, 2.0}));
    EXPECT_EQ(oil.operatingLossOilRate.getValue(), TMathVector({4.0, 2.0, 2.0, 1.0}));
    // Inputs are never written: the next reset restores the item.
    EXPECT_EQ(oil.producedOilRate.getInput(), TMathVector({20.0, 20.0, 0.0, 20.0}));
    tree.imported.analysis()->reset();
    EXPECT_EQ(oil.condensateGasRate.getValue(), TMathVector({4.0, 4.0, 4.0, 4.0}));
}

TEST(ItemUncertainties, TriangularGasMultipliesFiveRatesAndLeavesThree) {
    // P1-GAS: the produced, injected, operating-loss, transformed and lift rates follow the
    // multiplier x of the field's level after k; the imported, consumed and burned rates do not.
    const TUncertaintyTree tree(
        uncertaintyInput(onP1(revenue(element("gasRevenueUncertainty", "P1-GAS", triangular(0.8, 1.0, 1.2))))));
    // Revenue uncertainties are handed their probability level by the caller, so the level to
    // check against is the field's and not one held by the gas uncertainty.
    const auto& field = *tree.imported.settings()
                             .getBlockCashflowUncertainties()
                             .front()
                             ->getChildrenOf<TFieldCashflowUncertainty>()
                             .front();
    tree.simulate(3);
    const double x = triangularQuantile(0.8, 1.0, 1.2, field.getProbabilityLevels()[3]);
    const TGasRevenueItem& gas = tree.item<TGasRevenueItem>("P1", "P1-GAS");
    // The rates are held by reference, so the loop reads the simulated series of the item in the
    // tree and not copies.
    const struct {
        const TMathVectorProperty& rate;
        double multiplier;
    } cases[] = {
        {gas.producedGasRate, x},    {gas.injectedGasRate, x}, {gas.operatingLossGasRate, x},
        {gas.transformedGasRate, x}, {gas.liftGasRate, x},     {gas.importedGasRate, 1.0},
        {gas.consumedGasRate, 1.0},  {gas.BurnedGasRate, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate.getName());
        const TMathVector& input = c.rate.getInput();  // the import's unit, constant over the periods
        // Period 1 is the evaluation index itself. The multiplier starts one period later, so even
        // the five rates that follow it are unchanged here.
        EXPECT_EQ(c.rate.getValue()[1], input[1]);
        EXPECT_NEAR(c.rate.getValue()[2], input[2] * c.multiplier, 1e-12 * input[2]);
        EXPECT_NEAR(c.rate.getValue()[3], input[3] * c.multiplier, 1e-12 * input[3]);
    }
}

TEST(ItemUncertainties, TwoUncertaintiesOnOneItemCompoundOrDiscard) {
    // In child order: two multipliers compound (2 x 3); a replacement after a multiplier
    // discards it; a multiplier after a replacement scales the row.
    const TTemporaryFile table("item-twice.csv", "1,2,3,4\n1,2,3,4\n1,2,3,4\n1,2,3,4\n");
    // With three equal limits the triangular model gives that value at every probability level,
    // which makes the results exact and independent of the scenario drawn.
    const std::string two = element("fixedOpexUncertainty", "P1-FIX", triangular(2.0, 2.0, 2.0));
    const std::string three = element("fixedOpexUncertainty", "P1-FIX", triangular(3.0, 3.0, 3.0));
    const std::string row = element("fixedOpexUncertainty", "P1-FIX", userTable(table.path()));
    // The fixture's 100 becomes 100 x 2 x 3 = 600 after k. A row placed last overwrites the 200 of
    // the multiplier before it. A row placed first is scaled after k only, so 3 and 4 become 9 and
    // 12 while 1 and 2 stay.
    const struct {
        const char* description;
        std::string items;
        TMathVector value;
    } cases[] = {
        {"two multipliers", two + three, {100.0, 100.0, 600.0, 600.0}},
        {"multiplier, then replacement", two + row, {1.0, 2.0, 3.0, 4.0}},
        {"replacement, then multiplier", row + three, {1.0, 2.0, 9.0, 12.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // A new tree for each case, since the order of the child elements in the input is what is
        // being tested.
        const TUncertaintyTree tree(uncertaintyInput(onP1(opex(c.items))));
        tree.simulate(0);
        EXPECT_EQ(tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue(), c.value);
    }
}

TEST(ItemUncertainties, FirstItemOfTheClassWithTheNodeIdIsBound) {
    // A second fixed opex item named P1-FIX placed before the fixture's own.
    const std::string fixed = "<fixedOpexItem nodeId=\"P1-FIX\">";
    // The replacement text ends with the opening tag it replaced, so the fixture's own item stays
    // whole and moves to second place among the fixed opex items.
    const TUncertaintyTree tree(
        uncertaintyInput(onP1(opex(element("fixedOpexUncertainty", "P1-FIX", triangular(2.0, 2.0, 2.0)))),
                         {{fixed,
                           "<fixedOpexItem nodeId=\"P1-FIX\"><expectedValue><data date=\"2020-01-01\" "
                           "value=\"7\"/></expectedValue></fixedOpexItem>" +
                               fixed}}));
    const auto& opexUncertainty = firstProjectUncertainty(tree.imported).getOpexAccountUncertainty();
    const TAccountElement& account = *opexUncertainty.getAccountElement();
    EXPECT_EQ(opexUncertainty.getChildrenOf<TFixedOpexUncertainty>().front()->getSubaccountElement(),
              account.getItemsOf<TFixedOpexItem>().front());
    // The multiplier of 2 must miss the second item. Had that one been bound, its last two periods
    // would read 200.
    tree.simulate(0);
    EXPECT_EQ(account.getItemsOf<TFixedOpexItem>()[1]->expectedValue.getValue(),
              TMathVector({100.0, 100.0, 100.0, 100.0}));
}

// Besides an unknown id and the id of another class, the list shows that the comparison is case
// sensitive (p1-fix) and that an id with the prefix of another project is not found from P1.
TEST(ItemUncertainties, BindingNeedsAnItemOfTheClassWithTheNodeId) {
    // No item of the class with that nodeId, also when an item of another class has it.
    for (const char* id : {"P1-VAR", "P1-NONE", "p1-fix", "P2-FIX"}) {
        SCOPED_TRACE(id);
        // The import is outside the checked call: a wrong nodeId passes the import and fails only
        // when the context is prepared.
        const TProbabilisticImported imported(
            uncertaintyInput(onP1(opex(element("fixedOpexUncertainty", id, triangular(1.0, 1.0, 1.0))))));
        expectError(exceptionOf([&] { imported.prepareContext(); }),
                    "TSubaccountUncertainty::getSubaccountElementPointer: pointer with null memory address",
                    UNCERTAINTY_SOURCE, 113, "");
    }
}

// Binding goes from the uncertainty to its parent account uncertainty and from there to the
// account that holds the items. The two halves break one link each: first the parent is no account
// uncertainty, then it is one but has no account.
TEST(ItemUncertainties, ItemBindingNeedsABoundAccountUncertaintyAsParent) {
    TProbabilisticImported imported(uncertaintyInput(""));
    auto* pStray = new TFixedOpexUncertainty(&imported.document, "fixedOpexUncertainty");
    imported.settings().appendChild(pStray);
    expectError(exceptionOf([&] { pStray->getSubaccountElementPointer<TFixedOpexItem>(); }),
                "TSubaccountUncertainty::getSubaccountElementPointer: pAccountUncertainty, pointer with null "
                "memory address",
                UNCERTAINTY_SOURCE, 93, "pAccountUncertainty == nullptr");
    // A project uncertainty built by hand already has its account uncertainties, but the context
    // is never prepared here, so the opex one has no account element yet.
    auto* pProject = new TProjectCashflowUncertainty(&imported.document, "projectCashflowUncertainty");
    imported.settings().appendChild(pProject);
    auto* pItem = new TFixedOpexUncertainty(&imported.document, "fixedOpexUncertainty");
    pProject->getOpexAccountUncertainty().appendChild(pItem);
    expectError(exceptionOf([&] { pItem->getSubaccountElementPointer<TFixedOpexItem>(); }),
                "TSubaccountUncertainty::getSubaccountElementPointer: pAccountElement, pointer with null memory "
                "address",
                UNCERTAINTY_SOURCE, 97, "pAccountElement == nullptr");
}

TEST(ItemUncertainties, ModelIsTheFirstModelChildWhereverItStands) {
    // Built by hand: a child that is no model, the triangular model (2, 2, 2), then an
    // expected model, which is ignored.
    TProbabilisticImported imported(uncertaintyInput(onP1(opex(""))));
    auto* pItem = new TFixedOpexUncertainty(&imported.document, "fixedOpexUncertainty");
    // The nodeId must be set before prepareContext, which uses it to look up the item.
    pItem->nodeId.assignInput("P1-FIX");
    pItem->appendChild(new TFrameworkElement(&imported.document, "note"));
    auto* pTriangular = new TTriangularSimulationModel(&imported.document, "triangularSimulationModel");
    pTriangular->lowerLimit.assignInput(2.0);
    pTriangular->mostLikely.assignInput(2.0);
    pTriangular->upperLimit.assignInput(2.0);
    pItem->appendChild(pTriangular);
    pItem->appendChild(new TExpectedDeterministicModel(&imported.document, "expectedDeterministicModel"));
    firstProjectUncertainty(imported).getOpexAccountUncertainty().appendChild(pItem);
    // Binding comes first, then the reset that copies inputs to values, then the scenario that
    // changes them.
    imported.prepareContext();
    imported.analysis()->reset();
    imported.settings().simulateScenario(0);
    // 200 after k shows that the triangular model was used: the child before it was passed over,
    // and the expected model after it would have left 100 in every period.
    EXPECT_EQ(pItem->getSubaccountElement()->expectedValue.getValue(), TMathVector({100.0, 100.0, 200.0, 200.0}));
}

namespace {

// A model class that no item uncertainty treats.
class TOtherModel : public TStochasticSimulationModel {
public:
    using TStochasticSimulationModel::TStochasticSimulationModel;
    void reset() override {}
    void update() override {}
    // A usable result, four values of 2 for the four periods, so the refusal has to come from the
    // model's class and not from its output.
    TMathVector getStochasticSimulation(std::size_t, double) override { return TMathVector(4, 2.0); }
};

// What differs between the uncertainty classes in their errors. The class name starts both
// messages, and the source is the path below the project uncertainty folder. The two positions are
// plain integers side by side, missing model first, so a swap in an initialiser would still
// compile.
struct TSimulationFailure {
    std::string className;
    int noModelLine;
    int untreatedLine;
    std::string source;
};

// An uncertainty of class T on the item of that nodeId of P1, without a model (its update
// binds the item, then fails on the model), then with a model of another class.
template <class T>
void expectSimulationFailures(const std::string& itemId, const TSimulationFailure& failure) {
    SCOPED_TRACE(failure.className);
    const std::string source = "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\" + failure.source;
    TUncertaintyTree tree(uncertaintyInput(onP1("")));
    const TProjectCashflowUncertainty& project = firstProjectUncertainty(tree.imported);
    TAccountUncertainty* pAccount = nullptr;
    // The account must be the one that holds items of class T, or update could not bind the
    // nodeId. The last branch takes every class not named before it, so a class of another account
    // needs its own condition.
    if constexpr (std::is_same<T, TOilRevenueUncertainty>::value || std::is_same<T, TGasRevenueUncertainty>::value) {
        pAccount = &project.getRevenueAccountUncertainty();
    } else if constexpr (std::is_same<T, TFixedOpexUncertainty>::value) {
        pAccount = &project.getOpexAccountUncertainty();
    } else {
        pAccount = &project.getCapexAccountUncertainty();
    }
    auto* pBare = new T(&tree.imported.document, getDefaultTag<T>());
    pBare->nodeId.assignInput(itemId);
    pAccount->appendChild(pBare);
    expectError(exceptionOf([&] { pBare->reset(); }),
                "TSubaccountUncertainty::restartStochasticSimulationModel: pStochasticSimulationModel, pointer "
                "with null memory address",
                UNCERTAINTY_SOURCE, 33, "pStochasticSimulationModel == nullptr");
    // Although this call fails, it has already bound the item. That lets the simulation of pBare
    // further down get past the check for an unbound item and reach the missing model.
    expectError(exceptionOf([&] { pBare->update(); }),
                "TSubaccountUncertainty::updateStochasticSimulationModel: pStochasticSimulationModel, pointer with "
                "null memory address",
                UNCERTAINTY_SOURCE, 46, "pStochasticSimulationModel == nullptr");
    auto* pOther = new T(&tree.imported.document, getDefaultTag<T>());
    pOther->nodeId.assignInput(itemId);
    pOther->appendChild(new TOtherModel(&tree.imported.document, "otherModel"));
    pAccount->appendChild(pOther);
    // Neither call is wrapped, so both must succeed: reset and update work with any simulation
    // model, and only the simulation looks at its actual class.
    pOther->reset();
    pOther->update();
    const auto simulate = [](T& uncertainty) {
        // Revenue classes take the probability level as a second argument, the others only the
        // scenario. The test must be made at compile time, so that the call with the wrong number
        // of arguments is discarded for T instead of compiled.
        if constexpr (std::is_same<T, TOilRevenueUncertainty>::value ||
                      std::is_same<T, TGasRevenueUncertainty>::value) {
            uncertainty.simulateUncertainty(0, 0.5);
        } else {
            uncertainty.simulateUncertainty(0);
        }
    };
    expectError(exceptionOf([&] { simulate(*pBare); }), failure.className + "::simulateUncertainty: nullptr pointer",
                source, failure.noModelLine, "pStochasticSimulationModel == nullptr");
    expectError(exceptionOf([&] { simulate(*pOther); }),
                failure.className + "::simulateUncertainty: untreated uncertainty", source, failure.untreatedLine, "");
}

}  // namespace

// Each id must name a P1 item of the class given as template argument, because the model errors
// are reached only after the item has been bound.
TEST(ItemUncertainties, MissingOrUntreatedModelsFailWithTheClassMessages) {
    expectSimulationFailures<TIntangibleCapexUncertainty>(
        "P1-INT", {"TIntangibleCapexUncertainty", 66, 94, "CapexAccountUncertainty\\IntangibleCapexUncertainty"});
    expectSimulationFailures<TTangibleCapexUncertainty>(
        "P1-TAN", {"TTangibleCapexUncertainty", 66, 93, "CapexAccountUncertainty\\TangibleCapexUncertainty"});
    expectSimulationFailures<TAbandonmentCapexUncertainty>(
        "P1-ABA", {"TAbandonmentCapexUncertainty", 66, 93, "CapexAccountUncertainty\\AbandonmentCapexUncertainty"});
    expectSimulationFailures<TFixedOpexUncertainty>(
        "P1-FIX", {"TFixedOpexUncertainty", 66, 94, "OpexAccountUncertainty\\FixedOpexUncertainty"});
    expectSimulationFailures<TOilRevenueUncertainty>(
        "P1-OIL", {"TOilRevenueUncertainty", 62, 95, "RevenueAccountUncertainty\\OilRevenueUncertainty"});
    expectSimulationFailures<TGasRevenueUncertainty>(
        "P1-GAS", {"TGasRevenueUncertainty", 63, 112, "RevenueAccountUncertainty\\GasRevenueUncertainty"});
}

TEST(ItemUncertainties, LockedSeriesAreRefused) {
    const TUncertaintyTree tree(
        uncertaintyInput(onP1(capex(element("tangibleCapexUncertainty", "P1-TAN", triangular(2.0, 2.0, 2.0))) +
                              revenue(element("oilRevenueUncertainty", "P1-OIL", triangular(2.0, 2.0, 2.0))))));
    // Reset and simulation are separate calls here so that the lock can be set between them.
    tree.imported.analysis()->reset();
    TOilRevenueItem& oil = tree.item<TOilRevenueItem>("P1", "P1-OIL");
    oil.condensateGasRate.setLocked(true);
    EXPECT_EQ(errorText<std::runtime_error>([&] { tree.imported.settings().simulateScenario(0); }),
              "Cannot modify a locked property.");
    // The failure comes halfway through the item: what was written before the locked series stays
    // written, and nothing is rolled back.
    EXPECT_EQ(oil.producedOilRate.getValue()[2], 20.0);  // the main rate was written first
    // The oil item still holds the partial result, so it is unlocked and reset before the second
    // case. With no lock left on it, the next error can only come from the tangible capex series.
    oil.condensateGasRate.setLocked(false);
    tree.imported.analysis()->reset();
    tree.item<TTangibleCapexItem>("P1", "P1-TAN").expectedValue.setLocked(true);
    EXPECT_EQ(errorText<std::runtime_error>([&] { tree.imported.settings().simulateScenario(0); }),
              "Cannot modify a locked property.");
}

// Neither prepareContext nor update has run, so the uncertainty has its nodeId and model but no
// bound item. The check applies even with the expected model, which would not change the item at
// all.
TEST(ItemUncertainties, SimulationBeforeAnyUpdateIsALogicError) {
    TProbabilisticImported imported(
        uncertaintyInput(onP1(opex(element("fixedOpexUncertainty", "P1-FIX", EXPECTED_MODEL)))));
    TFixedOpexUncertainty& item =
        *firstProjectUncertainty(imported).getOpexAccountUncertainty().getChildrenOf<TFixedOpexUncertainty>().front();
    expectError(exceptionOf([&] { item.simulateUncertainty(0); }), "internal system logic error", UNCERTAINTY_SOURCE,
                128, "m_pSubaccountElement == nullptr");
}
