// The scenarios of the sensitivity sweeps on worker trees: the answer is the one the caller's tree
// alone gives, byte for byte, with ranges that end inside a sweep, and a failing scenario gives
// the serial run's error.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LibSensitivityAnalysis/SensitivityAnalysis.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"
#include "LibSensitivityAnalysis/SensitivityScenarios.h"
#include "WorkerTreeRuns.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Seven scenarios a sweep, 35 in all.
constexpr int SCENARIOS = 7;

// The generated portfolio of 20 projects over 10 yearly periods as a sensitivity analysis of the
// element swept, with the production factors from minimumProduction.
std::string sensitivityInput(const std::string& swept, int reserveAnalysis, const std::string& minimumProduction = "0.7") {
    KestravaBench::TPortfolioShape shape;
    shape.projects = 20;
    shape.years = 10;
    shape.reserveAnalysis = reserveAnalysis;
    shape.calculationOption = 1;
    return generatedAnalysis(
        shape, "sensitivityAnalysis", "sensitivityContext",
        "<sensitivitySettings><sensitivityCashflow nodeId=\"" + swept + "\"><numberScenarios value=\"" +
            std::to_string(SCENARIOS) +
            "\"/><minimumMARR value=\"0.05\"/><maximumMARR value=\"0.15\"/><minimumPrice value=\"0.6\"/>"
            "<maximumPrice value=\"1.4\"/><minimumProduction value=\"" +
            minimumProduction +
            "\"/><maximumProduction value=\"1.3\"/><minimumCapex value=\"0.8\"/><maximumCapex value=\"1.4\"/>"
            "<minimumOpex value=\"0.5\"/><maximumOpex value=\"1.5\"/></sensitivityCashflow></sensitivitySettings>");
}

// The whole analysis on the caller's tree alone (no input text kept).
TAnswerRun runSerially(const std::string& input) {
    TSensitivityDocument document("sensitivityDocument");
    document.importTreeFromXml(input);
    document.getDecisionAnalysis()->run();
    return exportedRun(document);
}

// The whole analysis, its scenarios on exactly this many worker trees.
TAnswerRun runOnWorkerTrees(const std::string& input, std::size_t workerTrees) {
    TKeptTextDocument<TSensitivityDocument> document("sensitivityDocument");
    document.importFromXml(input);
    auto& analysis = static_cast<TSensitivityAnalysis&>(*document.getDecisionAnalysis());
    analysis.TDeterministicAnalysis::run();
    analysis.prepareSweeps();
    analysis.runSweeps(workerTrees);
    return exportedRun(document);
}

// The ranges of 3 trees (0-11, 12-23, 24-34) end inside the price and capex sweeps, those of 5
// trees (0-6, 7-13, ..., 28-34) at the ends of the sweeps. Each worker tree is calculated once
// (twice with reserve analysis) before its range, and nothing more.
TEST(SensitivityScenarios, WorkerTreesGiveTheAnswerOfTheCallersTree) {
    expectTheSerialAnswers({{"a project swept", sensitivityInput("P-0-3", 0), 1, {2, 4}},
                            {"the portfolio swept, reserve analysis", sensitivityInput("PF", 1), 2, {2}}},
                           "discontedOpexSensitivityReport", runSerially, runOnWorkerTrees);
}

// The production factor 0 of the first production scenario (14 of 35, in the second of four
// trees' ranges 0-8, 9-17, 18-26, 27-34) leaves field F-0, whose first oil comes after the
// unscaled periods, no positive net cash flow, which the reserve-analysis cut refuses: the error
// of the serial run.
TEST(SensitivityScenarios, AFailingScenarioGivesTheErrorOfTheSerialRun) {
    const std::string input = sensitivityInput("F-0", 1, "0");
    const TException serial = exceptionOf([&input] { runSerially(input); });
    expectNoPositiveCashflowError(serial);
    expectTheSameError(exceptionOf([&input] { runOnWorkerTrees(input, 3); }), serial);
}

TEST(SensitivityScenarios, TheInputTextIsKeptOnlyWhenTheScenariosMayRunOnWorkerTrees) {
    // 5 x 7 = 35 scenarios of 26 cash-flow elements over 10 periods.
    const std::string input = sensitivityInput("PF", 0);
    TSensitivityDocument document("sensitivityDocument");
    document.importFromXml(input);
    const bool workers = TScenarioRanges::workerTreeCount(35, 26, 10, std::thread::hardware_concurrency()) > 0;
    EXPECT_EQ(document.getInputText(), workers ? input : std::string());
    // The base fixture's three scenarios a sweep, 15 in all: the caller's tree alone.
    TSensitivityDocument small("sensitivityDocument");
    small.importFromXml(readFixture("sensitivity-base.xml"));
    EXPECT_EQ(small.getInputText(), std::string());
}

}  // namespace
