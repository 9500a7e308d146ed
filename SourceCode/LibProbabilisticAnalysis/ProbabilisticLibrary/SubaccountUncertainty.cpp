/*
 * Applies one scenario to one item of an account. reset restores nodeId and the model, update
 * prepares the model again, and the simulate methods then run once per scenario. Both simulate
 * methods first let chooseSimulationBranch map the model's class to a branch, then fetch the
 * scenario's vector and write it into the item's series. They scale the values they find there, so
 * the series must be back at its deterministic values before each scenario, or the factors would
 * pile up.
 */
#include "SubaccountUncertainty.h"

#include <typeinfo>

#include "LibProbabilisticAnalysis/ProbabilisticContext.h"
#include "StochasticSimulationModel/ExpectedDeterministicModel.h"
#include "StochasticSimulationModel/TriangularSimulationModel.h"
#include "StochasticSimulationModel/UserDefinedSimulationModel.h"
#include "UncertaintyFactors.h"

namespace Kestrava {

namespace SubaccountUncertaintySource {
// A const at namespace scope has internal linkage by default; the extern declarations in the
// header, seen first, let template instantiations in other source files link to these.
const char* const SOURCE_FILE = "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\SubaccountUncertainty";
// The binding of the item (the header's template).
const TErrorSite ACCOUNT_UNCERTAINTY_NOT_FOUND{93, "pAccountUncertainty == nullptr"};
const TErrorSite ACCOUNT_NOT_BOUND{97, "pAccountElement == nullptr"};
const TErrorSite ITEM_NOT_FOUND{113, nullptr};
const char* const ACCOUNT_UNCERTAINTY_NOT_FOUND_ERROR =
    "TSubaccountUncertainty::getSubaccountElementPointer: pAccountUncertainty, ";
const char* const ACCOUNT_NOT_BOUND_ERROR = "TSubaccountUncertainty::getSubaccountElementPointer: pAccountElement, ";
const char* const ITEM_NOT_FOUND_ERROR = "TSubaccountUncertainty::getSubaccountElementPointer: ";
}  // namespace SubaccountUncertaintySource

namespace {
using SubaccountUncertaintySource::SOURCE_FILE;
// The model lookups of this file.
const TErrorSite RESTART_WITHOUT_MODEL{33, "pStochasticSimulationModel == nullptr"};
const TErrorSite UPDATE_WITHOUT_MODEL{46, "pStochasticSimulationModel == nullptr"};
const char* const RESTART_WITHOUT_MODEL_ERROR =
    "TSubaccountUncertainty::restartStochasticSimulationModel: pStochasticSimulationModel, ";
const char* const UPDATE_WITHOUT_MODEL_ERROR =
    "TSubaccountUncertainty::updateStochasticSimulationModel: pStochasticSimulationModel, ";
// A simulation of an uncertainty whose update never bound an item.
const TErrorSite SIMULATION_WITHOUT_ITEM{128, "m_pSubaccountElement == nullptr"};
}  // namespace

TStochasticSimulationModel* TSubaccountUncertainty::findStochasticSimulationModel() const {
    const std::vector<TStochasticSimulationModel*>& models = getChildrenOf<TStochasticSimulationModel>();
    return models.empty() ? nullptr : models.front();
}

// The message and site come from the caller, so the error tells whether the reset or the update
// found no model.
TStochasticSimulationModel& TSubaccountUncertainty::requireStochasticSimulationModel(const char* message,
                                                                                     const TErrorSite& site) const {
    TStochasticSimulationModel* pStochasticSimulationModel = findStochasticSimulationModel();
    if (pStochasticSimulationModel == nullptr) {
        throw TException(std::string(message) + NULL_POINTER_ERROR, SOURCE_FILE, site);
    }
    return *pStochasticSimulationModel;
}

void TSubaccountUncertainty::restartStochasticSimulationModel() {
    requireStochasticSimulationModel(RESTART_WITHOUT_MODEL_ERROR, RESTART_WITHOUT_MODEL).reset();
}

void TSubaccountUncertainty::updateStochasticSimulationModel() {
    requireStochasticSimulationModel(UPDATE_WITHOUT_MODEL_ERROR, UPDATE_WITHOUT_MODEL).update();
}

// Entry i of levels belongs to scenario i, so the permutation must stay as drawn until the run
// ends; another reset replaces it.
void TSubaccountUncertainty::resetWithOwnLevels(std::vector<double>& levels) {
    resetProperty(nodeId);
    levels = getContext<TProbabilisticContext>()->getShuffledProbabilityLevels();
    restartStochasticSimulationModel();
}

void TSubaccountUncertainty::resetWithoutOwnLevels() {
    resetProperty(nodeId);
    restartStochasticSimulationModel();
}

// Defined here so that the header's requireBoundItem template needs no access to the error site,
// which is local to this file.
void TSubaccountUncertainty::throwNotBound() { throw TException(LOGIC_ERROR, SOURCE_FILE, SIMULATION_WITHOUT_ITEM); }

// Sets branch only when it returns normally; on either failure it throws and the callers'
// uninitialised variable is never read.
TStochasticSimulationModel& TSubaccountUncertainty::chooseSimulationBranch(const TSimulationErrorSites& sites,
                                                                           TSimulationBranch& branch) const {
    TStochasticSimulationModel* pStochasticSimulationModel = findStochasticSimulationModel();
    if (pStochasticSimulationModel == nullptr) {
        throw TException(sites.noModelMessage, sites.sourceFile, sites.noModel);
    }
    // typeid of the dereferenced pointer gives the dynamic class, and the comparison ignores
    // inheritance: a class derived from TTriangularSimulationModel would count as untreated.
    const std::type_info& modelType = typeid(*pStochasticSimulationModel);
    if (modelType == typeid(TExpectedDeterministicModel)) {
        branch = TSimulationBranch::UNCHANGED;
    } else if (modelType == typeid(TUserDefinedSimulationModel)) {
        branch = TSimulationBranch::REPLACEMENT;
    } else if (modelType == typeid(TTriangularSimulationModel)) {
        branch = TSimulationBranch::MULTIPLIER;
    } else {
        throw TException(sites.untreatedModelMessage, sites.sourceFile, sites.untreatedModel);
    }
    return *pStochasticSimulationModel;
}

// With a value of 100, a multiplier of 1.2 and a Brent ratio of 1.5 the period ends at 100 * 1.2 *
// 1.5 = 180; a replacement row of 110 gives 110 * 1.5 = 165.
void TSubaccountUncertainty::simulateExpectedValue(TMathVectorProperty& expectedValue,
                                                   const std::vector<double>& levels, std::size_t scenarioIndex,
                                                   const TSimulationErrorSites& sites) {
    TSimulationBranch branch;
    TStochasticSimulationModel& model = chooseSimulationBranch(sites, branch);
    // Leaves before the Brent step too, so a deterministic item does not follow the simulated oil
    // price.
    if (branch == TSimulationBranch::UNCHANGED) {
        return;
    }
    // at() throws std::out_of_range when the scenario has no level, before the series is touched.
    // This holds for the user table as well, although that model ignores the level.
    TMathVector simulation = model.getStochasticSimulation(scenarioIndex, levels.at(scenarioIndex));
    if (branch == TSimulationBranch::REPLACEMENT) {
        expectedValue.setValue(std::move(simulation));
    } else {
        expectedValue.getValueForUpdate() *= simulation;
    }
    // Reads the context's current Brent values, so the scenario's price path must already be in
    // place.
    const TMathVector brentRatio = getBrentOilPriceRatio(*this);
    expectedValue.getValueForUpdate() *= brentRatio;
}

// With a main rate of 200, a companion of 50 and a replacement row of 300, the factor is 300 / 200
// = 1.5 and the companion becomes 75.
void TSubaccountUncertainty::simulateProductionRates(TMathVectorProperty& mainRate,
                                                     std::initializer_list<TMathVectorProperty*> companions,
                                                     std::size_t scenarioIndex, double probabilityLevel,
                                                     const TSimulationErrorSites& sites) {
    TSimulationBranch branch;
    TStochasticSimulationModel& model = chooseSimulationBranch(sites, branch);
    if (branch == TSimulationBranch::UNCHANGED) {
        return;
    }
    TMathVector factors;
    if (branch == TSimulationBranch::MULTIPLIER) {
        factors = model.getStochasticSimulation(scenarioIndex, probabilityLevel);
        mainRate.getValueForUpdate() *= factors;
    } else {
        // A copy, because setValue overwrites the old rates that the division below still needs.
        const TMathVector previous = mainRate.getValue();
        factors = model.getStochasticSimulation(scenarioIndex, probabilityLevel);
        // Passed without a move: the same row is divided next to become the companions' factors.
        mainRate.setValue(factors);
        factors /= previous;
        // An old rate of 0 gives an infinity or a NaN. The main rate still takes the row's value
        // there, while the companions keep theirs.
        replaceNonFiniteByOne(factors);
    }
    // Runs after the main rate is written; an item class without companion rates passes an empty
    // list, and nothing happens.
    for (TMathVectorProperty* pCompanion : companions) {
        pCompanion->getValueForUpdate() *= factors;
    }
}

}  // namespace Kestrava
