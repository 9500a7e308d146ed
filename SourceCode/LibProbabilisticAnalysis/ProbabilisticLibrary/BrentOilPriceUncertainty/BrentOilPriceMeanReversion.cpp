#include "BrentOilPriceMeanReversion.h"

namespace Kestrava {

void TBrentOilPriceMeanReversion::reset() {}

void TBrentOilPriceMeanReversion::update() {}

TMathVector TBrentOilPriceMeanReversion::getStochasticSimulation(std::size_t scenarioIndex) {
    // The table is empty: its bounds-checked read refuses every scenario.
    return m_scenarioTable.getRow(scenarioIndex);
}

}  // namespace Kestrava
