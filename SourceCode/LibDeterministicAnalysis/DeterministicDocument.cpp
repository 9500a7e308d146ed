#include "DeterministicDocument.h"

#include <memory>

#include "XMLImportDeterministicAnalysis.h"
#include "XmlExportDeterministicAnalysis.h"

namespace Kestrava {

void TDeterministicDocument::importFromXml(const std::string& xmlText) {
    const auto pImporter = std::make_unique<TXmlImportDeterministicAnalysis>(this);
    pImporter->parse(xmlText);
}

void TDeterministicDocument::exportToXml(std::string& xmlText) {
    const auto pExporter = std::make_unique<TXmlExportDeterministicAnalysis>(this);
    pExporter->exportDocument(xmlText);
}

}  // namespace Kestrava
