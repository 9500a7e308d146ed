// Whole deterministic analyses of generated concession portfolios (PortfolioGenerator.h):
// 10, 100 and 1,000 projects over 40 yearly periods and 100 and 1,000 projects over 480
// monthly periods, with the indicator passes (calculationOptionEnumValue 0: profitability,
// payback and the unit costs, which recalculate the tree for every trial price of every
// cash-flow element, on worker threads) and without them (1).
//
// Each analysis runs in a child process of its own, so that its peak resident memory
// (getrusage's ru_maxrss, reported by wait4 for that child) is its own. The time is that
// of one call of the library on the input text (import, run, export); the counters give
// the run's share, the peak memory, the answer's size, the tree recalculations (those of
// the worker trees included), the run's wall time per recalculation and the processor time
// of all threads.
//
//   build/kestrava_bench --benchmark_filter=BM_Analysis/          every size but the largest
//   build/kestrava_bench --benchmark_filter=BM_AnalysisLarge/1000/12/0   1,000 yearly, passes
//   build/kestrava_bench --benchmark_filter=BM_AnalysisLarge/1000/1/1    1,000 monthly
//
// Figures measured on 2026-12-27 on the code as it stands, on one machine of 15 cores shared
// with other virtual machines (load averages of 0.8 to 9.0 during the runs, the high ends from
// the 1,000-project run with the passes; four runs of each, two of the 1,000 x 480; wall times
// vary by a factor of up to 1.5 from run to run with the other work):
//   projects  periods  option  time          peak       answer     recalculations  processor
//   10        40       1       0.008-0.012 s 10 MiB     1.7 MiB    1               0.009-0.013 s
//   10        40       0       0.026-0.034 s 34 MiB     1.7 MiB    237             0.12-0.13 s
//   100       40       1       0.068-0.10 s  63 MiB     15 MiB     1               0.075-0.11 s
//   100       40       0       0.43-0.45 s   283 MiB    15 MiB     2,588           4.5-4.8 s
//   1,000     40       1       0.72-0.95 s   494 MiB    146 MiB    1               0.79-1.06 s
//   1,000     40       0       28.5-30.7 s   2,272 MiB  146 MiB    23,162          386-413 s
//   100       480      1       0.59-0.69 s   354 MiB    148 MiB    1               0.69-0.77 s
//   100       480      0       2.81-3.10 s   2,057 MiB  148 MiB    2,562           32-35 s
//   1,000     480      1       5.87-5.89 s   2,831 MiB  1,454 MiB  1               6.8-6.9 s
// With the passes, the peak is that of the worker trees; without them, that of the end of
// the export, when the tree without its report lines and the whole answer are held together.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
    double answerBytes = 0.0;
    double recalculations = 0.0;  // tree recalculations, worker trees' included
    double cpuSeconds = 0.0;      // processor time of the child, all threads, the input's making included
    int failed = 0;
};

double processorSeconds() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One analysis of the generated input, timed.
TTimes analyse(const KestravaBench::TPortfolioShape& shape) {
    using TClock = std::chrono::steady_clock;
    TTimes times;
    const std::string input = KestravaBench::TPortfolioGenerator(shape).generate();
    try {
        const TClock::time_point start = TClock::now();
        Kestrava::TDeterministicDocument document("deterministicDocument");
        document.m_version = "1.0.9147.3678";
        document.m_exportedOnce = true;  // as the library's entry points call it
        document.importFromXml(input);
        const TClock::time_point runStart = TClock::now();
        document.getDecisionAnalysis()->run();
        const TClock::time_point runEnd = TClock::now();
        std::string output;
        document.exportToXml(output);
        benchmark::DoNotOptimize(output.data());
        times.total = std::chrono::duration<double>(TClock::now() - start).count();
        times.run = std::chrono::duration<double>(runEnd - runStart).count();
        times.answerBytes = static_cast<double>(output.size());
        times.recalculations = static_cast<double>(document.getTreeRecalculationCount());
        times.cpuSeconds = processorSeconds();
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
    TTimes last;
    for (auto _ : state) {
        TTimes times;
        if (!KestravaBench::measureInChildProcess([&shape] { return analyse(shape); }, times, peakMiB) ||
            times.failed != 0) {
            state.SkipWithError("the analysis failed");
            break;
        }
        state.SetIterationTime(times.total);
        runSeconds = times.run;
        last = times;
    }
    state.counters["runSeconds"] = runSeconds;
    state.counters["peakMiB"] = peakMiB;
    state.counters["cpuSeconds"] = last.cpuSeconds;
    state.counters["answerMiB"] = last.answerBytes / (1024.0 * 1024.0);
    state.counters["recalculations"] = last.recalculations;
    // Wall time of the run per tree recalculation (with the unit-cost passes on worker
    // threads, several recalculations run at once).
    state.counters["msPerRecalculation"] = last.recalculations > 0.0 ? 1000.0 * runSeconds / last.recalculations : 0.0;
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

// The largest (run each on its own, alone on the machine): a thousand projects with the
// indicator passes, and a thousand projects over 480 monthly periods without them.
BENCHMARK(BM_Analysis)
    ->Name("BM_AnalysisLarge")
    ->Args({1000, 12, 0})
    ->Args({1000, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
