/*
 * Moves the tree between XML and memory, and keeps the input text only when the imported analysis
 * may run on worker trees.
 */
#include "DeterministicDocument.h"

#include <memory>

#include "DeterministicAnalysis.h"
#include "XMLImportDeterministicAnalysis.h"
#include "XmlExportDeterministicAnalysis.h"

namespace Kestrava {

void TDeterministicDocument::importFromXml(const std::string& xmlText) {
    // Cleared first, so that an import that throws leaves no text of an earlier one behind.
    m_inputText.clear();
    importTreeFromXml(xmlText);
    // Asked after the import, since the answer comes from the analysis found in the new tree.
    if (keepsInputText()) {
        m_inputText = xmlText;
    }
}

bool TDeterministicDocument::keepsInputText() const {
    // An absent analysis, or one of another kind, gives null and so keeps no text.
    const auto* pAnalysis = dynamic_cast<const TDeterministicAnalysis*>(getDecisionAnalysis());
    return pAnalysis != nullptr && pAnalysis->mayRunOnWorkerTrees();
}

void TDeterministicDocument::importTreeFromXml(const std::string& xmlText) {
    const auto pImporter = std::make_unique<TXmlImportDeterministicAnalysis>(this);
    pImporter->parse(xmlText);
}

void TDeterministicDocument::exportToXml(std::string& xmlText) {
    const auto pExporter = std::make_unique<TXmlExportDeterministicAnalysis>(this);
    pExporter->exportDocument(xmlText);
}

}  // namespace Kestrava
