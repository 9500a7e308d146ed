// Recalculating an imported tree: the cost of one reset-and-calculate pass (the unit-cost
// indicators recalculate the tree for every trial price), on the example concession
// portfolio and on a generated portfolio of 100 projects over 40 yearly periods, beside a
// plain pass over flat arrays of the same number of series and periods, measured in the
// same run.
//
// The flat pass: S series of P doubles in one contiguous block, each reset from an input
// block (the first half) or to zeros (the second), then added into one of 24 totals, S
// being the series of the input document (elements holding data entries) and of the
// answer (the report lines), P the periods. Its time is the floor a recalculation of the
// tree could come near; the counter flatPassRatio is the tree's time over it. Both times are
// the fastest of their repetitions, which on a machine shared with other work are the ones
// least disturbed by it: the 100-project tree is recalculated for three seconds, the flat
// pass repeated for half a second and at least 200 times.
//
// Figures measured on 2026-12-27 on the code as it stands, one thread, on a machine of 15
// cores shared with other virtual machines (nothing else of ours running; twelve runs, six of
// them pinned to one core with taskset, each set of three right after the threaded analysis
// benchmarks):
//   example concession portfolio  935 series x 20 periods:     tree 0.020-0.021 ms,
//                                 flat 0.0086-0.0093 ms, ratio 2.3
//   100 projects x 40 years       18,622 series x 40 periods:  tree 1.10-1.72 ms,
//                                 flat 0.29-0.34 ms, ratio 3.5-5.5 (3.5-4.2 in eleven of the
//                                 twelve runs)
// The tree's time swings with the work of the other machines far more than the flat pass's.
// Counted by callgrind, one recalculation of 100 x 40 after the first ones (--toggle-collect and
// --dump-after on TDeterministicAnalysis::resetAndCalculateCashflows(); the flat pass through
// --toggle-collect on TFlatPass::run): tree 15.09 million instructions, flat 5.99 million, 2.5
// times. With callgrind's cache and branch simulation (32 MiB last-level cache): tree 152,000
// first-level instruction-cache misses (flat none), 654,000 first-level data misses (flat
// 140,000, sequential), 93,000 mispredicted branches (flat 18,600), 6,300 of them indirect. The
// tree's count moves by about 0.1 million from one build to another: where the linker puts the
// classes' type information decides which child lookups share a slot (XmlNode.h).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "PortfolioGenerator.h"

namespace {

using TNode = rapidxml::xml_node<char>;

std::string readExample(const char* name) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool isNamed(const TNode* node, const char* name) {
    return node->name_size() == std::strlen(name) && std::memcmp(node->name(), name, node->name_size()) == 0;
}

// Elements holding data entries (input series), and the lines of the reports inside a
// deterministicAnalysisReport element (report lines), in the text.
std::size_t countSeries(std::string text) {
    rapidxml::xml_document<char> document;
    document.parse<rapidxml::parse_non_destructive>(&text[0]);
    std::size_t count = 0;
    std::vector<TNode*> pending{document.first_node()};
    while (!pending.empty()) {
        TNode* node = pending.back();
        pending.pop_back();
        const TNode* first = node->first_node();
        const TNode* parent = node->parent();
        const bool reportLine = parent != nullptr && parent->parent() != nullptr &&
                                parent->parent()->type() == rapidxml::node_element &&
                                isNamed(parent->parent(), "deterministicAnalysisReport");
        if ((first != nullptr && isNamed(first, "data")) || reportLine) {
            ++count;
            continue;
        }
        for (TNode* child = node->first_node(); child != nullptr; child = child->next_sibling()) {
            if (child->type() == rapidxml::node_element) {
                pending.push_back(child);
            }
        }
    }
    return count;
}

// The flat pass described above.
class TFlatPass {
public:
    TFlatPass(std::size_t series, std::size_t periods)
        : m_series(series),
          m_periods(periods),
          m_values(series * periods),
          m_inputs(series * periods / 2 + periods),
          m_totals(24 * periods) {
        for (std::size_t i = 0; i < m_inputs.size(); ++i) {
            m_inputs[i] = 1.0 + static_cast<double>(i % 97);
        }
    }

    // Not inlined, so that a profiler can count its instructions apart from the loop timing it.
    __attribute__((noinline)) void run() {
        std::fill(m_totals.begin(), m_totals.end(), 0.0);
        for (std::size_t s = 0; s < m_series; ++s) {
            double* value = &m_values[s * m_periods];
            if (s < m_series / 2) {
                std::memcpy(value, &m_inputs[s * m_periods], m_periods * sizeof(double));
            } else {
                std::memset(value, 0, m_periods * sizeof(double));
            }
            double* total = &m_totals[(s % 24) * m_periods];
            for (std::size_t k = 0; k < m_periods; ++k) {
                total[k] += value[k];
            }
        }
        benchmark::DoNotOptimize(m_totals.data());
    }

private:
    std::size_t m_series;
    std::size_t m_periods;
    std::vector<double> m_values;
    std::vector<double> m_inputs;
    std::vector<double> m_totals;
};

// The flat pass is repeated at least this many times and for at least this long.
constexpr int FLAT_PASS_RUNS = 200;
constexpr double FLAT_PASS_SECONDS = 0.5;

void recalculate(benchmark::State& state, const std::string& input) {
    Kestrava::TDeterministicDocument document("deterministicDocument");
    document.m_version = "1.0.9147.3678";
    document.importFromXml(input);
    auto* pAnalysis = static_cast<Kestrava::TDeterministicAnalysis*>(document.getDecisionAnalysis());
    pAnalysis->run();
    std::string answer;
    document.exportToXml(answer);
    const std::size_t series = countSeries(input) + countSeries(answer);
    const std::size_t periods = document.getCashflowTimeline().size();

    using TClock = std::chrono::steady_clock;
    double treePassSeconds = 1e9;
    for (auto _ : state) {
        const TClock::time_point start = TClock::now();
        pAnalysis->resetAndCalculateCashflows();
        treePassSeconds = std::min(treePassSeconds, std::chrono::duration<double>(TClock::now() - start).count());
        benchmark::ClobberMemory();
    }
    TFlatPass flat(series, periods);
    double flatSeconds = 1e9;
    double flatTotalSeconds = 0.0;
    for (int i = 0; i < FLAT_PASS_RUNS || flatTotalSeconds < FLAT_PASS_SECONDS; ++i) {
        const TClock::time_point start = TClock::now();
        flat.run();
        const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        flatSeconds = std::min(flatSeconds, seconds);
        flatTotalSeconds += seconds;
    }
    state.counters["series"] = static_cast<double>(series);
    state.counters["periods"] = static_cast<double>(periods);
    state.counters["treePassMs"] = 1000.0 * treePassSeconds;
    state.counters["flatPassMs"] = 1000.0 * flatSeconds;
    state.counters["flatPassRatio"] = treePassSeconds / flatSeconds;
}

void BM_RecalculateConcessionPortfolio(benchmark::State& state) {
    recalculate(state, readExample("concession-portfolio.xml"));
}
BENCHMARK(BM_RecalculateConcessionPortfolio)->Unit(benchmark::kMicrosecond);

// 100 projects over 40 yearly periods, without the indicator passes.
void BM_RecalculateGeneratedPortfolio(benchmark::State& state) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = 100;
    shape.calculationOption = 1;
    recalculate(state, KestravaBench::TPortfolioGenerator(shape).generate());
}
// Three seconds of recalculations: their fastest is then less often one the other work slowed.
BENCHMARK(BM_RecalculateGeneratedPortfolio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
