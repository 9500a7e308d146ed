// Monte Carlo analyses of the generated concession portfolio (PortfolioGenerator.h) of 100
// projects over 40 yearly periods, with the geometric Brownian Brent model from a fixed
// seed, 100 and 1,000 scenarios, without the indicator passes of the deterministic part
// (calculationOptionEnumValue 1); BM_MonteCarloUncertainties adds a triangular uncertainty on
// every project's oil, capex and fixed opex (block, field and project uncertainties above them).
// The scenarios run on worker trees beside the caller's, as many as the machine's cores allow
// (workerTrees; TMonteCarloScenarios), and the answer's per-scenario texts are formatted on
// threads; BM_MonteCarloOneTree runs the scenarios on the caller's tree alone.
//
// Each analysis runs in a child process of its own, so that its peak resident memory is its
// own (getrusage's ru_maxrss: peakRunMiB once the run is done, peakMiB at the end, the
// export included). The time is that of import, run and export (wall times); the counters give
// the import, the deterministic run, the scenarios' loop (scenarioSeconds) and the export apart,
// the loop's time per scenario against one reset and recalculation of the same tree in the same
// process, timed right before and right after the loop (scenarioPerRecalculation, below 1 when
// the scenarios share the cores; a scenario is one reset, the scenario step of the settings,
// one recalculation and two appends per element), the scenario step (the Brent factors, then
// the uncertainties) and the appends alone against the same recalculation, and the answer's size.
//
//   build/kestrava_bench --benchmark_filter=BM_MonteCarlo
//
// Figures measured on 2026-12-27 on the code as it stands, 15 cores shared with other virtual
// machines (load averages of 2.5 to 2.9; four runs):
//   scenarios  trees  seconds    loop         export       recalculation  peak run  peak         answer
//   100        12     0.27-0.29  0.16-0.19 s  0.07 s       2.1-2.6 ms     217 MiB   217 MiB      33 MiB
//   1,000      15     0.80-0.93  0.57-0.68 s  0.19-0.20 s  1.8-2.9 ms     333 MiB   362-363 MiB  188 MiB
//   1,000      1      3.1-3.4    2.9-3.2 s    0.19-0.21 s  2.1-2.3 ms     82 MiB    313-314 MiB  188 MiB
//   (scenarioPerRecalculation 0.24-0.32 on 15 trees, 0.63-0.77 on 12, 1.27-1.51 on one; the
//   recalculation it is measured against, a whole reset and calculation, resets each cash flow
//   as the calculation reaches it, which a scenario, whose step writes across the tree between
//   its reset and its calculation, cannot; import 0.014-0.022 s, the deterministic run 0.015-0.025 s).
// With every project uncertain (same runs):
//   scenarios  trees  seconds    loop         export       recalculation  peak run  peak         answer
//   100        12     0.28-0.30  0.18-0.19 s  0.07-0.08 s  1.9-2.6 ms     232 MiB   232 MiB      33 MiB
//   1,000      15     0.94-1.16  0.68-0.89 s  0.20-0.21 s  2.1-2.3 ms     391 MiB   391 MiB      193 MiB
//   of a recalculation: scenarioStepPerRecalculation (the Brent step and the uncertainties of 100
//   projects, 460 item uncertainties) 0.16-0.26; scenarioPerRecalculation 0.29-0.42 on 15 trees.
// The caller's tree grows by the rows alone, 52 doubles per element and scenario (122 elements:
// 44 MiB from 100 to 1,000 scenarios); while the scenarios run, each worker tree takes about
// 18 MiB besides (peak run), and it is freed before the export, whose peak is the tree's and
// the answer's text.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "LibDeterministicAnalysis/CashflowWalk.h"
#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibProbabilisticAnalysis/MonteCarloScenarios.h"
#include "LibProbabilisticAnalysis/ProbabilisticAnalysis.h"
#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticSettings.h"
#include "PortfolioGenerator.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int PROJECTS = 100;

struct TFigures {
    double total = 0.0;          // import, run and export
    double import = 0.0;         // the input read into the tree
    double deterministic = 0.0;  // the deterministic run before the scenarios
    double exportSeconds = 0.0;  // the answer written
    double scenarios = 0.0;      // the loop over the scenarios
    double recalculation = 0.0;  // one reset and recalculation of the tree
    double scenarioStep = 0.0;   // the settings' scenario step: the Brent factors sent down the tree,
                                 // then the uncertainties' changes of their items
    double appends = 0.0;        // the two appends of a scenario to every element's reports
    double peakRunMiB = 0.0;     // peak resident memory once the run is done
    double answerBytes = 0.0;
    double workerTrees = 0.0;    // the worker trees the scenarios ran on beside the caller's
    int failed = 0;
};

double seconds(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double peakMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// A triangular uncertainty (0.8, 1.0, 1.25) on every project's oil, capex and fixed opex:
// per block of the generator, a block, a field and one project uncertainty per project.
std::string everyProjectUncertain(int projects) {
    const std::string triangular =
        "<triangularSimulationModel><lowerLimit value=\"0.8\"/><mostLikely value=\"1\"/><upperLimit "
        "value=\"1.25\"/></triangularSimulationModel>";
    const auto item = [&triangular](const char* tag, const std::string& id) {
        return std::string("<") + tag + " nodeId=\"" + id + "\">" + triangular + "</" + tag + ">";
    };
    std::string xml;
    constexpr int PROJECTS_PER_BLOCK = 10;
    for (int b = 0; b * PROJECTS_PER_BLOCK < projects; ++b) {
        const std::string block = std::to_string(b);
        xml += "<blockCashflowUncertainty nodeId=\"B-" + block + "\"><fieldCashflowUncertainty nodeId=\"F-" + block +
               "\">";
        for (int j = 0; j < PROJECTS_PER_BLOCK && b * PROJECTS_PER_BLOCK + j < projects; ++j) {
            const std::string id = "P-" + block + "-" + std::to_string(j);
            xml += "<projectCashflowUncertainty nodeId=\"" + id + "\">";
            if (j == 0) {  // the exploration project has its geology and geophysics only
                xml += "<capexAccountUncertainty>" + item("intangibleCapexUncertainty", id + "-GG") +
                       "</capexAccountUncertainty>";
            } else {
                xml += "<revenueAccountUncertainty>" + item("oilRevenueUncertainty", id + "-OIL") +
                       "</revenueAccountUncertainty><capexAccountUncertainty>" +
                       item("intangibleCapexUncertainty", id + "-DRILL") +
                       item("tangibleCapexUncertainty", id + "-FPSO") +
                       item("abandonmentCapexUncertainty", id + "-ABEX") +
                       "</capexAccountUncertainty><opexAccountUncertainty>" +
                       item("fixedOpexUncertainty", id + "-FIXED") + "</opexAccountUncertainty>";
            }
            xml += "</projectCashflowUncertainty>";
        }
        xml += "</fieldCashflowUncertainty></blockCashflowUncertainty>";
    }
    return xml;
}

// The generated deterministic input as a Monte Carlo analysis of n scenarios, with the
// uncertainty elements given.
std::string probabilisticInput(int scenarios, const std::string& uncertainties = "") {
    KestravaBench::TPortfolioShape shape;
    shape.projects = PROJECTS;
    shape.periodMonths = 12;
    shape.calculationOption = 1;
    std::string text = KestravaBench::TPortfolioGenerator(shape).generate();
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
    };
    replace("<deterministicAnalysis ", "<probabilisticAnalysis ");
    replace("</deterministicAnalysis>", "</probabilisticAnalysis>");
    replace("<deterministicContext>", "<probabilisticContext>");
    replace("</deterministicContext>",
            "<probabilisticSettings><fixedRandomSeed value=\"1\"/><numberMonteCarloSimulations value=\"" +
                std::to_string(scenarios) +
                "\"/><brentOilPriceBrownianMotion><driftRate value=\"0.02\"/><volatility value=\"0.25\"/>"
                "<maximumPriceLimit value=\"200\"/></brentOilPriceBrownianMotion>" +
                uncertainties + "</probabilisticSettings></probabilisticContext>");
    return text;
}

// The mean time of one reset and recalculation of the analysis's tree.
double timeRecalculation(Kestrava::TProbabilisticAnalysis& analysis) {
    constexpr int RECALCULATIONS = 10;
    const TClock::time_point start = TClock::now();
    for (int i = 0; i < RECALCULATIONS; ++i) {
        analysis.resetAndCalculateCashflows();
    }
    return seconds(start, TClock::now()) / RECALCULATIONS;
}

// The run's steps as TProbabilisticAnalysis::run takes them, with the deterministic run and the
// scenarios' loop timed and, right before and right after the loop, the recalculation of the same tree.
void runTimed(Kestrava::TProbabilisticAnalysis& analysis, TFigures& figures) {
    TClock::time_point start = TClock::now();
    analysis.TDeterministicAnalysis::run();
    figures.deterministic = seconds(start, TClock::now());
    analysis.prepareScenarios();
    const double before = timeRecalculation(analysis);
    start = TClock::now();
    analysis.runMonteCarloSimulations();
    figures.scenarios = seconds(start, TClock::now());
    figures.recalculation = (before + timeRecalculation(analysis)) / 2.0;
    analysis.calculateStatistics();
}

// The mean times of the two parts of a scenario besides its reset and recalculation, measured
// once the answer is written (the appends add rows): the scenario step and the two appends.
void timeScenarioParts(Kestrava::TProbabilisticAnalysis& analysis, TFigures& figures) {
    constexpr int REPEATS = 10;
    Kestrava::TProbabilisticSettings& settings = analysis.getContext<Kestrava::TProbabilisticContext>()->getSettings();
    // The steps compound the revenue prices; nothing is calculated from them afterwards.
    TClock::time_point start = TClock::now();
    for (int i = 0; i < REPEATS; ++i) {
        settings.simulateScenario(static_cast<std::size_t>(i));
    }
    figures.scenarioStep = seconds(start, TClock::now()) / REPEATS;
    // Room for the rows appended here, as the run makes room for its own.
    auto reserve = [](Kestrava::TCashflowElement& element) {
        const auto& container = *element.getChild<Kestrava::TProbabilisticAnalysisReport>();
        container.getChild<Kestrava::TNominalCashflowProbabilisticReport>()->reserveRows(REPEATS);
        container.getChild<Kestrava::TDiscountedCashflowProbabilisticReport>()->reserveRows(REPEATS);
    };
    Kestrava::walkCashflows(analysis, reserve);
    start = TClock::now();
    for (int i = 0; i < REPEATS; ++i) {
        for (Kestrava::TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
            if (auto* pCashflow = dynamic_cast<Kestrava::TCashflowElement*>(pNode)) {
                analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TNominalCashflowProbabilisticReport), i);
                analysis.addScenarioToReports(*pCashflow, typeid(Kestrava::TDiscountedCashflowProbabilisticReport), i);
            }
        }
    }
    figures.appends = seconds(start, TClock::now()) / REPEATS;
}

// The analysis with its scenarios on worker trees as the machine's cores allow, or (oneTree) on
// the caller's tree alone: the input text not kept.
TFigures analyse(const std::string& input, bool oneTree) {
    TFigures figures;
    try {
        const TClock::time_point start = TClock::now();
        Kestrava::TProbabilisticDocument document("probabilisticDocument");
        document.m_version = "1.0.9147.3678";
        if (oneTree) {
            document.importTreeFromXml(input);
        } else {
            document.importFromXml(input);
        }
        figures.import = seconds(start, TClock::now());
        auto& analysis = static_cast<Kestrava::TProbabilisticAnalysis&>(*document.getDecisionAnalysis());
        figures.workerTrees =
            oneTree ? 0.0 : static_cast<double>(Kestrava::TMonteCarloScenarios::workerTreeCount(analysis));
        runTimed(analysis, figures);
        figures.peakRunMiB = peakMiB();
        std::string output;
        const TClock::time_point exportStart = TClock::now();
        document.exportToXml(output);
        figures.exportSeconds = seconds(exportStart, TClock::now());
        benchmark::DoNotOptimize(output.data());
        // The twenty recalculations timed around the loop are not part of the analysis.
        figures.total = seconds(start, TClock::now()) - 20 * figures.recalculation;
        figures.answerBytes = static_cast<double>(output.size());
        timeScenarioParts(analysis, figures);
    } catch (...) {
        figures.failed = 1;
    }
    return figures;
}

void measure(benchmark::State& state, const std::string& input, int scenarios, bool oneTree = false) {
    TFigures figures;
    double peak = 0.0;
    for (auto _ : state) {
        if (!KestravaBench::measureInChildProcess([&input, oneTree] { return analyse(input, oneTree); }, figures,
                                                  peak) ||
            figures.failed != 0) {
            state.SkipWithError("the analysis failed");
            break;
        }
        state.SetIterationTime(figures.total);
    }
    state.counters["workerTrees"] = figures.workerTrees;
    state.counters["importSeconds"] = figures.import;
    state.counters["deterministicSeconds"] = figures.deterministic;
    state.counters["scenarioSeconds"] = figures.scenarios;
    state.counters["exportSeconds"] = figures.exportSeconds;
    state.counters["recalculationMs"] = figures.recalculation * 1e3;
    state.counters["scenarioPerRecalculation"] = figures.scenarios / scenarios / figures.recalculation;
    state.counters["scenarioStepPerRecalculation"] = figures.scenarioStep / figures.recalculation;
    state.counters["appendPerRecalculation"] = figures.appends / figures.recalculation;
    state.counters["peakRunMiB"] = figures.peakRunMiB;
    state.counters["peakMiB"] = peak;
    state.counters["answerMiB"] = figures.answerBytes / (1024.0 * 1024.0);
}

void BM_MonteCarlo(benchmark::State& state) {
    const int scenarios = static_cast<int>(state.range(0));
    measure(state, probabilisticInput(scenarios), scenarios);
    state.SetLabel("100 projects, 40 periods, " + std::to_string(scenarios) + " scenarios");
}

// The same with the scenarios on the caller's tree alone.
void BM_MonteCarloOneTree(benchmark::State& state) {
    const int scenarios = static_cast<int>(state.range(0));
    measure(state, probabilisticInput(scenarios), scenarios, true);
    state.SetLabel("100 projects, 40 periods, " + std::to_string(scenarios) + " scenarios, the caller's tree alone");
}

// The same with a triangular uncertainty on every project's oil, capex and fixed opex.
void BM_MonteCarloUncertainties(benchmark::State& state) {
    const int scenarios = static_cast<int>(state.range(0));
    measure(state, probabilisticInput(scenarios, everyProjectUncertain(PROJECTS)), scenarios);
    state.SetLabel("100 projects, 40 periods, " + std::to_string(scenarios) + " scenarios, every project uncertain");
}

BENCHMARK(BM_MonteCarlo)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MonteCarloOneTree)->Arg(1000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MonteCarloUncertainties)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
