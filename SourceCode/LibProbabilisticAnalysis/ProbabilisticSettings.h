#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

class TBlockCashflowUncertainty;
class TBrentOilPriceUncertainty;

// The settings of a Monte Carlo analysis ("probabilisticSettings"), the child of the
// probabilistic context: the number of scenarios, the seed switch and, as children, the
// Brent price model (the first child that is a TBrentOilPriceUncertainty; later ones
// are ignored) and the block uncertainties (every TBlockCashflowUncertainty child, in
// child order).
//
//   fixedRandomSeed               0 (or absent): the context reseeds its engine from the
//                                 random device at its reset; any other value keeps the
//                                 engine at its construction seed 5489 (the number itself
//                                 is not a seed)
//   numberMonteCarloSimulations   n, the number of scenarios and of probability levels
//
// The context's reset and update end with the settings' reset and update, which reach
// the price model and then the block uncertainties; each scenario of the driver calls
// simulateScenario. Every random number of an analysis is drawn in this order: at the
// reset, for each block uncertainty in child order, its permutation, one per capex and
// fixed-opex uncertainty of its projects, then, for each of its fields, the field's
// permutation and those of the field's projects; at the update, the Brownian paths.
class TProbabilisticSettings : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticSettings, "probabilisticSettings");

    TProbabilisticSettings(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProbabilisticSettings() override;

    // The two properties (unless locked: the input when given, else 0), then the price
    // model's reset, then the reset of every block uncertainty in child order.
    void reset();
    // The price model's update (the Brownian model draws its paths here), then the update
    // of every block uncertainty in child order (each binds its tree of cash flows,
    // accounts and items and updates its simulation models).
    void update();

    // Scenario i. With a price model: the context's brentOilPrice value is set back to its
    // input, the factors f = sim / cur of the model's path sim for scenario i against that
    // deterministic path cur are formed (different lengths: "size mismatch in operator/
    // between TMathVector and TMathVector."), and the analysis receives
    // multiplyValues(SIMULATED_PRICE_LEVEL, f), which reaches the context's Brent path and
    // the prices of every revenue item. A period whose factor is not finite (a Brent input
    // of 0) gets the factor 1.0, so that no infinity or NaN reaches a price. Without a
    // price model the prices keep their deterministic values. Then every block uncertainty,
    // in child order, applies scenario i to its items.
    void simulateScenario(std::size_t scenarioIndex);

    // The price model, or null when the settings hold none.
    TBrentOilPriceUncertainty* findBrentOilPriceModel() const;
    // The block uncertainties, in child order.
    const std::vector<TBlockCashflowUncertainty*>& getBlockCashflowUncertainties() const;

    TIntProperty fixedRandomSeed;
    TIntProperty numberMonteCarloSimulations;

private:
    // The Brent step of a scenario, described at simulateScenario.
    void applyBrentOilPriceScenario(TBrentOilPriceUncertainty& model, std::size_t scenarioIndex);
};

}  // namespace Kestrava
