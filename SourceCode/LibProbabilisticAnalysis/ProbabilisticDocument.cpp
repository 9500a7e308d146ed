/*
 * Passes the document's XML through an importer or exporter bound to this document, built for a
 * single call and destroyed when that call returns or throws.
 */
#include "ProbabilisticDocument.h"

#include <memory>

#include "XMLImportProbabilisticAnalysis.h"
#include "XmlExportProbabilisticAnalysis.h"

namespace Kestrava {

void TProbabilisticDocument::importTreeFromXml(const std::string& xmlText) {
    const auto pImporter = std::make_unique<TXmlImportProbabilisticAnalysis>(this);
    pImporter->parse(xmlText);
}

void TProbabilisticDocument::exportToXml(std::string& xmlText) {
    const auto pExporter = std::make_unique<TXmlExportProbabilisticAnalysis>(this);
    pExporter->exportDocument(xmlText);
}

}  // namespace Kestrava
