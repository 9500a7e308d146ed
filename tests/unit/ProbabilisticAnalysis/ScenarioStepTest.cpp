// The Brent step of a scenario: the settings form the factors of the price model's path
// against the deterministic Brent path and broadcast them through the analysis. The base
// input's Brent path is 60, 70, 80, 90; project P1 sells its oil at 50 in every period.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceBrownianMotion.h"
#include "ProbabilisticInput.h"

using namespace KestravaTest;

namespace {

const TMathVector DETERMINISTIC_PATH{60.0, 70.0, 80.0, 90.0};

struct TScenarioTree {
    explicit TScenarioTree(const std::string& input) : imported(input) {
        imported.prepareContext();
        imported.analysis()->reset();
    }
    TOilRevenueItem& oil() const {
        return *imported.find("P1")->getChild<TRevenueAccount>()->getChild<TOilRevenueItem>();
    }
    const TMathVector& brent() const { return imported.context().brentOilPrice.getValue(); }
    TMathVector path(std::size_t i) const {
        return imported.settings().findBrentOilPriceModel()->getStochasticSimulation(i);
    }
    TProbabilisticImported imported;
};

}  // namespace

TEST(ScenarioStep, BrownianScenarioScalesTheContextAndEveryRevenuePrice) {
    TScenarioTree tree(probabilisticInput());
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        tree.imported.analysis()->reset();
        tree.imported.settings().simulateScenario(i);
        const TMathVector path = tree.path(i);
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_NEAR(tree.brent()[t], path[t], 1e-13 * path[t]);  // 60 x (path / 60)
            EXPECT_NEAR(tree.oil().oilMarketPrice.getValue()[t], 50.0 * path[t] / DETERMINISTIC_PATH[t], 1e-13 * 50.0);
            EXPECT_EQ(tree.oil().oilMarketPrice.getInput()[t], 50.0);
        }
        EXPECT_EQ(tree.brent()[0], 60.0);  // up to e the factor is 1
        EXPECT_EQ(tree.oil().oilMarketPrice.getValue()[1], 50.0);
    }
}

TEST(ScenarioStep, FactorsDependOnlyOnTheScenarioAndTheBrentInput) {
    // The context's Brent value is set back to its input first, whatever the previous
    // scenario left there.
    TScenarioTree tree(probabilisticInput());
    tree.imported.settings().simulateScenario(1);
    const TMathVector afterOne = tree.brent();
    tree.imported.context().brentOilPrice.setValue(TMathVector({1.0, 1.0, 1.0, 1.0}));
    tree.imported.analysis()->reset();
    tree.imported.settings().simulateScenario(1);
    EXPECT_EQ(tree.brent(), afterOne);
}

TEST(ScenarioStep, DeterministicModelLeavesEveryPrice) {
    TScenarioTree tree(probabilisticInputWithModel("<brentOilPriceDeterministic/>"));
    tree.imported.settings().simulateScenario(0);
    EXPECT_EQ(tree.brent(), DETERMINISTIC_PATH);
    EXPECT_EQ(tree.oil().oilMarketPrice.getValue(), TMathVector({50.0, 50.0, 50.0, 50.0}));
}

TEST(ScenarioStep, WithoutAPriceModelNothingChanges) {
    TScenarioTree tree(probabilisticInputWithModel(""));
    EXPECT_EQ(tree.imported.settings().findBrentOilPriceModel(), nullptr);
    tree.imported.context().brentOilPrice.setValue(TMathVector({1.0, 2.0, 3.0, 4.0}));
    tree.imported.settings().simulateScenario(0);
    EXPECT_EQ(tree.brent(), TMathVector({1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(tree.oil().oilMarketPrice.getValue(), TMathVector({50.0, 50.0, 50.0, 50.0}));
}

TEST(ScenarioStep, ZeroBrentInputGivesAFactorOfOne) {
    // A Brent input of 0 has no finite factor (sim / 0): the period keeps its prices rather
    // than receiving an infinity or a NaN. The zero is set directly, since the import fills
    // zero prices from their neighbours.
    TProbabilisticImported imported(probabilisticInput());
    imported.context().brentOilPrice.setInput(TMathVector({60.0, 70.0, 0.0, 90.0}));
    imported.prepareContext();
    imported.analysis()->reset();
    auto& model = *dynamic_cast<TBrentOilPriceBrownianMotion*>(imported.settings().findBrentOilPriceModel());
    imported.settings().simulateScenario(0);
    const TMathVector& brent = imported.context().brentOilPrice.getValue();
    const TMathVector& price =
        imported.find("P1")->getChild<TRevenueAccount>()->getChild<TOilRevenueItem>()->oilMarketPrice.getValue();
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_TRUE(std::isfinite(brent[t])) << t;
        EXPECT_TRUE(std::isfinite(price[t])) << t;
    }
    EXPECT_EQ(brent[2], 0.0);
    EXPECT_EQ(price[2], 50.0);
    // The other periods are scaled as usual.
    EXPECT_NEAR(price[3], 50.0 * model.getStochasticSimulation(0)[3] / 90.0, 1e-12);
}

TEST(ScenarioStep, AllZeroBrentInputKeepsEveryPrice) {
    // A Brent series of zeros only (the one zero input the import lets through): 0 / 0 in
    // every simulated period, every factor 1.
    TScenarioTree tree(probabilisticInputWithModel("<brentOilPriceDeterministic/>"));
    tree.imported.context().brentOilPrice.setInput(TMathVector({0.0, 0.0, 0.0, 0.0}));
    tree.imported.prepareContext();
    tree.imported.analysis()->reset();
    tree.imported.settings().simulateScenario(0);
    EXPECT_EQ(tree.brent(), TMathVector({0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(tree.oil().oilMarketPrice.getValue(), TMathVector({50.0, 50.0, 50.0, 50.0}));
}

TEST(ScenarioStep, LockedBrentPriceIsRefused) {
    TScenarioTree tree(probabilisticInput());
    tree.imported.context().brentOilPrice.setLocked(true);
    try {
        tree.imported.settings().simulateScenario(0);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot modify a locked property.");
    }
}

TEST(ScenarioStep, PathOfAnotherLengthIsASizeError) {
    TScenarioTree tree(probabilisticInput());
    tree.imported.context().brentOilPrice.setInput(TMathVector({60.0, 70.0, 80.0}));
    try {
        tree.imported.settings().simulateScenario(0);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "size mismatch in operator/ between TMathVector and TMathVector.");
    }
}
