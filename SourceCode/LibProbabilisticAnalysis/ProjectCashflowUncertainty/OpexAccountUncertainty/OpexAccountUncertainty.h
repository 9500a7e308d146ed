#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/AccountUncertainty.h"

namespace Kestrava {

// The opex account uncertainty of a project uncertainty ("opexAccountUncertainty"): it binds
// the project's TOpexAccount and holds the fixed opex uncertainties, walked in child order;
// each of them draws its permutation at the reset. No uncertainty names a variable opex
// item: the project scales all of them by its oil factor.
class TOpexAccountUncertainty : public TAccountUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TOpexAccountUncertainty, "opexAccountUncertainty");

    using TAccountUncertainty::TAccountUncertainty;

    void reset() override;
    void update() override;
    // simulateUncertainty(i) of every fixed opex uncertainty, in child order.
    void simulateItemUncertainties(std::size_t scenarioIndex);
};

}  // namespace Kestrava
