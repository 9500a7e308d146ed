#pragma once

#include "../LibDecisionAnalysis/XmlImportDecisionAnalysis.h"

namespace Kestrava {

// The importer of a "deterministicAnalysis" input: parses the text with the
// reading layer and builds the analysis tree under the document. The probabilistic
// and sensitivity importers derive from it.
//
// The walk of the deterministic vocabulary is not part of this build yet: the
// import parses and checks the text and builds nothing.
class TXmlImportDeterministicAnalysis : public TXmlImportDecisionAnalysis {
public:
    explicit TXmlImportDeterministicAnalysis(TDecisionDocument* pOwnerDocument);

    void importDocument() override;
};

}  // namespace Kestrava
