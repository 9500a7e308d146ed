// The block, field, project and account uncertainties: binding by nodeId, the permutations
// drawn at the context's reset and their order, the levels a block and a field share with
// the revenue uncertainties below them, the simulation order and the factors that move the
// fraction rates and the variable opex. The fixture: block B1 with the exploration project
// E1 and field F1 (projects P1, P2), block B2 with field F2 (project P3); four yearly
// periods, evaluation index k = 1 (2022 and 2023 simulated), Brent input 60, 70, 80, 90,
// four scenarios from the seed 5489, levels in units of 1/6.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ErrorText.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibProbabilisticAnalysis/BlockCashflowUncertainty/BlockCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/FieldCashflowUncertainty/FieldCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/AbandonmentCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/CapexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/IntangibleCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/TangibleCapexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/OpexAccountUncertainty/FixedOpexUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/OpexAccountUncertainty/OpexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/RevenueAccountUncertainty/RevenueAccountUncertainty.h"
#include "TemporaryFile.h"
#include "UncertaintyInput.h"

using namespace KestravaTest;

namespace {

const char* const CASHFLOW_SOURCE = "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\CashflowUncertainty";
const char* const WRONG_TYPE = "TCashflowUncertainty::updateCashflowElementPointer: m_pCashflowElement wrong type";

// Four scenario lines of one row.
std::string fourTimes(const std::string& line) { return line + "\n" + line + "\n" + line + "\n" + line + "\n"; }

std::string withBrentPaths(const std::string& path, const std::string& uncertainties, std::vector<TEdit> edits = {}) {
    edits.insert(edits.begin(), {UNCERTAINTY_BRENT_MODEL, "<brentOilPriceUserModel><simulationTextFile text=\"" + path +
                                                              "\"/></brentOilPriceUserModel>"});
    return uncertaintyInput(uncertainties, edits);
}

std::string item(const std::string& tag, const std::string& id, const std::string& model) {
    return element(tag, id, model);
}

const TBlockCashflowUncertainty& block(const TUncertaintyTree& tree, std::size_t k) {
    return *tree.imported.settings().getBlockCashflowUncertainties().at(k);
}
const TFieldCashflowUncertainty& field(const TBlockCashflowUncertainty& block) {
    return *block.getChildrenOf<TFieldCashflowUncertainty>().front();
}
template <class TParent>
const TProjectCashflowUncertainty& project(const TParent& parent, std::size_t k) {
    return *parent.template getChildrenOf<TProjectCashflowUncertainty>().at(k);
}
template <class T>
const std::vector<double>& levelsOf(const TAccountUncertainty& account, std::size_t k = 0) {
    return account.getChildrenOf<T>().at(k)->getProbabilityLevels();
}

}  // namespace

TEST(CashflowUncertainties, WorkedExampleOfACapexAndAnOilUncertaintySharingTheBlockDraws) {
    // Block B1, project E1 directly under it: oil E1-OIL triangular (0.8, 1.0, 1.2) at the
    // block's levels, capex E1-INT triangular (0.5, 1.0, 2.0) at its own. The engine from
    // 5489 (ProbabilisticContextTest): the block's permutation first, 4 = trunc(4 u) of
    // u1..u4 = 0.135, 0.835, 0.969, 0.221 -> j = 0, 3, 3, 0: (3 4 2 1)/6; then the capex
    // one from u5..u8 = 0.308, 0.547, 0.188, 0.993 -> j = 1, 2, 0, 3: (1 3 2 4)/6.
    //   oil, mode level 0.5:   p <= 0.5: 0.8 + sqrt(0.08 p), else 1.2 - sqrt(0.08 (1 - p))
    //   capex, mode level 1/3: p <= 1/3: 0.5 + sqrt(0.75 p), else 2 - sqrt(1.5 (1 - p))
    const TUncertaintyTree tree(uncertaintyInput(blockUncertainty(
        "B1",
        projectUncertainty("E1", revenue(item("oilRevenueUncertainty", "E1-OIL", triangular(0.8, 1.0, 1.2))) +
                                     capex(item("intangibleCapexUncertainty", "E1-INT", triangular(0.5, 1.0, 2.0)))))));
    EXPECT_EQ(block(tree, 0).getProbabilityLevels(), std::vector<double>({3.0 / 6, 4.0 / 6, 2.0 / 6, 1.0 / 6}));
    EXPECT_EQ(levelsOf<TIntangibleCapexUncertainty>(project(block(tree, 0), 0).getCapexAccountUncertainty()),
              std::vector<double>({1.0 / 6, 3.0 / 6, 2.0 / 6, 4.0 / 6}));
    const struct {
        double oil;    // x at the block's level
        double capex;  // x at the capex's level
    } scenarios[] = {
        {1.0, 0.5 + std::sqrt(0.125)},                         // 3/6: 1.0;      1/6: 0.853553
        {1.2 - std::sqrt(0.08 / 3.0), 2.0 - std::sqrt(0.75)},  // 4/6: 1.036701; 3/6: 1.133975
        {0.8 + std::sqrt(0.08 / 3.0), 1.0},                    // 2/6: 0.963299; 2/6: 1.0
        {0.8 + std::sqrt(0.08 / 6.0), 2.0 - std::sqrt(0.5)},   // 1/6: 0.915470; 4/6: 1.292893
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        tree.simulate(i);
        const double x = scenarios[i].oil;
        const double c = scenarios[i].capex;
        const TMathVector oil = tree.item<TOilRevenueItem>("E1", "E1-OIL").producedOilRate.getValue();
        const TMathVector capexValue = tree.item<TIntangibleCapexItem>("E1", "E1-INT").expectedValue.getValue();
        const TMathVector variable = tree.item<TVariableOpexItem>("E1", "E1-VAR").expectedValue.getValue();
        // Rate 5, capex 300, 0, 300, 0, variable opex 8 (it follows the oil ratio x after k).
        const double expected[3][4] = {{5, 5, 5 * x, 5 * x}, {300, 0, 300 * c, 0}, {8, 8, 8 * x, 8 * x}};
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_NEAR(oil[t], expected[0][t], 1e-12 * 5);
            EXPECT_NEAR(capexValue[t], expected[1][t], 1e-12 * 300);
            EXPECT_NEAR(variable[t], expected[2][t], 1e-12 * 8);
        }
        EXPECT_EQ(tree.item<TFixedOpexItem>("E1", "E1-FIX").expectedValue.getValue(),
                  TMathVector({20.0, 20.0, 20.0, 20.0}));
    }
}

TEST(CashflowUncertainties, DrawOrderAcrossTwoBlocksWithFieldsAndProjects) {
    // Block B1 holds [field F1 [P1, P2], project E1]; P1 lists its capex abandonment,
    // intangible, tangible. Reset: each block's permutation, its projects (capex one pass per
    // class, then fixed opex), then its fields (the field's permutation, then its projects).
    const std::string tri = triangular(0.9, 1.0, 1.1);
    const TUncertaintyTree tree(uncertaintyInput(
        blockUncertainty(
            "B1",
            fieldUncertainty(
                "F1", projectUncertainty("P1", capex(item("abandonmentCapexUncertainty", "P1-ABA", tri) +
                                                     item("intangibleCapexUncertainty", "P1-INT", tri) +
                                                     item("tangibleCapexUncertainty", "P1-TAN", tri)) +
                                                   opex(item("fixedOpexUncertainty", "P1-FIX", tri))) +
                          projectUncertainty("P2", opex(item("fixedOpexUncertainty", "P2-FIX", EXPECTED_MODEL)))) +
                projectUncertainty("E1", capex(item("intangibleCapexUncertainty", "E1-INT", tri)) +
                                             opex(item("fixedOpexUncertainty", "E1-FIX", tri)))) +
        blockUncertainty(
            "B2",
            fieldUncertainty("F2", projectUncertainty("P3", capex(item("intangibleCapexUncertainty", "P3-INT", tri)) +
                                                                opex(item("fixedOpexUncertainty", "P3-FIX", tri)))))));
    const TBlockCashflowUncertainty& b1 = block(tree, 0);
    const TBlockCashflowUncertainty& b2 = block(tree, 1);
    const TProjectCashflowUncertainty& p1 = project(field(b1), 0);
    const TProjectCashflowUncertainty& p2 = project(field(b1), 1);
    const TProjectCashflowUncertainty& e1 = project(b1, 0);
    const TProjectCashflowUncertainty& p3 = project(field(b2), 0);
    const struct {
        const char* element;
        const std::vector<double>& levels;
    } draws[] = {
        {"B1", b1.getProbabilityLevels()},
        {"E1-INT", levelsOf<TIntangibleCapexUncertainty>(e1.getCapexAccountUncertainty())},
        {"E1-FIX", levelsOf<TFixedOpexUncertainty>(e1.getOpexAccountUncertainty())},
        {"F1", field(b1).getProbabilityLevels()},
        {"P1-INT", levelsOf<TIntangibleCapexUncertainty>(p1.getCapexAccountUncertainty())},
        {"P1-TAN", levelsOf<TTangibleCapexUncertainty>(p1.getCapexAccountUncertainty())},
        {"P1-ABA", levelsOf<TAbandonmentCapexUncertainty>(p1.getCapexAccountUncertainty())},
        {"P1-FIX", levelsOf<TFixedOpexUncertainty>(p1.getOpexAccountUncertainty())},
        {"P2-FIX", levelsOf<TFixedOpexUncertainty>(p2.getOpexAccountUncertainty())},  // drawn whatever its model
        {"B2", b2.getProbabilityLevels()},
        {"F2", field(b2).getProbabilityLevels()},
        {"P3-INT", levelsOf<TIntangibleCapexUncertainty>(p3.getCapexAccountUncertainty())},
        {"P3-FIX", levelsOf<TFixedOpexUncertainty>(p3.getOpexAccountUncertainty())},
    };
    TReferenceDraws reference;
    for (const auto& draw : draws) {
        SCOPED_TRACE(draw.element);
        EXPECT_EQ(draw.levels, reference.nextPermutation(4));
    }
    // Nothing else drew: the engine continues where the reference does.
    EXPECT_EQ(tree.imported.context().getShuffledProbabilityLevels(), reference.nextPermutation(4));
}

TEST(CashflowUncertainties, RevenueUncertaintiesShareTheLevelOfTheirBlockOrField) {
    // E1 (directly under B1) at B1's levels, P1 and P2 at F1's, P3 at F2's. Oil rates: E1 5,
    // P1 10, P2 20 (0 in 2022), P3 15; the multiplier x(p) = triangular (0.8, 1.0, 1.2).
    const std::string tri = triangular(0.8, 1.0, 1.2);
    const TUncertaintyTree tree(uncertaintyInput(
        blockUncertainty(
            "B1", projectUncertainty("E1", revenue(item("oilRevenueUncertainty", "E1-OIL", tri))) +
                      fieldUncertainty(
                          "F1", projectUncertainty("P1", revenue(item("oilRevenueUncertainty", "P1-OIL", tri))) +
                                    projectUncertainty("P2", revenue(item("oilRevenueUncertainty", "P2-OIL", tri))))) +
        blockUncertainty("B2", fieldUncertainty("F2", projectUncertainty("P3", revenue(item("oilRevenueUncertainty",
                                                                                            "P3-OIL", tri)))))));
    const auto x = [](double p) { return triangularQuantile(0.8, 1.0, 1.2, p); };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        tree.simulate(i);
        const double b1 = block(tree, 0).getProbabilityLevels()[i];
        const double f1 = field(block(tree, 0)).getProbabilityLevels()[i];
        const double f2 = field(block(tree, 1)).getProbabilityLevels()[i];
        EXPECT_NEAR(tree.item<TOilRevenueItem>("E1", "E1-OIL").producedOilRate.getValue()[2], 5 * x(b1), 1e-12);
        EXPECT_NEAR(tree.item<TOilRevenueItem>("P1", "P1-OIL").producedOilRate.getValue()[2], 10 * x(f1), 1e-12);
        EXPECT_NEAR(tree.item<TOilRevenueItem>("P2", "P2-OIL").producedOilRate.getValue()[3], 20 * x(f1), 1e-12);
        EXPECT_NEAR(tree.item<TOilRevenueItem>("P3", "P3-OIL").producedOilRate.getValue()[3], 15 * x(f2), 1e-12);
    }
    // The draws of the three are independent permutations.
    EXPECT_NE(block(tree, 0).getProbabilityLevels(), field(block(tree, 0)).getProbabilityLevels());
}

TEST(CashflowUncertainties, ProjectsAndFieldsAreResetOnePassPerClassButSimulatedInChildOrder) {
    // Block B1 holds [field F1 [P1: P1-FIX from a table], project P1: P1-FIX x 3], the
    // second found at depth below the block. Reset: the block-level project's fixed opex
    // draws before the field. Scenario: the field's replacement first, then the multiplier:
    // 3 x row after k (the other order would leave the row).
    const TTemporaryFile table("child-order.csv", fourTimes("1,2,3,4"));
    const TUncertaintyTree tree(uncertaintyInput(blockUncertainty(
        "B1", fieldUncertainty("F1", projectUncertainty(
                                         "P1", opex(item("fixedOpexUncertainty", "P1-FIX", userTable(table.path()))))) +
                  projectUncertainty("P1", opex(item("fixedOpexUncertainty", "P1-FIX", triangular(3.0, 3.0, 3.0)))))));
    TReferenceDraws reference;
    const TBlockCashflowUncertainty& b1 = block(tree, 0);
    EXPECT_EQ(b1.getProbabilityLevels(), reference.nextPermutation(4));
    EXPECT_EQ(levelsOf<TFixedOpexUncertainty>(project(b1, 0).getOpexAccountUncertainty()),
              reference.nextPermutation(4));
    EXPECT_EQ(field(b1).getProbabilityLevels(), reference.nextPermutation(4));
    tree.simulate(0);
    EXPECT_EQ(tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue(), TMathVector({1.0, 2.0, 9.0, 12.0}));
}

TEST(CashflowUncertainties, VariableOpexFollowsTheOilFactorAndFractionRatesTheGasFactor) {
    // Brent paths 1.1 times the input. P1's oil rate 10 becomes 20 in every period (the
    // companions 2 and 1 double with it), its gas rates double after k (triangular 2, 2, 2).
    // Factors after k: oil 2 x 1.1, gas 2 x 1.1; up to k: 1.
    const TTemporaryFile brent("factors-brent.csv", fourTimes("66,77,88,99"));
    const TTemporaryFile oilTable("factors-oil.csv", fourTimes("20,20,20,20"));
    const TUncertaintyTree tree(withBrentPaths(
        brent.path(),
        blockUncertainty(
            "B1", fieldUncertainty(
                      "F1", projectUncertainty(
                                "P1", revenue(item("oilRevenueUncertainty", "P1-OIL", userTable(oilTable.path())) +
                                              item("gasRevenueUncertainty", "P1-GAS", triangular(2.0, 2.0, 2.0))))))));
    tree.simulate(2);
    const TOilRevenueItem& oil = tree.item<TOilRevenueItem>("P1", "P1-OIL");
    EXPECT_EQ(oil.producedOilRate.getValue(), TMathVector({20.0, 20.0, 20.0, 20.0}));
    EXPECT_EQ(oil.condensateGasRate.getValue(), TMathVector({4.0, 4.0, 4.0, 4.0}));
    EXPECT_EQ(oil.operatingLossOilRate.getValue(), TMathVector({2.0, 2.0, 2.0, 2.0}));
    const TMathVector& variable = tree.item<TVariableOpexItem>("P1", "P1-VAR").expectedValue.getValue();
    EXPECT_EQ(variable[0], 50.0);
    EXPECT_EQ(variable[1], 50.0);
    EXPECT_NEAR(variable[2], 50.0 * 2.0 * 1.1, 1e-12 * 110.0);
    EXPECT_NEAR(variable[3], 50.0 * 2.0 * 1.1, 1e-12 * 110.0);
    const struct {
        const TMathVectorProperty& rate;
        double input;
    } fractions[] = {
        {tree.item<TLngRevenueItem>("P1", "P1-LNG").lngFractionRate, 3.0},
        {tree.item<TLpgRevenueItem>("P1", "P1-LPG").lpgFractionRate, 4.0},
        {tree.item<TC5plusRevenueItem>("P1", "P1-C5").c5plusFractionRate, 5.0},
        {tree.item<TNglRevenueItem>("P1", "P1-NGL").nglFractionRate, 6.0},
        {tree.item<TOtherRevenueItem>("P1", "P1-OTH").otherFractionRate, 7.0},
    };
    for (const auto& f : fractions) {
        SCOPED_TRACE(f.rate.getName());
        const double scale = f.rate.getInput()[0] / f.input;  // the import's unit
        EXPECT_EQ(f.rate.getValue()[1], f.input * scale);
        EXPECT_NEAR(f.rate.getValue()[2], f.input * scale * 2.0 * 1.1, 1e-12 * f.input * scale);
        EXPECT_NEAR(f.rate.getValue()[3], f.input * scale * 2.0 * 1.1, 1e-12 * f.input * scale);
    }
    // The capex and fixed opex of P1, which no uncertainty names, keep their values.
    EXPECT_EQ(tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue(),
              TMathVector({100.0, 100.0, 100.0, 100.0}));
}

TEST(CashflowUncertainties, ProjectWithoutItemUncertaintiesStillFollowsTheBrentRatio) {
    // P2 has a project uncertainty and nothing below it: its variable opex 30 moves by the
    // Brent ratio 1.1 after k. E1, which has none, is not touched.
    const TTemporaryFile brent("brent-only.csv", fourTimes("66,77,88,99"));
    const TUncertaintyTree tree(
        withBrentPaths(brent.path(), blockUncertainty("B1", fieldUncertainty("F1", projectUncertainty("P2", "")))));
    tree.simulate(0);
    const TMathVector& variable = tree.item<TVariableOpexItem>("P2", "P2-VAR").expectedValue.getValue();
    EXPECT_EQ(variable[1], 30.0);
    EXPECT_NEAR(variable[2], 33.0, 1e-12 * 33.0);
    EXPECT_NEAR(variable[3], 33.0, 1e-12 * 33.0);
    EXPECT_EQ(tree.item<TVariableOpexItem>("E1", "E1-VAR").expectedValue.getValue(), TMathVector({8.0, 8.0, 8.0, 8.0}));
    EXPECT_EQ(tree.item<TFixedOpexItem>("P2", "P2-FIX").expectedValue.getValue(),
              TMathVector({60.0, 60.0, 60.0, 60.0}));
}

TEST(CashflowUncertainties, ProductionRatioIsOneWhereTheInputIsZeroOrWithoutItems) {
    // P2-OIL 20, 20, 0, 20 replaced by 40 everywhere: ratio 2, 2, 40 / 0 -> 1, 2; the factor
    // keeps 1 up to k: 1, 1, 1, 2. P2 has no gas item: its gas ratio is 1 in every period.
    const TTemporaryFile table("ratio-zero.csv", fourTimes("40,40,40,40"));
    const TUncertaintyTree tree(uncertaintyInput(blockUncertainty(
        "B1", fieldUncertainty("F1", projectUncertainty("P2", revenue(item("oilRevenueUncertainty", "P2-OIL",
                                                                           userTable(table.path()))))))));
    tree.simulate(1);
    const TRevenueAccountUncertainty& revenueUncertainty =
        project(field(block(tree, 0)), 0).getRevenueAccountUncertainty();
    EXPECT_EQ(revenueUncertainty.getOilProductionRatio(), TMathVector({2.0, 2.0, 1.0, 2.0}));
    EXPECT_EQ(revenueUncertainty.getOilFactor(), TMathVector({1.0, 1.0, 1.0, 2.0}));
    EXPECT_EQ(revenueUncertainty.getGasProductionRatio(), TMathVector({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(tree.item<TVariableOpexItem>("P2", "P2-VAR").expectedValue.getValue(),
              TMathVector({30.0, 30.0, 30.0, 60.0}));
}

TEST(CashflowUncertainties, EvaluationInTheLastPeriodButOneLeavesEveryFactorOne) {
    // Evaluation date in 2022: k = 3, so the factors are 1 in all four periods.
    const TTemporaryFile brent("late-brent.csv", fourTimes("66,77,88,99"));
    const TTemporaryFile oilTable("late-oil.csv", fourTimes("20,20,20,20"));
    const TUncertaintyTree tree(withBrentPaths(
        brent.path(),
        blockUncertainty("B1",
                         fieldUncertainty("F1", projectUncertainty("P1", revenue(item("oilRevenueUncertainty", "P1-OIL",
                                                                                      userTable(oilTable.path())))))),
        {{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2022-06-01\"/>"}}));
    tree.simulate(0);
    EXPECT_EQ(tree.item<TVariableOpexItem>("P1", "P1-VAR").expectedValue.getValue(),
              TMathVector({50.0, 50.0, 50.0, 50.0}));
}

TEST(CashflowUncertainties, TwoBlockUncertaintiesOnOneBlockActInTurn) {
    // The first replaces P1-FIX by the row, the second multiplies it by 3 after k.
    const TTemporaryFile table("two-blocks.csv", fourTimes("1,2,3,4"));
    const auto onP1 = [](const std::string& model) {
        return blockUncertainty(
            "B1",
            fieldUncertainty("F1", projectUncertainty("P1", opex(item("fixedOpexUncertainty", "P1-FIX", model)))));
    };
    const TUncertaintyTree tree(uncertaintyInput(onP1(userTable(table.path())) + onP1(triangular(3.0, 3.0, 3.0))));
    EXPECT_EQ(block(tree, 0).getCashflowElement(), block(tree, 1).getCashflowElement());
    tree.simulate(3);
    EXPECT_EQ(tree.item<TFixedOpexItem>("P1", "P1-FIX").expectedValue.getValue(), TMathVector({1.0, 2.0, 9.0, 12.0}));
}

TEST(CashflowUncertainties, BindingTakesTheExactClassBelowTheParentsElement) {
    const std::string fixed = opex(item("fixedOpexUncertainty", "P2-FIX", EXPECTED_MODEL));
    const struct {
        const char* description;
        std::string uncertainties;
        int line;
    } cases[] = {
        {"a block naming a field", blockUncertainty("F1", ""), 112},
        {"a block naming a project", blockUncertainty("P1", ""), 112},
        {"a block naming nothing", blockUncertainty("B9", ""), 108},
        {"a block naming the portfolio", blockUncertainty("PF", ""), 112},
        {"a block in another letter case", blockUncertainty("b1", ""), 108},
        {"a field of another block", blockUncertainty("B1", fieldUncertainty("F2", "")), 108},
        {"a field naming a project", blockUncertainty("B1", fieldUncertainty("P1", "")), 112},
        {"a project of another block", blockUncertainty("B1", projectUncertainty("P3", "")), 108},
        {"a project naming a field", blockUncertainty("B1", projectUncertainty("F1", "")), 112},
        {"a project beside its field", blockUncertainty("B1", fieldUncertainty("F1", projectUncertainty("E1", ""))),
         108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const TProbabilisticImported imported(uncertaintyInput(c.uncertainties));
        const TException error = exceptionOf([&] { imported.prepareContext(); });
        if (c.line == 112) {
            expectError(error, WRONG_TYPE, CASHFLOW_SOURCE, 112, "");
        } else {
            expectError(error, "pointer with null memory address", CASHFLOW_SOURCE, 108,
                        "m_pCashflowElement == nullptr");
        }
    }
    // A project found at any depth below its block, and the first in pre-order.
    const TUncertaintyTree deep(uncertaintyInput(blockUncertainty("B1", projectUncertainty("P2", fixed))));
    EXPECT_EQ(project(block(deep, 0), 0).getCashflowElement(), deep.imported.find("P2"));
}

TEST(CashflowUncertainties, UncertaintiesOutOfTheirTreeFailToBind) {
    TProbabilisticImported imported(uncertaintyInput(blockUncertainty("B1", projectUncertainty("E1", ""))));
    TProbabilisticSettings& settings = imported.settings();
    // A field or a project whose parent is no cash-flow uncertainty.
    auto* pField = new TFieldCashflowUncertainty(&imported.document, "fieldCashflowUncertainty");
    settings.appendChild(pField);
    expectError(exceptionOf([&] { pField->update(); }), "null pointer address for element",
                "SourceCode\\LibProbabilisticAnalysis\\FieldCashflowUncertainty\\FieldCashflowUncertainty", 53,
                "pCashflowUncertainty == nullptr");
    auto* pProject = new TProjectCashflowUncertainty(&imported.document, "projectCashflowUncertainty");
    settings.appendChild(pProject);
    expectError(exceptionOf([&] { pProject->update(); }), "null pointer address for element",
                "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\ProjectCashflowUncertainty", 55,
                "pCashflowUncertainty == nullptr");
    // A project whose block was not bound yet, and its accounts.
    TProjectCashflowUncertainty* pUnbound =
        settings.getBlockCashflowUncertainties().front()->getChildrenOf<TProjectCashflowUncertainty>().front();
    expectError(exceptionOf([&] { pUnbound->update(); }), "pointer with null memory address", CASHFLOW_SOURCE, 104,
                "pParentCashflowElement == nullptr");
    expectError(exceptionOf([&] { pUnbound->getRevenueAccountUncertainty().update(); }),
                "pointer with null memory address",
                "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\AccountUncertainty", 127,
                "pParentCashflowElement == nullptr");
    // An account uncertainty without a project uncertainty above it.
    auto* pRevenue = new TRevenueAccountUncertainty(&imported.document, "revenueAccountUncertainty");
    settings.appendChild(pRevenue);
    expectError(exceptionOf([&] { pRevenue->update(); }),
                "null pointer result for object search : class Kestrava::TProjectCashflowUncertainty",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 201, "pXmlNode == nullptr");
}

TEST(CashflowUncertainties, OilItemWithoutARateInputCountsAsNoProduction) {
    // P3-OIL without its producedOilRate element: the rate has no input (its reset gives
    // zeros). It counts 0 in the sums, so the ratio is 0 / 0 -> 1 in every period instead of
    // a size error; beside it a second oil item with the rate 15, doubled by a table, alone
    // decides the ratio.
    const std::string rate =
        "<producedOilRate><data date=\"2020-01-01\" value=\"15\"/><data date=\"2021-01-01\" value=\"15\"/><data "
        "date=\"2022-01-01\" value=\"15\"/><data date=\"2023-01-01\" value=\"15\"/></producedOilRate>";
    const TTemporaryFile table("absent-rate.csv", fourTimes("30,30,30,30"));
    const TUncertaintyTree tree(
        uncertaintyInput(blockUncertainty("B2", fieldUncertainty("F2", projectUncertainty("P3", ""))), {{rate, ""}}));
    const TRevenueAccountUncertainty& revenueUncertainty =
        project(field(block(tree, 0)), 0).getRevenueAccountUncertainty();
    tree.simulate(0);
    EXPECT_TRUE(tree.item<TOilRevenueItem>("P3", "P3-OIL").producedOilRate.getInput().empty());
    EXPECT_EQ(revenueUncertainty.getOilProductionRatio(), TMathVector({1.0, 1.0, 1.0, 1.0}));
    const TUncertaintyTree withSecondItem(uncertaintyInput(
        blockUncertainty(
            "B2", fieldUncertainty("F2", projectUncertainty("P3", revenue(item("oilRevenueUncertainty", "P3-OIL2",
                                                                               userTable(table.path())))))),
        {{rate, "</oilRevenueItem><oilRevenueItem nodeId=\"P3-OIL2\">" + rate}}));
    withSecondItem.simulate(0);
    EXPECT_EQ(project(field(block(withSecondItem, 0)), 0).getRevenueAccountUncertainty().getOilProductionRatio(),
              TMathVector({2.0, 2.0, 2.0, 2.0}));
}
