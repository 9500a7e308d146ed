#pragma once

#include <string>

#include "BrentOilPriceUncertainty.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/DoubleMatrix.h"

namespace Kestrava {

// The mean-reversion price model ("brentOilPriceMeanReversion"): declared by the input
// vocabulary, but without parameters and without paths; its table stays empty.
class TBrentOilPriceMeanReversion : public TBrentOilPriceUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TBrentOilPriceMeanReversion, "brentOilPriceMeanReversion");

    using TBrentOilPriceUncertainty::TBrentOilPriceUncertainty;

    // Nothing: no parameter, no draw.
    void reset() override;
    void update() override;
    // There is no path for any scenario: always std::out_of_range "out of range in class
    // TDoubleMatrix", so that a run asking for one ends with that error.
    TMathVector getStochasticSimulation(std::size_t scenarioIndex) override;

private:
    TDoubleMatrix m_scenarioTable;
};

}  // namespace Kestrava
