#pragma once

#include "../LibDecisionAnalysis/XmlExportDecisionAnalysis.h"

namespace Kestrava {

// The exporter of a deterministic analysis: writes the calculated tree through
// the writing layer. The probabilistic and sensitivity exporters derive from it.
//
// The writing of the results is not part of this build yet: the root writer
// appends nothing, so the answer is the declaration alone.
class TXmlExportDeterministicAnalysis : public TXmlExportDecisionAnalysis {
public:
    explicit TXmlExportDeterministicAnalysis(TDecisionDocument* pOwnerDocument);

    void exportRoot() override;
};

}  // namespace Kestrava
