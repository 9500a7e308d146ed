#pragma once

#include <cstddef>

#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

// Base of the Brent price models, the first of which among the children of
// "probabilisticSettings" gives the analysis one Brent price path per scenario: a vector
// with one price per period of the timeline. The settings turn the path into price
// factors against the deterministic path. Per run: reset, update (both once, from the
// context's reset and update), then one getStochasticSimulation per scenario.
class TBrentOilPriceUncertainty : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    virtual void reset() = 0;
    virtual void update() = 0;
    // The Brent path of scenario i (0 .. n-1).
    virtual TMathVector getStochasticSimulation(std::size_t scenarioIndex) = 0;
};

}  // namespace Kestrava
