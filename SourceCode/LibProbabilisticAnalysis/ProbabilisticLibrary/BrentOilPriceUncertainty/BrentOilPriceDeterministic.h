#pragma once

#include <string>

#include "BrentOilPriceUncertainty.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The deterministic price model ("brentOilPriceDeterministic"): every scenario's path is
// the probabilistic context's brentOilPrice value at the time of the call. The settings
// set that value back to its input just before, so every price factor is 1.
class TBrentOilPriceDeterministic : public TBrentOilPriceUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TBrentOilPriceDeterministic, "brentOilPriceDeterministic");

    using TBrentOilPriceUncertainty::TBrentOilPriceUncertainty;

    // Nothing: the model has no parameters and no table.
    void reset() override;
    void update() override;
    // A copy of the nearest probabilistic context's brentOilPrice value.
    TMathVector getStochasticSimulation(std::size_t scenarioIndex) override;
};

}  // namespace Kestrava
