#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "../LibDeterministicAnalysis/ScenarioRanges.h"

namespace Kestrava {

class TSensitivityAnalysis;

// The 5n scenarios of the five sweeps of a sensitivity run (TSensitivityAnalysis::runScenarios),
// on the caller's tree alone or in contiguous ranges on worker trees (TScenarioRanges). A worker
// tree is the input imported again and calculated as the deterministic run calculates the
// caller's tree before its reports and indicators (TSensitivityAnalysis::prepareScenarioTree).
// A range may hold the end of one sweep and the start of the next: every report's rows are
// still a contiguous run of its sweep's scenarios, in order.
class TSensitivityScenarios : public TScenarioRanges {
public:
    explicit TSensitivityScenarios(TSensitivityAnalysis& analysis);

    // The worker trees for the analysis's scenarios on this machine's cores.
    static std::size_t workerTreeCount(const TSensitivityAnalysis& analysis);

private:
    void runScenarios(TDeterministicAnalysis& analysis, std::size_t first, std::size_t last) const override;
    std::unique_ptr<TDeterministicDocument> prepareWorkerTree(const std::string& inputText,
                                                              std::size_t rows) const override;
};

}  // namespace Kestrava
