#pragma once

#include "../LibDeterministicAnalysis/DeterministicDocument.h"

namespace Kestrava {

// Document of a probabilistic analysis ("probabilisticDocument"). Its importer,
// run and exporter are not part of this build: an import builds no analysis element.
class TProbabilisticDocument : public TDeterministicDocument {
public:
    using TDeterministicDocument::TDeterministicDocument;
    void importFromXml(const std::string& xmlText) override;
    void exportToXml(std::string& xmlText) override;
};

}  // namespace Kestrava
