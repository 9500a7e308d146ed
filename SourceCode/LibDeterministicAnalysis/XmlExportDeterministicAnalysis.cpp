#include "XmlExportDeterministicAnalysis.h"

namespace Kestrava {

TXmlExportDeterministicAnalysis::TXmlExportDeterministicAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlExportDecisionAnalysis(pOwnerDocument) {}

void TXmlExportDeterministicAnalysis::exportRoot() {}

}  // namespace Kestrava
