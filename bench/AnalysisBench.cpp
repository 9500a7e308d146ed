// Whole deterministic analyses of generated concession portfolios (PortfolioGenerator.h):
// 10, 100 and 1,000 projects over 40 yearly periods and 100 projects over 480 monthly
// periods, with the indicator passes (calculationOptionEnumValue 0: profitability,
// payback and the unit costs, which recalculate the tree for every trial price of every
// cash-flow element) and without them (1).
//
// Each analysis runs in a child process of its own, so that its peak resident memory
// (getrusage's ru_maxrss, reported by wait4 for that child) is its own. The time is that
// of one call of the library on the input text (import, run, export); the counters give
// the share of the run and the peak memory.
//
//   build/kestrava_bench --benchmark_filter=BM_Analysis/     every size but the largest
//   build/kestrava_bench --benchmark_filter=BM_AnalysisLarge  1,000 projects with the passes
//
// Figures measured while building them (one 15-core machine shared with other work, so
// wall times vary by a factor of about 1.5 from run to run):
//   projects  periods  option 1   option 0   peak memory
//   10        40       0.016 s    0.035 s    11 MiB
//   100       40       0.13 s     3.1-5.1 s  72 MiB
//   1,000     40       1.2 s      583 s      676 MiB
//   100       480      0.92 s     41 s       661 MiB
// The peak is that of writing the answer (the output tree and its text); the run itself
// needs about a third of it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "ChildProcess.h"
#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "PortfolioGenerator.h"

namespace {

struct TTimes {
    double total = 0.0;  // import, run and export
    double run = 0.0;
    int failed = 0;
};

// One analysis of the generated input, timed.
TTimes analyse(const KestravaBench::TPortfolioShape& shape) {
    using TClock = std::chrono::steady_clock;
    TTimes times;
    const std::string input = KestravaBench::TPortfolioGenerator(shape).generate();
    try {
        const TClock::time_point start = TClock::now();
        Kestrava::TDeterministicDocument document("deterministicDocument");
        document.m_version = "1.0.9147.3678";
        document.importFromXml(input);
        const TClock::time_point runStart = TClock::now();
        document.getDecisionAnalysis()->run();
        const TClock::time_point runEnd = TClock::now();
        std::string output;
        document.exportToXml(output);
        benchmark::DoNotOptimize(output.data());
        times.total = std::chrono::duration<double>(TClock::now() - start).count();
        times.run = std::chrono::duration<double>(runEnd - runStart).count();
    } catch (...) {
        times.failed = 1;
    }
    return times;
}

void BM_Analysis(benchmark::State& state) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = static_cast<int>(state.range(0));
    shape.periodMonths = static_cast<int>(state.range(1));
    shape.calculationOption = static_cast<int>(state.range(2));
    double peakMiB = 0.0;
    double runSeconds = 0.0;
    for (auto _ : state) {
        TTimes times;
        if (!KestravaBench::measureInChildProcess([&shape] { return analyse(shape); }, times, peakMiB) ||
            times.failed != 0) {
            state.SkipWithError("the analysis failed");
            break;
        }
        state.SetIterationTime(times.total);
        runSeconds = times.run;
    }
    state.counters["runSeconds"] = runSeconds;
    state.counters["peakMiB"] = peakMiB;
    state.SetLabel(std::to_string(shape.projects) + " projects, " +
                   std::to_string(shape.years * 12 / shape.periodMonths) + " periods, option " +
                   std::to_string(shape.calculationOption));
}

// Arguments: projects, months per period, calculationOptionEnumValue.
BENCHMARK(BM_Analysis)
    ->Args({10, 12, 1})
    ->Args({10, 12, 0})
    ->Args({100, 12, 1})
    ->Args({100, 12, 0})
    ->Args({1000, 12, 1})
    ->Args({100, 1, 1})
    ->Args({100, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The largest: a thousand projects with the indicator passes (minutes; run on its own).
BENCHMARK(BM_Analysis)
    ->Name("BM_AnalysisLarge")
    ->Args({1000, 12, 0})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
