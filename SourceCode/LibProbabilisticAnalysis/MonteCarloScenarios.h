#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "LibDeterministicAnalysis/ScenarioRanges.h"
#include "ProbabilisticContext.h"

namespace Kestrava {

class TProbabilisticAnalysis;

// The n scenarios of a Monte Carlo run (TProbabilisticAnalysis::runScenarios), on the
// caller's tree alone or in contiguous ranges on worker trees (TScenarioRanges).
//
// A scenario draws no random number: every permutation and price path of the run is drawn by
// the context's reset and update in the deterministic part of the run, from the engine state
// the reset starts them from. A worker tree is the input imported again, its context's reset
// started from the caller's engine state (TProbabilisticContext::startDrawsFrom: the seed the
// random device gave for fixedRandomSeed 0 included), so that it draws the same permutations
// and paths, then calculated as the deterministic run calculates the caller's tree before its
// reports and indicators (its cash flows and reserve pass, the reserve lock released at the
// end); the reports and indicators of the deterministic run, which no scenario reads, are
// neither built nor calculated there. User scenario tables are read again by every worker
// tree.
class TMonteCarloScenarios : public TScenarioRanges {
public:
    // The scenarios of the analysis, n = numberMonteCarloSimulations (at least 0), after the
    // deterministic run has drawn its random numbers.
    explicit TMonteCarloScenarios(TProbabilisticAnalysis& analysis);

    // On worker trees as many as workerTreeCount gives for this machine's cores.
    void run();
    using TScenarioRanges::run;

    // The worker trees for the analysis's scenarios on this machine's cores
    // (TScenarioRanges::workerTreeCount).
    static std::size_t workerTreeCount(const TProbabilisticAnalysis& analysis);

private:
    void runScenarios(TDeterministicAnalysis& analysis, std::size_t first, std::size_t last) const override;
    std::unique_ptr<TDeterministicDocument> prepareWorkerTree(const std::string& inputText,
                                                              std::size_t rows) const override;

    // The engine state the caller's draws started from.
    const TProbabilisticContext::TRandomEngine m_drawsStart;
};

}  // namespace Kestrava
