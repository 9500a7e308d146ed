#include "ProbabilisticDocument.h"

#include <memory>

#include "XMLImportProbabilisticAnalysis.h"

namespace Kestrava {

void TProbabilisticDocument::importFromXml(const std::string& xmlText) {
    const auto pImporter = std::make_unique<TXmlImportProbabilisticAnalysis>(this);
    pImporter->parse(xmlText);
}

void TProbabilisticDocument::exportToXml(std::string& /*xmlText*/) {}

}  // namespace Kestrava
