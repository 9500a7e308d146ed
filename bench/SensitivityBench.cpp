// A sensitivity analysis of the generated portfolio of 100 projects over 40 yearly periods
// (PortfolioGenerator.h, without the indicator passes): 5 sweeps of 21 scenarios, the whole
// portfolio swept. A scenario is one reset and one recalculation of the tree, the factors sent
// down the tree and one row appended to two reports of every cash-flow element, so its cost is
// compared with that of one reset and recalculation of the same tree, measured right after each
// sweep. The answer (9 reports x 26 series x 21 rows per element, besides the deterministic
// answer) is then written; its bytes per second compare with BM_WriteSeries (XmlBench.cpp).
// Times are the thread's CPU time, the run's five repetitions summed up by their median.
//
//   build/kestrava_bench --benchmark_filter='BM_SensitivityRun|BM_WriteSeries/1000000/100$'
//
// Counters: deterministicSeconds (the deterministic run before the sweeps), sweepSeconds (the
// five sweeps; the iteration time is the two together), scenarioPerRecalculation
// (sweepSeconds / 105 over one reset and recalculation), appendPerRecalculation (one
// scenario's rows alone), exportSeconds and exportMiBPerSecond (the fastest of five writings
// of the answer), answerMiB.
//
// BM_SensitivitySweepsOnWorkerTrees runs the sweeps as the run takes them (runSweeps): the 105
// scenarios in contiguous ranges on worker trees beside the caller's (workerTrees), timed as
// wall times (sweepSeconds; the deterministic run and the export as counters).
//
//   build/kestrava_bench --benchmark_filter='BM_Sensitivity'
//
// Figures measured on 2026-12-27 on the code as it stands, 15 cores shared with other virtual
// machines (load averages of 2.2 to 4.0), the mean and the median of five runs, two series:
//   BM_SensitivityRun, the caller's tree alone: run 0.33-0.53 s and 0.36-0.51 s (deterministic
//   run 0.011-0.013 s); scenarioPerRecalculation 1.55-1.77, of which appendPerRecalculation
//   0.17-0.23 (the recalculation it is measured against, a whole reset and calculation, resets
//   each cash flow as the calculation reaches it, which a scenario, whose factors go down the tree
//   between its reset and its calculation, does not); answer 32.8 MiB written at 301-316 MiB/s
//   (BM_WriteSeries in the same runs: 345-352 MiB/s)
//   BM_SensitivitySweepsOnWorkerTrees, 12 worker trees: sweeps 0.18-0.21 s (mean) and 0.18-0.22 s
//   (median), export 0.11 s

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "LibSensitivityAnalysis/SensitivityAnalysis.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"
#include "LibSensitivityAnalysis/SensitivityReport/SensitivityAnalysisReport.h"
#include "LibSensitivityAnalysis/SensitivityScenarios.h"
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
constexpr int APPENDS = 21;
constexpr int EXPORTS = 5;

using TSweep = void (Kestrava::TSensitivityAnalysis::*)();
const TSweep SWEEP_STEPS[SWEEPS] = {
    &Kestrava::TSensitivityAnalysis::runMarrScenarios, &Kestrava::TSensitivityAnalysis::runPriceScenarios,
    &Kestrava::TSensitivityAnalysis::runProductionScenarios, &Kestrava::TSensitivityAnalysis::runCapexScenarios,
    &Kestrava::TSensitivityAnalysis::runOpexScenarios};

// The generated deterministic input of this many projects over 40 yearly periods, without the
// indicator passes, as a sensitivity input sweeping the whole portfolio.
std::string sensitivityInput(int projects) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = projects;
    shape.calculationOption = 1;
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

// The input read into the document, as the entry points read it; its analysis.
Kestrava::TSensitivityAnalysis& imported(Kestrava::TSensitivityDocument& document, const std::string& input) {
    document.m_version = "1.0.9147.3678";
    document.importFromXml(input);
    return static_cast<Kestrava::TSensitivityAnalysis&>(*document.getDecisionAnalysis());
}

void BM_SensitivityRun(benchmark::State& state) {
    const int projects = static_cast<int>(state.range(0));
    const std::string input = sensitivityInput(projects);
    double deterministicSeconds = 0.0;
    double sweepSeconds = 0.0;
    double recalculationSeconds = 0.0;
    double exportSeconds = 0.0;
    double appendSeconds = 0.0;
    double answerBytes = 0.0;
    for (auto _ : state) {
        Kestrava::TSensitivityDocument document("sensitivityDocument");
        Kestrava::TSensitivityAnalysis& analysis = imported(document, input);

        // The run's steps, timed apart: the deterministic run, then what follows it. After each
        // sweep, as many resets and recalculations of the same tree as the sweep has scenarios
        // (a scenario's own work), so that both figures sample the same stretches of a shared
        // machine's load.
        double start = cpuSeconds();
        analysis.TDeterministicAnalysis::run();
        deterministicSeconds = cpuSeconds() - start;
        start = cpuSeconds();
        analysis.prepareSweeps();
        sweepSeconds = cpuSeconds() - start;
        recalculationSeconds = 0.0;
        for (const TSweep sweep : SWEEP_STEPS) {
            start = cpuSeconds();
            (analysis.*sweep)();
            sweepSeconds += cpuSeconds() - start;
            start = cpuSeconds();
            for (int i = 0; i < SCENARIOS; ++i) {
                analysis.resetAndCalculateCashflows();
            }
            recalculationSeconds += cpuSeconds() - start;
        }
        recalculationSeconds /= SWEEPS * SCENARIOS;

        // The answer written a few times, the fastest kept: like BM_WriteSeries, on a heap that
        // already holds the memory the writer asks for (XmlBench.cpp keeps freed memory).
        exportSeconds = 0.0;
        for (int i = 0; i < EXPORTS; ++i) {
            std::string output;
            start = cpuSeconds();
            document.exportToXml(output);
            const double seconds = cpuSeconds() - start;
            exportSeconds = i == 0 ? seconds : std::min(exportSeconds, seconds);
            answerBytes = static_cast<double>(output.size());
            benchmark::DoNotOptimize(output.data());
        }

        // One scenario's rows alone: a nominal and a discounted row under every element.
        start = cpuSeconds();
        for (int i = 0; i < APPENDS; ++i) {
            for (Kestrava::TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr;
                 pNode = pNode->getNextSibling()) {
                if (auto* pCashflow = dynamic_cast<Kestrava::TCashflowElement*>(pNode)) {
                    analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TNominalPriceSensitivityReport), 1.0);
                    analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TDiscontedPriceSensitivityReport), 1.0);
                }
            }
        }
        appendSeconds = (cpuSeconds() - start) / APPENDS;
        benchmark::ClobberMemory();
        state.SetIterationTime(deterministicSeconds + sweepSeconds);
    }
    const double scenarioSeconds = sweepSeconds / (SWEEPS * SCENARIOS);
    state.counters["deterministicSeconds"] = deterministicSeconds;
    state.counters["sweepSeconds"] = sweepSeconds;
    state.counters["scenarioPerRecalculation"] = scenarioSeconds / recalculationSeconds;
    state.counters["appendPerRecalculation"] = appendSeconds / recalculationSeconds;
    state.counters["exportSeconds"] = exportSeconds;
    state.counters["answerMiB"] = answerBytes / (1024.0 * 1024.0);
    state.counters["exportMiBPerSecond"] = answerBytes / (1024.0 * 1024.0) / exportSeconds;
    state.SetLabel(std::to_string(projects) + " projects, 40 periods, 5 sweeps x " + std::to_string(SCENARIOS) +
                   " scenarios");
}

// The five sweeps as the run takes them (TSensitivityAnalysis::runSweeps): the 105 scenarios in
// contiguous ranges on worker trees beside the caller's, as many as the machine's cores allow.
// Wall times, the iteration's the sweeps', with the deterministic run and the export as counters.
void BM_SensitivitySweepsOnWorkerTrees(benchmark::State& state) {
    using TClock = std::chrono::steady_clock;
    const auto wallSeconds = [](TClock::time_point from) {
        return std::chrono::duration<double>(TClock::now() - from).count();
    };
    const int projects = static_cast<int>(state.range(0));
    const std::string input = sensitivityInput(projects);
    struct {
        double workerTrees = 0.0;
        double deterministic = 0.0;  // the deterministic run and the sweeps' reports made ready
        double sweeps = 0.0;
        double written = 0.0;        // the answer written
    } seconds;
    for (auto _ : state) {
        Kestrava::TSensitivityDocument document("sensitivityDocument");
        Kestrava::TSensitivityAnalysis& analysis = imported(document, input);
        seconds.workerTrees = static_cast<double>(Kestrava::TSensitivityScenarios::workerTreeCount(analysis));
        TClock::time_point start = TClock::now();
        analysis.TDeterministicAnalysis::run();
        analysis.prepareSweeps();
        seconds.deterministic = wallSeconds(start);
        start = TClock::now();
        analysis.runSweeps();
        seconds.sweeps = wallSeconds(start);
        std::string output;
        start = TClock::now();
        document.exportToXml(output);
        seconds.written = wallSeconds(start);
        benchmark::DoNotOptimize(output.data());
        state.SetIterationTime(seconds.sweeps);
    }
    state.counters["workerTrees"] = seconds.workerTrees;
    state.counters["deterministicSeconds"] = seconds.deterministic;
    state.counters["sweepSeconds"] = seconds.sweeps;
    state.counters["exportSeconds"] = seconds.written;
    state.SetLabel(std::to_string(projects) + " projects, 40 periods, 5 sweeps x " + std::to_string(SCENARIOS) +
                   " scenarios on worker trees");
}

// Five single runs of the 100-project portfolio, their aggregates reported.
void fiveRunsOf100Projects(benchmark::internal::Benchmark* pBenchmark) {
    pBenchmark->Arg(100)
        ->UseManualTime()
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_SensitivityRun)->Apply(fiveRunsOf100Projects);
BENCHMARK(BM_SensitivitySweepsOnWorkerTrees)->Apply(fiveRunsOf100Projects);

}  // namespace
