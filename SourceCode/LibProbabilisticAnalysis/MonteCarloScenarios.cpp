/*
 * Plugs the probabilistic analysis into the range splitting of TScenarioRanges, which calls back
 * to prepare worker trees and to run a range of scenarios on a given tree.
 */
#include "MonteCarloScenarios.h"

#include "ProbabilisticAnalysis.h"
#include "ProbabilisticDocument.h"

namespace Kestrava {

TMonteCarloScenarios::TMonteCarloScenarios(TProbabilisticAnalysis& analysis)
    : TScenarioRanges(analysis, analysis.getScenarioCount()),
      m_drawsStart(analysis.getContext<TProbabilisticContext>()->getDrawsStart()) {}

void TMonteCarloScenarios::run() { run(workerTreeCount(static_cast<const TProbabilisticAnalysis&>(m_analysis))); }

std::size_t TMonteCarloScenarios::workerTreeCount(const TProbabilisticAnalysis& analysis) {
    return TScenarioRanges::workerTreeCount(analysis.getScenarioCount(), analysis);
}

// The cast is unchecked. It holds for the caller's analysis, which the constructor took as a
// TProbabilisticAnalysis, and for the trees prepareWorkerTree prepares.
void TMonteCarloScenarios::runScenarios(TDeterministicAnalysis& analysis, std::size_t first, std::size_t last) const {
    static_cast<TProbabilisticAnalysis&>(analysis).runScenarios(first, last);
}

std::unique_ptr<TDeterministicDocument> TMonteCarloScenarios::prepareWorkerTree(const std::string& inputText,
                                                                                std::size_t rows) const {
    auto pDocument = std::make_unique<TProbabilisticDocument>("probabilisticDocument");
    pDocument->importTreeFromXml(inputText);
    auto* pAnalysis = dynamic_cast<TProbabilisticAnalysis*>(pDocument->getDecisionAnalysis());
    if (pAnalysis != nullptr) {
        // Must precede prepareScenarioTree, whose calculation makes the context draw its
        // permutations and paths; set later, the state would not affect them.
        pAnalysis->getContext<TProbabilisticContext>()->startDrawsFrom(m_drawsStart);
        pAnalysis->prepareScenarioTree(rows);
    }
    return pDocument;
}

}  // namespace Kestrava
