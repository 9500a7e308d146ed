#pragma once

#include "../LibDecisionAnalysis/DecisionDocument.h"

namespace Kestrava {

// Document of a deterministic analysis ("deterministicDocument").
class TDeterministicDocument : public TDecisionDocument {
public:
    using TDecisionDocument::TDecisionDocument;
    void importFromXml(const std::string& xmlText) override;
    void exportToXml(std::string& xmlText) override;
};

}  // namespace Kestrava
