/*
 * Gives every scenario the same price vector, read from the enclosing context at each call, so
 * there is nothing to prepare.
 */
#include "BrentOilPriceDeterministic.h"

#include "LibProbabilisticAnalysis/ProbabilisticContext.h"

namespace Kestrava {

void TBrentOilPriceDeterministic::reset() {}

void TBrentOilPriceDeterministic::update() {}

TMathVector TBrentOilPriceDeterministic::getStochasticSimulation(std::size_t /*scenarioIndex*/) {
    return getAncestor<TProbabilisticContext>()->brentOilPrice.getValue();
}

}  // namespace Kestrava
