#include "SensitivityDocument.h"

namespace Kestrava {

void TSensitivityDocument::importFromXml(const std::string& /*xmlText*/) {}

void TSensitivityDocument::exportToXml(std::string& /*xmlText*/) {}

}  // namespace Kestrava
