#include "ProbabilisticDocument.h"

#include <memory>
#include <typeinfo>

#include "MonteCarloScenarios.h"
#include "ProbabilisticAnalysis.h"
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

bool TProbabilisticDocument::keepsInputText() const {
    for (const TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (typeid(*pNode) == typeid(TProbabilisticAnalysis)) {
            return TMonteCarloScenarios::workerTreeCount(*static_cast<const TProbabilisticAnalysis*>(pNode)) > 0;
        }
    }
    return false;
}

}  // namespace Kestrava
