#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/DoubleMatrix.h"
#include "StochasticSimulationModel.h"

namespace Kestrava {

// The user's values of an item ("userDefinedSimulationModel"): line i + 1 of the
// comma-separated file simulationTextFile holds the item's absolute values of scenario i,
// field t those of period t. It reads its file as the Brent user model does
// (ScenarioTable.h); the probability level plays no part.
class TUserDefinedSimulationModel : public TStochasticSimulationModel {
public:
    KESTRAVA_DEFAULT_TAG(TUserDefinedSimulationModel, "userDefinedSimulationModel");

    TUserDefinedSimulationModel(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TUserDefinedSimulationModel() override;

    // simulationTextFile back to its input, then the table sized to the scenarios.
    void reset() override;
    // The table filled from the file.
    void update() override;
    // A copy of row i (a row outside the table: std::out_of_range).
    TMathVector getStochasticSimulation(std::size_t scenarioIndex, double probabilityLevel) override;

    TStringProperty simulationTextFile;

private:
    TDoubleMatrix m_scenarioTable;
};

}  // namespace Kestrava
