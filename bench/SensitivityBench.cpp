// A sensitivity analysis of the generated portfolio of 100 projects over 40 yearly periods
// (PortfolioGenerator.h, without the indicator passes): 5 sweeps of 21 scenarios, the whole
// portfolio swept. A scenario is one reset and one recalculation of the tree plus one row
// appended to a report of every cash-flow element, so its cost is compared with that of one
// reset and recalculation of the same tree, measured in the same process right after the
// sweeps. The answer (9 reports x 26 series x 21 rows per element, besides the deterministic
// answer) is then written; its bytes per second compare with BM_WriteSeries (XmlBench.cpp).
//
//   build/kestrava_bench --benchmark_filter='BM_Sensitivity|BM_WriteSeries/1000000/100'
//
// Counters: deterministicSeconds (the deterministic run before the sweeps), sweepSeconds (the
// five sweeps), scenarioPerRecalculation (sweepSeconds / 105 over one reset and recalculation),
// exportSeconds and exportMiBPerSecond (the answer written to its text), answerMiB.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>

#include "LibSensitivityAnalysis/SensitivityAnalysis.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"
#include "LibSensitivityAnalysis/SensitivityReport/SensitivityAnalysisReport.h"
#include "PortfolioGenerator.h"

namespace {

// The thread's CPU time in seconds: the figures are compared with each other on a machine
// shared with other work, where wall times vary with the load.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int SCENARIOS = 21;
constexpr int SWEEPS = 5;
constexpr int RECALCULATIONS = SWEEPS * SCENARIOS;

// The generated deterministic input as a sensitivity input sweeping the whole portfolio.
std::string sensitivityInput(const KestravaBench::TPortfolioShape& shape) {
    std::string text = KestravaBench::TPortfolioGenerator(shape).generate();
    const auto replace = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace("<deterministicAnalysis ", "<sensitivityAnalysis ");
    replace("</deterministicAnalysis>", "</sensitivityAnalysis>");
    replace("<deterministicContext>", "<sensitivityContext>");
    replace("</deterministicContext>",
            "<sensitivitySettings><sensitivityCashflow nodeId=\"PF\"><numberScenarios value=\"" +
                std::to_string(SCENARIOS) +
                "\"/><minimumMARR value=\"0.05\"/><maximumMARR value=\"0.15\"/><minimumPrice value=\"0.5\"/>"
                "<maximumPrice value=\"1.5\"/><minimumProduction value=\"0.5\"/><maximumProduction value=\"1.5\"/>"
                "<minimumCapex value=\"0.5\"/><maximumCapex value=\"1.5\"/><minimumOpex value=\"0.5\"/>"
                "<maximumOpex value=\"1.5\"/></sensitivityCashflow></sensitivitySettings></sensitivityContext>");
    return text;
}

void BM_SensitivityRun(benchmark::State& state) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = static_cast<int>(state.range(0));
    shape.calculationOption = 1;
    const std::string input = sensitivityInput(shape);
    double deterministicSeconds = 0.0;
    double sweepSeconds = 0.0;
    double recalculationSeconds = 0.0;
    double exportSeconds = 0.0;
    double appendSeconds = 0.0;
    double runWallSeconds = 0.0;
    double answerBytes = 0.0;
    for (auto _ : state) {
        Kestrava::TSensitivityDocument document("sensitivityDocument");
        document.m_version = "1.0.9147.3678";
        document.importFromXml(input);
        auto& analysis = static_cast<Kestrava::TSensitivityAnalysis&>(*document.getDecisionAnalysis());

        // The run's steps, timed apart: the deterministic run, then what follows it.
        const auto wallStart = std::chrono::steady_clock::now();
        double start = cpuSeconds();
        analysis.TDeterministicAnalysis::run();
        deterministicSeconds = cpuSeconds() - start;
        start = cpuSeconds();
        analysis.prepareSweeps();
        analysis.runSweeps();
        sweepSeconds = cpuSeconds() - start;
        runWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

        std::string output;
        start = cpuSeconds();
        document.exportToXml(output);
        exportSeconds = cpuSeconds() - start;
        answerBytes = static_cast<double>(output.size());
        benchmark::DoNotOptimize(output.data());

        // One reset and recalculation of the same tree, the scenario's own work.
        start = cpuSeconds();
        for (int i = 0; i < RECALCULATIONS; ++i) {
            analysis.resetAndCalculateCashflows();
        }
        recalculationSeconds = (cpuSeconds() - start) / RECALCULATIONS;
        // One scenario's rows alone: a nominal and a discounted row under every element.
        start = cpuSeconds();
        for (int i = 0; i < RECALCULATIONS; ++i) {
            for (Kestrava::TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr;
                 pNode = pNode->getNextSibling()) {
                if (auto* pCashflow = dynamic_cast<Kestrava::TCashflowElement*>(pNode)) {
                    analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TNominalPriceSensitivityReport), 1.0);
                    analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TDiscontedPriceSensitivityReport), 1.0);
                }
            }
        }
        appendSeconds = (cpuSeconds() - start) / RECALCULATIONS;
        benchmark::ClobberMemory();
        state.SetIterationTime(deterministicSeconds + sweepSeconds);
    }
    const double scenarioSeconds = sweepSeconds / (SWEEPS * SCENARIOS);
    state.counters["runWallSeconds"] = runWallSeconds;
    state.counters["deterministicSeconds"] = deterministicSeconds;
    state.counters["sweepSeconds"] = sweepSeconds;
    state.counters["scenarioPerRecalculation"] = scenarioSeconds / recalculationSeconds;
    state.counters["appendPerRecalculation"] = appendSeconds / recalculationSeconds;
    state.counters["exportSeconds"] = exportSeconds;
    state.counters["answerMiB"] = answerBytes / (1024.0 * 1024.0);
    state.counters["exportMiBPerSecond"] = answerBytes / (1024.0 * 1024.0) / exportSeconds;
    state.SetLabel(std::to_string(shape.projects) + " projects, 40 periods, 5 sweeps x " + std::to_string(SCENARIOS) +
                   " scenarios");
}

BENCHMARK(BM_SensitivityRun)->Arg(100)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
