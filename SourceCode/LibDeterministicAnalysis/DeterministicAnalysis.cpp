#include "DeterministicAnalysis.h"

namespace Kestrava {

// The driver (context reset and time frame, reset and calculation of the cash flows,
// reserve-analysis second pass, reports and indicators) comes with the deterministic run.
void TDeterministicAnalysis::run() {}

}  // namespace Kestrava
