/*
 * Passes reset, update and each scenario of a Monte Carlo run on to an optional Brent price model
 * and then to the block uncertainties. A scenario first turns the simulated price path into
 * factors per period and multiplies the prices of the analysis by them, then lets the blocks
 * change their items. Reset and update have to come before the first scenario.
 */
#include "ProbabilisticSettings.h"

#include "BlockCashflowUncertainty/BlockCashflowUncertainty.h"
#include "ProbabilisticAnalysis.h"
#include "ProbabilisticContext.h"
#include "ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUncertainty.h"

namespace Kestrava {

namespace {

// The factor of a period whose price cannot be scaled (a deterministic price of 0).
constexpr double UNSCALED_PRICE_FACTOR = 1.0;

}  // namespace

TProbabilisticSettings::TProbabilisticSettings(TXmlDocument* pOwnerDocument, const std::string& name)
    : TFrameworkElement(pOwnerDocument, name),
      fixedRandomSeed("fixedRandomSeed"),
      numberMonteCarloSimulations("numberMonteCarloSimulations") {}

TProbabilisticSettings::~TProbabilisticSettings() = default;

TBrentOilPriceUncertainty* TProbabilisticSettings::findBrentOilPriceModel() const {
    const std::vector<TBrentOilPriceUncertainty*>& models = getChildrenOf<TBrentOilPriceUncertainty>();
    return models.empty() ? nullptr : models.front();
}

const std::vector<TBlockCashflowUncertainty*>& TProbabilisticSettings::getBlockCashflowUncertainties() const {
    return getChildrenOf<TBlockCashflowUncertainty>();
}

void TProbabilisticSettings::reset() {
    // Both properties are settled before any child is reset, so a child that draws random numbers
    // at its reset finds the scenario count of this run.
    resetProperty(fixedRandomSeed);
    resetProperty(numberMonteCarloSimulations);
    if (TBrentOilPriceUncertainty* pModel = findBrentOilPriceModel()) {
        pModel->reset();
    }
    for (TBlockCashflowUncertainty* pBlock : getBlockCashflowUncertainties()) {
        pBlock->reset();
    }
}

void TProbabilisticSettings::update() {
    if (TBrentOilPriceUncertainty* pModel = findBrentOilPriceModel()) {
        pModel->update();
    }
    for (TBlockCashflowUncertainty* pBlock : getBlockCashflowUncertainties()) {
        pBlock->update();
    }
}

void TProbabilisticSettings::simulateScenario(std::size_t scenarioIndex) {
    // The price step precedes the blocks because the project uncertainties below them scale costs
    // and rates by the Brent ratio of the same scenario.
    if (TBrentOilPriceUncertainty* pModel = findBrentOilPriceModel()) {
        applyBrentOilPriceScenario(*pModel, scenarioIndex);
    }
    for (TBlockCashflowUncertainty* pBlock : getBlockCashflowUncertainties()) {
        pBlock->simulateUncertainty(scenarioIndex);
    }
}

void TProbabilisticSettings::applyBrentOilPriceScenario(TBrentOilPriceUncertainty& model, std::size_t scenarioIndex) {
    TMathVectorProperty& brentOilPrice = getAncestor<TProbabilisticContext>()->brentOilPrice;
    // multiplyValues leaves the previous scenario's path in this property, so without the restore
    // the factors would be relative to that scenario. With an input of 50 and simulated prices of
    // 60 and then 40, the factors are 1.2 and 0.8; the second would otherwise be 40 / 60.
    brentOilPrice.setValue(brentOilPrice.getInput());
    const TMathVector current = brentOilPrice.getValue();
    TMathVector factors = model.getStochasticSimulation(scenarioIndex) / current;
    for (double& factor : factors) {
        // A deterministic price of 0 gives infinity, or NaN when the simulated price is 0 too.
        if (isNonFinite(factor)) {
            factor = UNSCALED_PRICE_FACTOR;
        }
    }
    getAnalysis<TProbabilisticAnalysis>()->multiplyValues(SIMULATED_PRICE_LEVEL, factors);
}

}  // namespace Kestrava
