/*
 * Serves scenario values from a table in memory: reset sizes it, update reads the file into it,
 * and each simulation copies out one row without opening the file again.
 */
#include "UserDefinedSimulationModel.h"

#include "../ScenarioTable.h"

namespace Kestrava {

TUserDefinedSimulationModel::TUserDefinedSimulationModel(TXmlDocument* pOwnerDocument, const std::string& name)
    : TStochasticSimulationModel(pOwnerDocument, name), simulationTextFile("simulationTextFile") {}

TUserDefinedSimulationModel::~TUserDefinedSimulationModel() = default;

void TUserDefinedSimulationModel::reset() {
    resetProperty(simulationTextFile);
    // Needed before update, which fills the rows that exist here and adds none.
    sizeScenarioTable(*this, m_scenarioTable);
}

void TUserDefinedSimulationModel::update() { fillScenarioTable(simulationTextFile.getValue(), m_scenarioTable); }

TMathVector TUserDefinedSimulationModel::getStochasticSimulation(std::size_t scenarioIndex,
                                                                 double /*probabilityLevel*/) {
    return m_scenarioTable.getRow(scenarioIndex);
}

}  // namespace Kestrava
