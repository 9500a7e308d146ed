// The two Monte Carlo examples with uncertainties, run through the facade from the
// repository's folder: what their scenarios must show of the uncertainties' rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AnswerTree.h"
#include "UncertaintyInput.h"

using namespace KestravaTest;

namespace {

// The scenario entries of a series of a cash flow's per-scenario report.
std::vector<double> scenarioSeries(const TAnswerNode* cashflow, const char* report, const char* series) {
    std::vector<double> values;
    const TAnswerNode* element = childOf(childOf(childOf(cashflow, "probabilisticAnalysisReport"), report), series);
    for (const TAnswerNode* data = element->first_node(); data != nullptr; data = data->next_sibling()) {
        values.push_back(numberOf(valueTextOf(data)));
    }
    return values;
}

// A total of the cash flow's deterministic nominal indicator.
double deterministicTotal(const TAnswerNode* cashflow, const char* name) {
    return numberOf(valueTextOf(
        childOf(childOf(childOf(cashflow, "deterministicAnalysisIndicator"), "nominalCashflowIndicator"), name)));
}

// The level p at which the triangular distribution (a, b, c) gives x.
double triangularLevel(double a, double b, double c, double x) {
    return x <= b ? (x - a) * (x - a) / ((c - a) * (b - a)) : 1.0 - (c - x) * (c - x) / ((c - a) * (c - b));
}

}  // namespace

TEST(UncertaintyExamples, UserTableScenariosReplaceTheOilProfile) {
    // Scenario 3 is the project's own profile, scenario 2 three quarters of it in every year;
    // the other three differ from the input.
    const TAnswer answer(readExample("concession-portfolio-user-scenarios.xml"));
    ASSERT_EQ(answer.text.rfind("<?xml", 0), 0u) << answer.text.substr(0, 300);
    const TAnswerNode* project = findCashflow(answer.root(), "DEV-1");
    ASSERT_NE(project, nullptr);
    const double deterministic = deterministicTotal(project, "producedOilVolumeBbl");
    const std::vector<double> oil =
        scenarioSeries(project, "nominalCashflowProbabilisticReport", "producedOilVolumeBbl");
    ASSERT_EQ(oil.size(), 5u);
    EXPECT_NEAR(oil[2], deterministic, 1e-12 * deterministic);
    EXPECT_NEAR(oil[1], 0.75 * deterministic, 1e-12 * deterministic);
    for (const std::size_t s : {0u, 3u, 4u}) {
        EXPECT_GT(std::fabs(oil[s] - deterministic), 0.01 * deterministic) << s;
    }
    // The gas, which no uncertainty names, is the deterministic gas in every scenario.
    const double gas = deterministicTotal(project, "producedGasVolumeM3");
    for (const double scenarioGas :
         scenarioSeries(project, "nominalCashflowProbabilisticReport", "producedGasVolumeM3")) {
        EXPECT_NEAR(scenarioGas, gas, 1e-12 * gas);
    }
}

TEST(UncertaintyExamples, OilAndGasOfOneFieldShareTheirStratifiedLevel) {
    // DEV-1 produces only after the evaluation index, so each scenario's oil and gas volumes are
    // the deterministic ones times the triangular multipliers (0.70, 1.0, 1.20) and (0.60,
    // 1.0, 1.25) at one level p of the field. The level found from the oil gives the gas, and
    // the levels of the 100 scenarios are the grid k / 102, k = 1 .. 100, each once.
    const TAnswer answer(readExample("concession-portfolio-monte-carlo.xml"));
    const TAnswerNode* project = findCashflow(answer.root(), "DEV-1");
    ASSERT_NE(project, nullptr);
    const double oil = deterministicTotal(project, "producedOilVolumeBbl");
    const double gas = deterministicTotal(project, "producedGasVolumeM3");
    const std::vector<double> oilScenarios =
        scenarioSeries(project, "nominalCashflowProbabilisticReport", "producedOilVolumeBbl");
    const std::vector<double> gasScenarios =
        scenarioSeries(project, "nominalCashflowProbabilisticReport", "producedGasVolumeM3");
    ASSERT_EQ(oilScenarios.size(), 100u);
    ASSERT_EQ(gasScenarios.size(), 100u);
    std::vector<double> levels;
    for (std::size_t s = 0; s < 100; ++s) {
        SCOPED_TRACE(s);
        const double p = triangularLevel(0.70, 1.0, 1.20, oilScenarios[s] / oil);
        EXPECT_NEAR(gasScenarios[s], gas * triangularQuantile(0.60, 1.0, 1.25, p), 1e-9 * gas);
        levels.push_back(p);
    }
    std::sort(levels.begin(), levels.end());
    for (std::size_t k = 0; k < 100; ++k) {
        EXPECT_NEAR(levels[k], static_cast<double>(k + 1) / 102.0, 1e-9) << k;
    }
}

TEST(UncertaintyExamples, ReservePassKeepsTheScenariosValues) {
    // With reserve analysis each scenario is calculated again under locks, cut at the field's
    // economic limit: the uncertainties' values survive the second reset, so the base profile's
    // scenario still gives the deterministic (cut) volume, and the other profiles other volumes.
    const TAnswer answer(
        applyEdits(readExample("concession-portfolio-user-scenarios.xml"),
                   {{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"}}));
    const TAnswerNode* project = findCashflow(answer.root(), "DEV-1");
    ASSERT_NE(project, nullptr) << answer.text.substr(0, 300);
    const double deterministic = deterministicTotal(project, "producedOilVolumeBbl");
    const std::vector<double> oil =
        scenarioSeries(project, "nominalCashflowProbabilisticReport", "producedOilVolumeBbl");
    ASSERT_EQ(oil.size(), 5u);
    EXPECT_NEAR(oil[2], deterministic, 1e-12 * deterministic);
    EXPECT_LT(oil[1], 0.9 * deterministic);
}
