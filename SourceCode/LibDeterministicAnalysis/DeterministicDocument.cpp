#include "DeterministicDocument.h"

#include <memory>
#include <typeinfo>

#include "DeterministicAnalysis.h"
#include "XMLImportDeterministicAnalysis.h"
#include "XmlExportDeterministicAnalysis.h"

namespace Kestrava {

void TDeterministicDocument::importFromXml(const std::string& xmlText) {
    m_inputText.clear();
    importTreeFromXml(xmlText);
    if (keepsInputText()) {
        m_inputText = xmlText;
    }
}

bool TDeterministicDocument::keepsInputText() const {
    for (const TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (typeid(*pNode) == typeid(TDeterministicAnalysis)) {
            return static_cast<const TDeterministicAnalysis*>(pNode)->asksForUnitCosts();
        }
    }
    return false;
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
