#include "DeterministicDocument.h"

namespace Kestrava {

// The deterministic importer and exporter are not part of this build yet: an
// import builds no analysis element, so the facade answers that none was found.
void TDeterministicDocument::importFromXml(const std::string& /*xmlText*/) {}

void TDeterministicDocument::exportToXml(std::string& /*xmlText*/) {}

}  // namespace Kestrava
