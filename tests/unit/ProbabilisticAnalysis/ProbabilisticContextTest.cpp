// The random engine, the level grid, the permutations and the seeding of a Monte Carlo
// analysis. Expected draws: MT19937 from the seed 5489, whose first outputs are 3499211612,
// 581869302, 3890346734, 3586334585, 545404204, 4161255391, 3922919429, 949333985,
// 2715962298, 1323567403, 418932835, 2350294565, 1196140740, 809094426, 2348838239,
// 4264392720 (the algorithm's reference figures; its 10000th output is 4123659995). Each
// uniform takes two of them: u = (x0 + x1 2^32) / 2^64, which is about x1 / 2^32.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProbabilisticInput.h"

using namespace KestravaTest;

namespace {

std::string withScenarios(int n, const std::string& seedSwitch = BASE_SEED_SWITCH) {
    return probabilisticInput(
        {{BASE_SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"" + std::to_string(n) + "\"/>"},
         {BASE_SEED_SWITCH, seedSwitch}});
}

// The levels as multiples of 1 / (n + 2).
std::vector<long> inGridUnits(const std::vector<double>& levels) {
    std::vector<long> units;
    for (const double level : levels) {
        units.push_back(std::lround(level * static_cast<double>(levels.size() + 2)));
    }
    return units;
}

}  // namespace

TEST(ProbabilisticContext, EngineStartsFromTheSeed5489) {
    TProbabilisticImported imported(withScenarios(2));
    TProbabilisticContext::TRandomEngine& engine = imported.context().getRandomEngine();
    const std::uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (const std::uint32_t expected : first) {
        EXPECT_EQ(engine(), expected);
    }
    engine.discard(10000 - 5 - 1);
    EXPECT_EQ(engine(), 4123659995u);
}

TEST(ProbabilisticContext, LevelGridIsKOverNPlusTwo) {
    struct Case {
        int n;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {0, {}},
        {1, {1.0 / 3.0}},
        {2, {0.25, 0.5}},
        {8, {1.0 / 10, 2.0 / 10, 3.0 / 10, 4.0 / 10, 5.0 / 10, 6.0 / 10, 7.0 / 10, 8.0 / 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        TProbabilisticImported imported(withScenarios(c.n));
        imported.context().reset();
        EXPECT_EQ(imported.context().getProbabilityLevels(), c.levels);
    }
}

TEST(ProbabilisticContext, PermutationsFromTheDefaultSeed) {
    // i = 0 .. n-1: j = trunc(u n), v[i] <-> v[j]. The uniforms from the outputs above:
    //   u1 = 0.135477, u2 = 0.835009, u3 = 0.968868, u4 = 0.221034,
    //   u5 = 0.308167, u6 = 0.547221, u7 = 0.188382, u8 = 0.992881.
    // n = 1: j = 0, {1/3}. n = 2: j = 0, 1 (1.67): no swap.
    // n = 4: j = 0, 3 (3.34), 3 (3.88), 0 (0.88): (1 2 3 4) -> (1 4 3 2) -> (1 4 2 3) -> (3 4 2 1).
    // n = 8: j = 1, 6, 7, 1, 2, 4, 1, 7 (8 u = 1.08, 6.68, 7.75, 1.77, 2.47, 4.38, 1.51, 7.94):
    //   (1 2 3 4 5 6 7 8) -> (2 1 ..) -> (2 7 3 4 5 6 1 8) -> (2 7 8 4 5 6 1 3) -> (2 4 8 7 5 6 1 3)
    //   -> (2 4 5 7 8 6 1 3) -> (2 4 5 7 6 8 1 3) -> (2 1 5 7 6 8 4 3) -> (2 1 5 7 6 8 4 3).
    // Each permutation of n levels takes 2n outputs: the next one is output 2n + 1.
    struct Case {
        int n;
        std::vector<long> permutation;  // in units of 1 / (n + 2)
        std::uint32_t nextOutput;
    };
    const Case cases[] = {
        {1, {1}, 3890346734u},
        {2, {1, 2}, 545404204u},
        {4, {3, 4, 2, 1}, 2715962298u},
        {8, {2, 1, 5, 7, 6, 8, 4, 3}, 4112460519u},  // output 17
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        TProbabilisticImported imported(withScenarios(c.n));
        imported.context().reset();
        EXPECT_EQ(inGridUnits(imported.context().getShuffledProbabilityLevels()), c.permutation);
        EXPECT_EQ(imported.context().getRandomEngine()(), c.nextOutput);
    }
}

TEST(ProbabilisticContext, SecondPermutationContinuesTheEngine) {
    // n = 4 again, from u5 .. u8: j = 1 (1.23), 2 (2.19), 0 (0.75), 3 (3.97):
    // (1 2 3 4) -> (2 1 3 4) -> (2 3 1 4) -> (1 3 2 4) -> (1 3 2 4).
    TProbabilisticImported imported(withScenarios(4));
    imported.context().reset();
    imported.context().getShuffledProbabilityLevels();
    EXPECT_EQ(inGridUnits(imported.context().getShuffledProbabilityLevels()), std::vector<long>({1, 3, 2, 4}));
}

TEST(ProbabilisticContext, EmptyGridDrawsNothing) {
    TProbabilisticImported imported(withScenarios(0));
    imported.context().reset();
    EXPECT_TRUE(imported.context().getShuffledProbabilityLevels().empty());
    EXPECT_EQ(imported.context().getRandomEngine()(), 3499211612u);
}

TEST(ProbabilisticContext, SeedSwitchZeroReseedsFromTheSeedSource) {
    // Seed 42: first output 1608637542.
    for (const std::string seedSwitch : {"<fixedRandomSeed value=\"0\"/>", ""}) {
        SCOPED_TRACE(seedSwitch);
        TProbabilisticImported imported(withScenarios(2, seedSwitch));
        int calls = 0;
        imported.context().setSeedSource([&calls] {
            ++calls;
            return 42u;
        });
        imported.context().reset();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(imported.context().getRandomEngine()(), 1608637542u);
    }
}

TEST(ProbabilisticContext, NonZeroSeedSwitchKeepsTheEngine) {
    // The number is a switch, not a seed: 1 and 42 both leave the engine at 5489, and a
    // second reset continues it.
    for (const char* seedSwitch : {"<fixedRandomSeed value=\"1\"/>", "<fixedRandomSeed value=\"42\"/>"}) {
        SCOPED_TRACE(seedSwitch);
        TProbabilisticImported imported(withScenarios(2, seedSwitch));
        imported.context().setSeedSource([]() -> std::uint32_t { throw std::logic_error("not asked for"); });
        imported.context().reset();
        EXPECT_EQ(imported.context().getRandomEngine()(), 3499211612u);
        imported.context().reset();
        EXPECT_EQ(imported.context().getRandomEngine()(), 581869302u);
    }
}

TEST(ProbabilisticContext, WithoutASeamEachResetDrawsItsOwnSeed) {
    // Without a seam each reset takes a value of the random device: two contexts almost
    // never start alike (the chance of equal 32-bit seeds is 2^-32 per pair; three tries).
    bool differs = false;
    for (int attempt = 0; attempt < 3 && !differs; ++attempt) {
        TProbabilisticImported first(withScenarios(1, ""));
        TProbabilisticImported second(withScenarios(1, ""));
        first.context().reset();
        second.context().reset();
        differs = first.context().getRandomEngine()() != second.context().getRandomEngine()();
    }
    EXPECT_TRUE(differs);
}

TEST(ProbabilisticContext, NegativeScenarioCountIsRefused) {
    TProbabilisticImported imported(withScenarios(-1));
    EXPECT_THROW(imported.context().reset(), std::length_error);
}

TEST(ProbabilisticContext, ResetRestoresTheSettingsAndTheBrentPath) {
    TProbabilisticImported imported(withScenarios(3));
    TProbabilisticContext& context = imported.context();
    context.brentOilPrice.setValue(TMathVector({1.0, 2.0, 3.0, 4.0}));
    imported.settings().numberMonteCarloSimulations.setValue(7);
    context.reset();
    EXPECT_EQ(context.brentOilPrice.getValue(), TMathVector({60.0, 70.0, 80.0, 90.0}));
    // The grid was built from the value before the settings' reset.
    EXPECT_EQ(context.getProbabilityLevels().size(), 7u);
    EXPECT_EQ(imported.settings().numberMonteCarloSimulations.getValue(), 3);
}

TEST(ProbabilisticContext, ConstructorAddsOneSettingsChild) {
    TProbabilisticImported imported(withScenarios(2));
    int settings = 0;
    for (TXmlNode* pNode = imported.context().getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        settings += dynamic_cast<TProbabilisticSettings*>(pNode) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(imported.settings().getName(), "probabilisticSettings");
}
