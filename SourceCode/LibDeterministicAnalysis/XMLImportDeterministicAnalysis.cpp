#include "XMLImportDeterministicAnalysis.h"

namespace Kestrava {

TXmlImportDeterministicAnalysis::TXmlImportDeterministicAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlImportDecisionAnalysis(pOwnerDocument) {}

void TXmlImportDeterministicAnalysis::importDocument() {}

}  // namespace Kestrava
