#include "MonteCarloScenarios.h"

#include <thread>

#include "ProbabilisticAnalysis.h"
#include "ProbabilisticDocument.h"
#include "LibDeterministicAnalysis/WorkerTrees.h"

namespace Kestrava {

namespace {

// Fewer scenarios than this run on the caller's tree alone, and a worker tree takes no fewer
// than SCENARIOS_PER_TREE: before its first scenario it is imported and calculated once or
// twice, as much as a few scenarios cost.
constexpr std::size_t MINIMUM_PARALLEL_SCENARIOS = 16;
constexpr std::size_t SCENARIOS_PER_TREE = 8;

}  // namespace

TMonteCarloScenarios::TMonteCarloScenarios(TProbabilisticAnalysis& analysis)
    : TScenarioRanges(analysis, analysis.getScenarioCount()),
      m_drawsStart(analysis.getContext<TProbabilisticContext>()->getDrawsStart()) {}

void TMonteCarloScenarios::run() { run(workerTreeCount(static_cast<const TProbabilisticAnalysis&>(m_analysis))); }

std::size_t TMonteCarloScenarios::workerTreeCount(std::size_t scenarios, std::size_t elements, std::size_t periods,
                                                  unsigned cores) {
    if (scenarios < MINIMUM_PARALLEL_SCENARIOS) {
        return 0;
    }
    return countWorkerTrees(scenarios / SCENARIOS_PER_TREE, elements, periods, cores);
}

std::size_t TMonteCarloScenarios::workerTreeCount(const TProbabilisticAnalysis& analysis) {
    const auto* pDocument = dynamic_cast<const TFrameworkDocument*>(analysis.getOwnerDocument());
    if (pDocument == nullptr) {
        return 0;
    }
    return workerTreeCount(analysis.getScenarioCount(), analysis.getCashflowElements().size(),
                           pDocument->getCashflowTimeline().size(), std::thread::hardware_concurrency());
}

void TMonteCarloScenarios::runScenarios(TDeterministicAnalysis& analysis, std::size_t first, std::size_t last) const {
    static_cast<TProbabilisticAnalysis&>(analysis).runScenarios(first, last);
}

std::unique_ptr<TDeterministicDocument> TMonteCarloScenarios::prepareWorkerTree(const std::string& inputText,
                                                                                std::size_t rows) const {
    auto pDocument = std::make_unique<TProbabilisticDocument>("probabilisticDocument");
    pDocument->importTreeFromXml(inputText);
    auto* pAnalysis = dynamic_cast<TProbabilisticAnalysis*>(pDocument->getDecisionAnalysis());
    if (pAnalysis != nullptr) {
        pAnalysis->getContext<TProbabilisticContext>()->startDrawsFrom(m_drawsStart);
        pAnalysis->prepareScenarioTree(rows);
    }
    return pDocument;
}

}  // namespace Kestrava
