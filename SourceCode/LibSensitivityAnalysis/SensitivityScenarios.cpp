/*
 * Runs index ranges of a sensitivity analysis's scenarios through the shared range runner. The
 * base class takes the scenario count at construction; of the two overridden hooks, one runs a
 * range on a given tree and the other builds a further tree from the input text.
 */
#include "SensitivityScenarios.h"

#include "SensitivityAnalysis.h"
#include "SensitivityDocument.h"

namespace Kestrava {

TSensitivityScenarios::TSensitivityScenarios(TSensitivityAnalysis& analysis)
    : TScenarioRanges(analysis, TSensitivityAnalysis::getScenarioCount(analysis)) {}

std::size_t TSensitivityScenarios::workerTreeCount(const TSensitivityAnalysis& analysis) {
    return TScenarioRanges::workerTreeCount(TSensitivityAnalysis::getScenarioCount(analysis), analysis);
}

void TSensitivityScenarios::runScenarios(TDeterministicAnalysis& analysis, std::size_t first,
                                         std::size_t last) const {
    // The cast is unchecked, so the analysis handed in must be a TSensitivityAnalysis.
    static_cast<TSensitivityAnalysis&>(analysis).runScenarios(first, last);
}

std::unique_ptr<TDeterministicDocument> TSensitivityScenarios::prepareWorkerTree(const std::string& inputText,
                                                                                 std::size_t /*rows*/) const {
    auto pDocument = std::make_unique<TSensitivityDocument>("sensitivityDocument");
    pDocument->importTreeFromXml(inputText);
    // An analysis of another type, or none, leaves the document as imported.
    if (auto* pAnalysis = dynamic_cast<TSensitivityAnalysis*>(pDocument->getDecisionAnalysis())) {
        pAnalysis->prepareScenarioTree();
    }
    return pDocument;
}

}  // namespace Kestrava
