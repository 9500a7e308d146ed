#pragma once

#include "../LibDeterministicAnalysis/DeterministicDocument.h"

namespace Kestrava {

// Document of a sensitivity analysis ("sensitivityDocument"). Its importer, run
// and exporter are not part of this build: an import builds no analysis element.
class TSensitivityDocument : public TDeterministicDocument {
public:
    using TDeterministicDocument::TDeterministicDocument;
    void importFromXml(const std::string& xmlText) override;
    void exportToXml(std::string& xmlText) override;
};

}  // namespace Kestrava
