#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/AccountUncertainty.h"

namespace Kestrava {

// The capex account uncertainty of a project uncertainty ("capexAccountUncertainty"): it
// binds the project's TCapexAccount and holds the intangible, tangible and abandonment capex
// uncertainties. Its walks go through all intangible ones (child order), then all tangible,
// then all abandonment ones; each of them draws its permutation at the reset.
class TCapexAccountUncertainty : public TAccountUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TCapexAccountUncertainty, "capexAccountUncertainty");

    using TAccountUncertainty::TAccountUncertainty;

    void reset() override;
    void update() override;
    // simulateUncertainty(i) of every item uncertainty, in the walk's order.
    void simulateItemUncertainties(std::size_t scenarioIndex);
};

}  // namespace Kestrava
