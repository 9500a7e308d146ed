// The answer of a Monte Carlo analysis: the deterministic answer of the tree with, under
// every cash-flow element, its per-scenario reports and its statistics.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnswerTree.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "LibProbabilisticAnalysis/XmlExportProbabilisticAnalysis.h"
#include "ProbabilisticInput.h"
#include "ScenarioLayout.h"

using namespace KestravaTest;

namespace {

const std::string PROGRAM =
    "</portfolioCashflow><programCashflow nodeId=\"PG\" nodeLabel=\"Program\"><programContext><programGroup>"
    "<programItem nodeId=\"P1\"/></programGroup></programContext></programCashflow>";

// The base input with a program, three scenarios.
std::string answerInput() {
    return probabilisticInput(
        {{"</portfolioCashflow>", PROGRAM}, {BASE_SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"3\"/>"}});
}

// The "value" texts of an undated series element.
std::vector<std::string> undatedValues(const TAnswerNode* series) {
    std::vector<std::string> values;
    for (const TAnswerNode* data = series->first_node(); data != nullptr; data = data->next_sibling()) {
        EXPECT_EQ(nameOf(data), "data");
        values.push_back(valueTextOf(data));
    }
    return values;
}

}  // namespace

TEST(ProbabilisticExport, EveryCashflowElementCarriesItsResultsBeforeItsChildren) {
    const TAnswer answer(answerInput());
    EXPECT_EQ(nameOf(answer.root()), "probabilisticAnalysis");
    EXPECT_EQ(childNames(answer.root()),
              std::vector<std::string>({"logSystemReport", "portfolioCashflow", "programCashflow"}));
    const std::vector<std::string> results = {"deterministicAnalysisReport", "deterministicAnalysisIndicator",
                                              "probabilisticAnalysisReport", "probabilisticAnalysisIndicator"};
    struct Case {
        const char* id;
        std::vector<std::string> children;
    };
    const Case cases[] = {{"PF", {"blockCashflow"}},
                          {"B1", {"fieldCashflow"}},
                          {"F1", {"projectCashflow", "projectCashflow"}},
                          {"P1", {}},
                          {"P2", {}},
                          {"PG", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const TAnswerNode* element = findCashflow(answer.root(), c.id);
        ASSERT_NE(element, nullptr);
        std::vector<std::string> expected = results;
        expected.insert(expected.end(), c.children.begin(), c.children.end());
        EXPECT_EQ(childNames(element), expected);
        const TAnswerNode* report = childOf(element, "probabilisticAnalysisReport");
        EXPECT_TRUE(attributesOf(report).empty());
        EXPECT_EQ(childNames(report), std::vector<std::string>({"nominalCashflowProbabilisticReport",
                                                                "discountedCashflowProbabilisticReport"}));
        const TAnswerNode* indicator = childOf(element, "probabilisticAnalysisIndicator");
        EXPECT_EQ(childNames(indicator),
                  std::vector<std::string>({"probabilisticEconomicIndicator", "probabilisticReserveIndicator"}));
    }
    // The context, the settings and the model are not written.
    EXPECT_EQ(answer.text.find("probabilisticContext"), std::string::npos);
    EXPECT_EQ(answer.text.find("brentOilPriceBrownianMotion"), std::string::npos);
}

TEST(ProbabilisticExport, ReportsWriteTheirSeriesInTheAnswerOrderWithEveryScenario) {
    const TAnswer answer(answerInput());
    const TAnswerNode* report = childOf(findCashflow(answer.root(), "P2"), "probabilisticAnalysisReport");
    const TAnswerNode* nominal = childOf(report, "nominalCashflowProbabilisticReport");
    const TAnswerNode* discounted = childOf(report, "discountedCashflowProbabilisticReport");
    EXPECT_EQ(childNames(nominal), scenarioWrittenNames("probabilisticScenarioNumber", "netCashflow"));
    EXPECT_EQ(childNames(discounted), scenarioWrittenNames("probabilisticScenarioNumber", "netPresentValue"));
    EXPECT_EQ(undatedValues(childOf(nominal, "probabilisticScenarioNumber")),
              std::vector<std::string>({"1", "2", "3"}));
    // P2 is an exploration project: no oil in any scenario, every entry written as 0.
    EXPECT_EQ(undatedValues(childOf(nominal, "producedOilVolumeBbl")), std::vector<std::string>({"0", "0", "0"}));
    EXPECT_EQ(undatedValues(childOf(discounted, "netPresentValue")).size(), 3u);
}

TEST(ProbabilisticExport, ValuesAreTheTreesFiguresIn17Digits) {
    TProbabilisticImported imported(answerInput());
    imported.analysis()->run();
    std::string text;
    imported.document.exportToXml(text);
    const TAnswer answer(answerInput());
    EXPECT_EQ(answer.text, text);  // the facade's answer is the document's export

    const TAnswerNode* portfolio = findCashflow(answer.root(), "PF");
    const TAnswerNode* economic =
        childOf(childOf(portfolio, "probabilisticAnalysisIndicator"), "probabilisticEconomicIndicator");
    EXPECT_EQ(childNames(economic), ECONOMIC_VALUE_NAMES);
    const TAnswerNode* reserve =
        childOf(childOf(portfolio, "probabilisticAnalysisIndicator"), "probabilisticReserveIndicator");
    EXPECT_EQ(childNames(reserve).size(), 12u);
    EXPECT_EQ(childNames(reserve).front(), "producedOilVolumeBbl1P");
    EXPECT_EQ(childNames(reserve).back(), "energeticProducedTotalVolumeBoe3P");

    // The scenario net present values and the mean, as the tree holds them.
    const TAnswerNode* discounted =
        childOf(childOf(portfolio, "probabilisticAnalysisReport"), "discountedCashflowProbabilisticReport");
    const std::vector<std::string> npvs = undatedValues(childOf(discounted, "netPresentValue"));
    ASSERT_EQ(npvs.size(), 3u);
    const double mean = (numberOf(npvs[0]) + numberOf(npvs[1]) + numberOf(npvs[2])) / 3.0;
    EXPECT_EQ(valueTextOf(childOf(economic, "npvMeanValue")), text17(mean));
}

TEST(ProbabilisticExport, StatisticsThatCannotBeComputedAreWrittenAsNan) {
    // One scenario: the deviation and everything built on it is NaN.
    const TAnswer answer(probabilisticInput({{BASE_SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"1\"/>"}}));
    const TAnswerNode* economic = childOf(childOf(findCashflow(answer.root(), "PF"), "probabilisticAnalysisIndicator"),
                                          "probabilisticEconomicIndicator");
    const std::string deviation = valueTextOf(childOf(economic, "npvStandardDeviation"));
    EXPECT_TRUE(deviation == "nan" || deviation == "-nan") << deviation;
    EXPECT_EQ(valueTextOf(childOf(economic, "npv50thPercentile")), valueTextOf(childOf(economic, "npvMeanValue")));
}

// The texts of the per-scenario reports formatted ahead on 1 or 4 threads give the bytes of the
// texts formatted as the tree is written; a document exported once then releases the rows,
// which nothing reads any more.
TEST(ProbabilisticExport, ReportTextsFormattedOnThreadsAreTheSameBytes) {
    TProbabilisticImported imported(probabilisticInput(
        {{"</portfolioCashflow>", PROGRAM}, {BASE_SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"40\"/>"}}));
    imported.analysis()->run();
    const auto answer = [&imported](std::size_t formattingThreads) {
        const auto pExporter = std::make_unique<TXmlExportProbabilisticAnalysis>(&imported.document, formattingThreads);
        std::string text;
        pExporter->exportDocument(text);
        return text;
    };
    const std::string unthreaded = answer(0);
    EXPECT_NE(unthreaded.find("<probabilisticScenarioNumber><data value=\"1\"/>"), std::string::npos);
    for (const std::size_t threads : {1, 4}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(answer(threads) == unthreaded);
    }
    imported.document.m_exportedOnce = true;
    EXPECT_TRUE(answer(4) == unthreaded);
    const TScenarioCashflowReport& report =
        *imported.find("P1")->getChild<TProbabilisticAnalysisReport>()->getChild<TDiscountedCashflowProbabilisticReport>();
    for (std::size_t k = 0; k < TScenarioCashflowReport::SERIES_COUNT; ++k) {
        EXPECT_EQ(report.getSeries(k).size(), 0u) << report.getSeries(k).getName();
    }
}

TEST(ProbabilisticExport, FormattingThreadsFollowTheEntriesAndTheCores) {
    struct TCase {
        std::size_t entries;
        unsigned cores;
        std::size_t threads;
    };
    const TCase cases[] = {
        {199999, 15, 0},   // below 200,000 entries: formatted as the tree is written
        {200000, 15, 1},   // two shares of 100,000
        {650000, 15, 5},   // six shares
        {6344000, 15, 14}, // 122 elements x 52 series x 1,000 scenarios: one per further core
        {6344000, 1, 0},   // a single core
        {6344000, 0, 0},   // the core count unknown
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries, " + std::to_string(c.cores) + " cores");
        EXPECT_EQ(TXmlExportProbabilisticAnalysis::formattingThreadCount(c.entries, c.cores), c.threads);
    }
}
