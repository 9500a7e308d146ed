#pragma once

#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "StochasticSimulationModel.h"

namespace Kestrava {

// The expected deterministic model ("expectedDeterministicModel"): the item keeps its
// deterministic input in every scenario, so its owner never asks for a simulation.
class TExpectedDeterministicModel : public TStochasticSimulationModel {
public:
    KESTRAVA_DEFAULT_TAG(TExpectedDeterministicModel, "expectedDeterministicModel");

    using TStochasticSimulationModel::TStochasticSimulationModel;

    void reset() override;
    void update() override;
    // Always TException "logic error: TExpectedDeterministicModel::getStochasticSimulation".
    TMathVector getStochasticSimulation(std::size_t scenarioIndex, double probabilityLevel) override;
};

}  // namespace Kestrava
