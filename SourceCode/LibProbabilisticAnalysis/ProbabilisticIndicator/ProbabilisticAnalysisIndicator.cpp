/*
 * Fans each step out to the economic and reserve indicators below the container. Both are looked
 * up by type, so they must exist before reset or calculate runs.
 */
#include "ProbabilisticAnalysisIndicator.h"

#include "ProbabilisticEconomicIndicator.h"
#include "ProbabilisticReserveIndicator.h"

namespace Kestrava {

void TProbabilisticAnalysisIndicator::createChildren() {
    appendChild(
        new TProbabilisticEconomicIndicator(getOwnerDocument(), getDefaultTag<TProbabilisticEconomicIndicator>()));
    appendChild(
        new TProbabilisticReserveIndicator(getOwnerDocument(), getDefaultTag<TProbabilisticReserveIndicator>()));
}

void TProbabilisticAnalysisIndicator::reset() {
    getChild<TProbabilisticEconomicIndicator>()->reset();
    getChild<TProbabilisticReserveIndicator>()->reset();
}

void TProbabilisticAnalysisIndicator::calculate(double scenarioValue) {
    getChild<TProbabilisticEconomicIndicator>()->calculate(scenarioValue);
    // Not reached when the economic indicator throws, as it does without scenarios.
    getChild<TProbabilisticReserveIndicator>()->calculate(scenarioValue);
}

}  // namespace Kestrava
