#include "ProbabilisticAnalysis.h"

#include "ProbabilisticContext.h"
#include "ProbabilisticSettings.h"

namespace Kestrava {

void TProbabilisticAnalysis::run() {
    TDeterministicAnalysis::run();
    runMonteCarloSimulations();
}

void TProbabilisticAnalysis::runMonteCarloSimulations() {
    const std::int32_t n = getContext<TProbabilisticContext>()->getSettings().numberMonteCarloSimulations.getValue();
    TProbabilisticSettings& settings = getContext<TProbabilisticContext>()->getSettings();
    const bool reserveAnalysis = isReserveAnalysis();
    for (std::int32_t i = 0; i < n; ++i) {
        reset();
        settings.simulateScenario(static_cast<std::size_t>(i));
        calculate();
        if (reserveAnalysis) {
            lockInputs(RESERVE_ANALYSIS_LEVEL, true);
            lockInputs(ALL_INPUTS_LEVEL, true);
            reset();
            calculate();
        }
        if (reserveAnalysis) {
            lockInputs(ALL_INPUTS_LEVEL, false);
            lockInputs(RESERVE_ANALYSIS_LEVEL, false);
        }
    }
}

}  // namespace Kestrava
