#include "ProbabilisticDocument.h"

namespace Kestrava {

void TProbabilisticDocument::importFromXml(const std::string& /*xmlText*/) {}

void TProbabilisticDocument::exportToXml(std::string& /*xmlText*/) {}

}  // namespace Kestrava
