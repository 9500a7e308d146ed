// The Monte Carlo scenarios on worker trees: when they are used, that the answer is the one the
// caller's tree alone gives, byte for byte, whatever the number of worker trees, and that a
// failing scenario gives the serial run's error.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "LibProbabilisticAnalysis/MonteCarloScenarios.h"
#include "LibProbabilisticAnalysis/ProbabilisticAnalysis.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "TemporaryFile.h"
#include "WorkerTreeRuns.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

constexpr int YEARS = 10;
constexpr int SCENARIOS = 24;

// The scenario table of one item or of the Brent price: SCENARIOS lines of YEARS values, the
// value of scenario s and period t given by value(s, t).
std::string scenarioTable(const std::function<double(int, int)>& value) {
    std::string table;
    for (int s = 0; s < SCENARIOS; ++s) {
        for (int t = 0; t < YEARS; ++t) {
            table += (t == 0 ? "" : ",") + std::to_string(value(s, t));
        }
        table += "\n";
    }
    return table;
}

std::string triangular(const char* lower, const char* mode, const char* upper) {
    return std::string("<triangularSimulationModel><lowerLimit value=\"") + lower + "\"/><mostLikely value=\"" + mode +
           "\"/><upperLimit value=\"" + upper + "\"/></triangularSimulationModel>";
}

std::string userTable(const TTemporaryFile& file) {
    return "<userDefinedSimulationModel><simulationTextFile text=\"" + file.path() +
           "\"/></userDefinedSimulationModel>";
}

std::string item(const std::string& tag, const std::string& nodeId, const std::string& model) {
    return "<" + tag + " nodeId=\"" + nodeId + "\">" + model + "</" + tag + ">";
}

std::string brownian() {
    return "<brentOilPriceBrownianMotion><driftRate value=\"0.03\"/><volatility value=\"0.3\"/>"
           "<maximumPriceLimit value=\"250\"/></brentOilPriceBrownianMotion>";
}

// The generated portfolio of 20 projects (blocks B-0 and B-1, their fields F-0 and F-1) over
// YEARS yearly periods as a Monte Carlo analysis of SCENARIOS scenarios with the seed switch,
// the Brent model and the uncertainties given.
std::string monteCarloInput(const std::string& seedSwitch, const std::string& brentModel,
                            const std::string& uncertainties, int reserveAnalysis = 0, int calculationOption = 1) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = 20;
    shape.years = YEARS;
    shape.reserveAnalysis = reserveAnalysis;
    shape.calculationOption = calculationOption;
    return generatedAnalysis(shape, "probabilisticAnalysis", "probabilisticContext",
                             "<probabilisticSettings><fixedRandomSeed value=\"" + seedSwitch +
                                 "\"/><numberMonteCarloSimulations value=\"" + std::to_string(SCENARIOS) + "\"/>" +
                                 brentModel + uncertainties + "</probabilisticSettings>");
}

// Uncertainties of every kind: a project of block B-0 named from the block (its oil and gas
// triangular), two projects of field F-0 (every capex kind, the fixed opex and the oil, with
// triangular, expected and user-table models) and one of field F-1 (its gas and fixed opex
// from user tables).
std::string everyKindOfUncertainty(const TTemporaryFile& oilTable, const TTemporaryFile& gasTable,
                                   const TTemporaryFile& opexTable) {
    const std::string wide = triangular("0.6", "1", "1.3");
    return "<blockCashflowUncertainty nodeId=\"B-0\">"
           "<projectCashflowUncertainty nodeId=\"P-0-1\"><revenueAccountUncertainty>" +
           item("oilRevenueUncertainty", "P-0-1-OIL", wide) + item("gasRevenueUncertainty", "P-0-1-GAS", wide) +
           "</revenueAccountUncertainty></projectCashflowUncertainty>"
           "<fieldCashflowUncertainty nodeId=\"F-0\">"
           "<projectCashflowUncertainty nodeId=\"P-0-0\"><capexAccountUncertainty>" +
           item("intangibleCapexUncertainty", "P-0-0-GG", triangular("0.9", "1", "1.5")) +
           "</capexAccountUncertainty></projectCashflowUncertainty>"
           "<projectCashflowUncertainty nodeId=\"P-0-2\"><revenueAccountUncertainty>" +
           item("oilRevenueUncertainty", "P-0-2-OIL", userTable(oilTable)) +
           "</revenueAccountUncertainty><capexAccountUncertainty>" +
           item("intangibleCapexUncertainty", "P-0-2-DRILL", wide) +
           item("tangibleCapexUncertainty", "P-0-2-FPSO", "<expectedDeterministicModel/>") +
           item("abandonmentCapexUncertainty", "P-0-2-ABEX", triangular("1", "1", "1")) +
           "</capexAccountUncertainty><opexAccountUncertainty>" +
           item("fixedOpexUncertainty", "P-0-2-FIXED", triangular("0.8", "0.9", "1.4")) +
           "</opexAccountUncertainty></projectCashflowUncertainty></fieldCashflowUncertainty>"
           "</blockCashflowUncertainty>"
           "<blockCashflowUncertainty nodeId=\"B-1\"><fieldCashflowUncertainty nodeId=\"F-1\">"
           "<projectCashflowUncertainty nodeId=\"P-1-3\"><revenueAccountUncertainty>" +
           item("gasRevenueUncertainty", "P-1-3-GAS", userTable(gasTable)) +
           "</revenueAccountUncertainty><opexAccountUncertainty>" +
           item("fixedOpexUncertainty", "P-1-3-FIXED", userTable(opexTable)) +
           "</opexAccountUncertainty></projectCashflowUncertainty></fieldCashflowUncertainty>"
           "</blockCashflowUncertainty>";
}

// The whole analysis on the caller's tree alone (no input text kept); prepare may set up the
// context before the run.
TAnswerRun runSerially(const std::string& input, const std::function<void(TProbabilisticContext&)>& prepare = {}) {
    TProbabilisticDocument document("probabilisticDocument");
    document.importTreeFromXml(input);
    auto& analysis = static_cast<TProbabilisticAnalysis&>(*document.getDecisionAnalysis());
    if (prepare) {
        prepare(*analysis.getContext<TProbabilisticContext>());
    }
    analysis.run();
    return exportedRun(document);
}

// The whole analysis, its scenarios on exactly this many worker trees; after(context) once the
// run is done.
TAnswerRun runOnWorkerTrees(const std::string& input, std::size_t workerTrees,
                            const std::function<void(TProbabilisticContext&)>& after = {}) {
    TKeptTextDocument<TProbabilisticDocument> document("probabilisticDocument");
    document.importFromXml(input);
    auto& analysis = static_cast<TProbabilisticAnalysis&>(*document.getDecisionAnalysis());
    analysis.TDeterministicAnalysis::run();
    analysis.prepareScenarios();
    analysis.runMonteCarloSimulations(workerTrees);
    analysis.calculateStatistics();
    if (after) {
        after(*analysis.getContext<TProbabilisticContext>());
    }
    return exportedRun(document);
}

TEST(MonteCarloScenarios, WorkerTreesFollowTheScenariosTheCoresAndTheMemory) {
    struct TCase {
        std::size_t scenarios;
        std::size_t elements;
        std::size_t periods;
        unsigned cores;
        std::size_t workerTrees;
    };
    // At least 8 scenarios a tree; a tree estimated at elements x (60,000 + periods x 1,800)
    // bytes, the worker trees together within 2 GiB = 2,147,483,648 bytes.
    const TCase cases[] = {
        {15, 122, 40, 15, 0},      // below 16 scenarios: the caller's tree alone
        {16, 122, 40, 15, 1},      // two trees of 8
        {100, 6, 20, 15, 11},      // twelve trees of 8 or more
        {1000, 122, 40, 15, 14},   // one worker per further core
        {1000, 122, 40, 1, 0},     // a single core
        {1000, 122, 40, 0, 0},     // the core count unknown
        {1000, 1202, 40, 15, 13},  // 1,202 x 132,000 = 158.7 MB a tree
        {1000, 4000, 480, 15, 0},  // a tree larger than the memory for the worker trees
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenarios) + " scenarios, " + std::to_string(c.elements) + " elements, " +
                     std::to_string(c.periods) + " periods, " + std::to_string(c.cores) + " cores");
        EXPECT_EQ(TScenarioRanges::workerTreeCount(c.scenarios, c.elements, c.periods, c.cores), c.workerTrees);
    }
    EXPECT_EQ(TScenarioRanges::rangeBounds(10, 3), (std::vector<std::size_t>{0, 4, 7, 10}));
    EXPECT_EQ(TScenarioRanges::rangeBounds(2, 4), (std::vector<std::size_t>{0, 1, 2, 2, 2}));
}

TEST(MonteCarloScenarios, TheInputTextIsKeptOnlyWhenTheScenariosMayRunOnWorkerTrees) {
    for (const int scenarios : {4, 100}) {
        SCOPED_TRACE(scenarios);
        std::string input = monteCarloInput("1", brownian(), "");
        const std::string count = "<numberMonteCarloSimulations value=\"" + std::to_string(SCENARIOS) + "\"/>";
        input.replace(input.find(count), count.size(),
                      "<numberMonteCarloSimulations value=\"" + std::to_string(scenarios) + "\"/>");
        TProbabilisticDocument document("probabilisticDocument");
        document.importFromXml(input);
        // 26 cash-flow elements (20 projects, 2 blocks, 2 fields, the portfolio and the program)
        // over 10 periods.
        const bool workers = TScenarioRanges::workerTreeCount(static_cast<std::size_t>(scenarios), 26, YEARS,
                                                                   std::thread::hardware_concurrency()) > 0;
        EXPECT_EQ(document.getInputText(), workers ? input : std::string());
    }
}

// Every kind of uncertainty, with the Brownian Brent model or the Brent price from a user table,
// with and without reserve analysis and with the indicator passes on the caller's tree: the same
// bytes on worker trees as on the caller's tree alone. Each worker tree is
// calculated once (twice with reserve analysis) before its range, and nothing more: no scenario
// fell back to the caller's tree.
TEST(MonteCarloScenarios, WorkerTreesGiveTheAnswerOfTheCallersTree) {
    const TTemporaryFile oilTable("mc-workers-oil.csv",
                                  scenarioTable([](int s, int t) { return 800.0 + 37.0 * ((s * 7 + t) % 11); }));
    const TTemporaryFile gasTable("mc-workers-gas.csv",
                                  scenarioTable([](int s, int t) { return 90000.0 + 1500.0 * ((s + 3 * t) % 13); }));
    const TTemporaryFile opexTable("mc-workers-opex.csv",
                                   scenarioTable([](int s, int t) { return 2e6 + 1e5 * ((s * 5 + t) % 9); }));
    const TTemporaryFile brentTable("mc-workers-brent.csv",
                                    scenarioTable([](int s, int t) { return 55.0 + 2.5 * ((s * 3 + t * 2) % 17); }));
    const std::string uncertainties = everyKindOfUncertainty(oilTable, gasTable, opexTable);
    const std::string brentUserModel =
        "<brentOilPriceUserModel><simulationTextFile text=\"" + brentTable.path() + "\"/></brentOilPriceUserModel>";
    expectTheSerialAnswers(
        {
            {"Brownian", monteCarloInput("1", brownian(), uncertainties), 1, {2, 5}},
            {"Brownian, reserve analysis", monteCarloInput("1", brownian(), uncertainties, 1), 2, {3}},
            {"Brent user table, reserve analysis", monteCarloInput("1", brentUserModel, uncertainties, 1), 2, {3}},
            {"Brownian, every indicator", monteCarloInput("1", brownian(), uncertainties, 0, 0), 1, {3}},
        },
        "probabilisticEconomicIndicator", [](const std::string& input) { return runSerially(input); },
        [](const std::string& input, std::size_t workerTrees) { return runOnWorkerTrees(input, workerTrees); });
}

// fixedRandomSeed 0: the caller's context draws its seed from the random device, and the worker
// trees draw what the caller drew. The serial run started from the engine state the threaded run
// drew from gives the same bytes; another threaded run draws another seed.
TEST(MonteCarloScenarios, WorkerTreesFollowTheSeedTheCallerDrew) {
    const TTemporaryFile oilTable("mc-seed-oil.csv", scenarioTable([](int s, int t) { return 700.0 + s + t; }));
    const TTemporaryFile gasTable("mc-seed-gas.csv", scenarioTable([](int s, int t) { return 80000.0 + s * t; }));
    const TTemporaryFile opexTable("mc-seed-opex.csv", scenarioTable([](int s, int) { return 1e6 + 1e4 * s; }));
    const std::string input = monteCarloInput("0", brownian(), everyKindOfUncertainty(oilTable, gasTable, opexTable));
    TProbabilisticContext::TRandomEngine drawsStart;
    const TAnswerRun parallel =
        runOnWorkerTrees(input, 3, [&drawsStart](TProbabilisticContext& context) { drawsStart = context.getDrawsStart(); });
    const TAnswerRun serial =
        runSerially(input, [&drawsStart](TProbabilisticContext& context) { context.startDrawsFrom(drawsStart); });
    EXPECT_TRUE(parallel.answer == serial.answer);
    EXPECT_EQ(parallel.recalculations, serial.recalculations + 3);
    EXPECT_FALSE(runOnWorkerTrees(input, 3).answer == parallel.answer);
}

// A scenario whose table makes a project's drilling cost 1e12 in every period leaves its field
// no positive net cash flow, which the reserve-analysis cut refuses. Whether that scenario falls
// in the caller's range (3) or in a worker's (15 of the ranges 0-5, 6-11, 12-17, 18-23), the
// error is the serial run's.
TEST(MonteCarloScenarios, AFailingScenarioGivesTheErrorOfTheSerialRun) {
    for (const int failing : {3, 15}) {
        SCOPED_TRACE(failing);
        const TTemporaryFile drillTable("mc-failing-drill.csv", scenarioTable([failing](int s, int) {
                                            return s == failing ? 1e12 : 5e6;
                                        }));
        const std::string input = monteCarloInput(
            "1", brownian(),
            "<blockCashflowUncertainty nodeId=\"B-0\"><fieldCashflowUncertainty nodeId=\"F-0\">"
            "<projectCashflowUncertainty nodeId=\"P-0-4\"><capexAccountUncertainty>" +
                item("intangibleCapexUncertainty", "P-0-4-DRILL", userTable(drillTable)) +
                "</capexAccountUncertainty></projectCashflowUncertainty></fieldCashflowUncertainty>"
                "</blockCashflowUncertainty>",
            1);
        const TException serial = exceptionOf([&input] { runSerially(input); });
        expectNoPositiveCashflowError(serial);
        expectTheSameError(exceptionOf([&input] { runOnWorkerTrees(input, 3); }), serial);
    }
}

}  // namespace
