#pragma once

#include "../LibDecisionAnalysis/DecisionDocument.h"

namespace Kestrava {

// Document of a deterministic analysis ("deterministicDocument").
class TDeterministicDocument : public TDecisionDocument {
public:
    using TDecisionDocument::TDecisionDocument;
    // Parses the text and builds the tree with a TXmlImportDeterministicAnalysis
    // that lives for this call only, also when it throws.
    void importFromXml(const std::string& xmlText) override;
    // Writes the tree at the end of xmlText with a TXmlExportDeterministicAnalysis
    // that lives for this call only, also when it throws.
    void exportToXml(std::string& xmlText) override;
};

}  // namespace Kestrava
