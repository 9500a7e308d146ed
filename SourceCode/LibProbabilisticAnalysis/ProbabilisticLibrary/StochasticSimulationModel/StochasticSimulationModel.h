#pragma once

#include <cstddef>

#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

// Base of the simulation models of one uncertainty, the single model child of an item
// uncertainty, which says how that item varies across the scenarios. Per run: reset and
// update once each (through the owning uncertainty), then one getStochasticSimulation per
// scenario, with the scenario index and the probability level the owner draws for it.
class TStochasticSimulationModel : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    virtual void reset() = 0;
    virtual void update() = 0;
    // The values (user table) or multipliers (triangular) of scenario i at the level p,
    // one per period of the timeline.
    virtual TMathVector getStochasticSimulation(std::size_t scenarioIndex, double probabilityLevel) = 0;
};

}  // namespace Kestrava
