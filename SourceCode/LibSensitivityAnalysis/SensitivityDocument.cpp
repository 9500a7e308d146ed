/*
 * Connects the document to its XML form: each call makes its own importer or exporter for this
 * document, so none of their state carries over between calls.
 */
#include "SensitivityDocument.h"

#include <memory>

#include "XMLImportSensitivityAnalysis.h"
#include "XmlExportSensitivityAnalysis.h"

namespace Kestrava {

void TSensitivityDocument::importTreeFromXml(const std::string& xmlText) {
    const auto pImporter = std::make_unique<TXmlImportSensitivityAnalysis>(this);
    pImporter->parse(xmlText);
}

void TSensitivityDocument::exportToXml(std::string& xmlText) {
    const auto pExporter = std::make_unique<TXmlExportSensitivityAnalysis>(this);
    pExporter->exportDocument(xmlText);
}

}  // namespace Kestrava
