#pragma once

#include "../LibDeterministicAnalysis/DeterministicDocument.h"

namespace Kestrava {

// Document of a sensitivity analysis ("sensitivityDocument").
class TSensitivityDocument : public TDeterministicDocument {
public:
    using TDeterministicDocument::TDeterministicDocument;
    // Parses the text and builds the tree with a TXmlImportSensitivityAnalysis that lives
    // for this call only, also when it throws.
    void importTreeFromXml(const std::string& xmlText) override;
    // Writes the tree at the end of xmlText with a TXmlExportSensitivityAnalysis that lives
    // for this call only, also when it throws.
    void exportToXml(std::string& xmlText) override;
};

}  // namespace Kestrava
