/*
 * Builds and repairs the per-period factors that scale item series, with 1.0 as the neutral factor
 * throughout.
 */
#include "UncertaintyFactors.h"

#include <algorithm>
#include <stdexcept>

#include "LibProbabilisticAnalysis/ProbabilisticContext.h"

namespace Kestrava {

namespace {
constexpr double UNCHANGED = 1.0;
}  // namespace

void replaceNonFiniteByOne(TMathVector& ratio) {
    for (double& entry : ratio) {
        if (isNonFinite(entry)) {
            entry = UNCHANGED;
        }
    }
}

TMathVector getBrentOilPriceRatio(const TFrameworkElement& element) {
    const TMathVectorProperty& brentOilPrice = element.getContext<TProbabilisticContext>()->brentOilPrice;
    TMathVector ratio = brentOilPrice.getValue();
    // A simulated 90 over an input of 60 gives 1.5; an input of 0 gives a non-finite quotient,
    // which the next step turns into 1.0.
    ratio /= brentOilPrice.getInput();
    replaceNonFiniteByOne(ratio);
    return ratio;
}

void keepFirstPeriods(TMathVector& factors, std::size_t n) {
    // n equal to the size is allowed and resets every factor.
    if (n > factors.size()) {
        throw std::out_of_range("fill_first_n: n exceeds the size of the vector");
    }
    std::fill(factors.begin(), factors.begin() + static_cast<std::ptrdiff_t>(n), UNCHANGED);
}

}  // namespace Kestrava
