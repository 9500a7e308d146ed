// Recalculating an imported tree: the cost of one reset-and-calculate pass of the example
// concession portfolio (the unit-cost indicators recalculate the tree for every trial).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"

namespace {

std::string readExample(const char* name) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_RecalculateConcessionPortfolio(benchmark::State& state) {
    Kestrava::TDeterministicDocument document("deterministicDocument");
    document.importFromXml(readExample("concession-portfolio.xml"));
    auto* pAnalysis = static_cast<Kestrava::TDeterministicAnalysis*>(document.getDecisionAnalysis());
    pAnalysis->run();
    for (auto _ : state) {
        pAnalysis->resetAndCalculateCashflows();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecalculateConcessionPortfolio)->Unit(benchmark::kMicrosecond);

}  // namespace
