/*
 * Replays price paths read from a text file. reset restores the file name and sizes the table,
 * update then fills that table from the file, and each scenario receives its row; the three must
 * run in this order.
 */
#include "BrentOilPriceUserModel.h"

#include "../ScenarioTable.h"

namespace Kestrava {

TBrentOilPriceUserModel::TBrentOilPriceUserModel(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrentOilPriceUncertainty(pOwnerDocument, name), simulationTextFile("simulationTextFile") {}

TBrentOilPriceUserModel::~TBrentOilPriceUserModel() = default;

void TBrentOilPriceUserModel::reset() {
    resetProperty(simulationTextFile);
    sizeScenarioTable(*this, m_scenarioTable);
}

void TBrentOilPriceUserModel::update() { fillScenarioTable(simulationTextFile.getValue(), m_scenarioTable); }

TMathVector TBrentOilPriceUserModel::getStochasticSimulation(std::size_t scenarioIndex) {
    return m_scenarioTable.getRow(scenarioIndex);
}

}  // namespace Kestrava
