/*
 * Stands for an item that does not vary: reset and update have no state to prepare, and a request
 * for a simulation throws.
 */
#include "ExpectedDeterministicModel.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\StochasticSimulationModel\\ExpectedDeterministicModel";
const TErrorSite NO_SIMULATION{52, nullptr};
}  // namespace

void TExpectedDeterministicModel::reset() {}

void TExpectedDeterministicModel::update() {}

// The item uncertainties return on the UNCHANGED branch before they ask for a simulation.
TMathVector TExpectedDeterministicModel::getStochasticSimulation(std::size_t /*scenarioIndex*/,
                                                                 double /*probabilityLevel*/) {
    throw TException("logic error: TExpectedDeterministicModel::getStochasticSimulation", SOURCE_FILE, NO_SIMULATION);
}

}  // namespace Kestrava
