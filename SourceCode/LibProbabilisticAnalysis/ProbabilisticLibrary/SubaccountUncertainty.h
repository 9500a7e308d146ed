#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "AccountUncertainty.h"
#include "LibFramework/AccountElement.h"
#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

class TStochasticSimulationModel;

// Error sites of the item uncertainties' binding and model lookups.
namespace SubaccountUncertaintySource {
extern const char* const SOURCE_FILE;
extern const TErrorSite ACCOUNT_UNCERTAINTY_NOT_FOUND;
extern const TErrorSite ACCOUNT_NOT_BOUND;
extern const TErrorSite ITEM_NOT_FOUND;
extern const char* const ACCOUNT_UNCERTAINTY_NOT_FOUND_ERROR;
extern const char* const ACCOUNT_NOT_BOUND_ERROR;
extern const char* const ITEM_NOT_FOUND_ERROR;
}  // namespace SubaccountUncertaintySource

// Where one item uncertainty class reports the two failures of its simulateUncertainty:
// no model child, and a model of a class it does not treat.
struct TSimulationErrorSites {
    const char* sourceFile;
    const char* noModelMessage;
    TErrorSite noModel;
    const char* untreatedModelMessage;
    TErrorSite untreatedModel;
};

// Base of the item uncertainties: a node of the probabilistic input that names, by nodeId,
// one item of the account bound by its parent account uncertainty, and holds one
// simulation model (its first child that is a TStochasticSimulationModel). In every
// scenario it writes the values of the item's primary series, never their inputs, so the
// cash-flow reset of the next scenario brings the item back.
//
// What a scenario does follows the model's exact class:
//   TExpectedDeterministicModel   nothing (the item keeps its deterministic values)
//   TUserDefinedSimulationModel   replacement: the scenario's row becomes the values
//   TTriangularSimulationModel    multiplier: the values times the scenario's multipliers
// any other class fails with the class's "untreated uncertainty" message.
//
// Capex and fixed opex (simulateExpectedValue), scenario i at the uncertainty's own level
// p = levels[i]:
//   expectedValue := row(i)  or  expectedValue * m(p);   then  expectedValue *= r
// r the Brent ratio of the scenario (UncertaintyFactors.h), over every period.
// Oil and gas (simulateProductionRates), at the level of the block or field above:
//   multiplier:   main *= m(p), every companion *= m(p)
//   replacement:  main := row(i), every companion *= row(i) / old main (not finite: 1.0)
// so the companions follow the main rate by the factor by which it changed; the prices
// follow the simulated Brent path through the price broadcast, not here.
//
// Writes check the series' lock just before writing ("Cannot modify a locked property.");
// vectors of different lengths fail with "size mismatch in operator *=" (or "/=").
class TSubaccountUncertainty : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    // nodeId back to its input (the capex and opex classes then draw their permutation of
    // the context's levels), then the model's reset.
    virtual void reset() = 0;
    // The item bound (getSubaccountElementPointer), then the model's update.
    virtual void update() = 0;

    // reset, respectively update, of the model child; none: "pointer with null memory
    // address" (implementation file, lines 33 and 46).
    void restartStochasticSimulationModel();
    void updateStochasticSimulationModel();

    // The first child, in child order, of the account bound by the parent account
    // uncertainty that is a T and whose nodeId equals this nodeId exactly. A parent that
    // is no account uncertainty (line 93), an account not bound (line 97), no such item
    // (line 113): "pointer with null memory address", after the member's name.
    template <class T>
    T* getSubaccountElementPointer() const;

protected:
    // The reset of the capex and opex classes: nodeId, a fresh permutation of the
    // context's levels into levels, the model.
    void resetWithOwnLevels(std::vector<double>& levels);
    // The reset of the oil and gas classes: nodeId, the model.
    void resetWithoutOwnLevels();

    // The capex and fixed-opex step of scenario i, described above.
    void simulateExpectedValue(TMathVectorProperty& expectedValue, const std::vector<double>& levels,
                               std::size_t scenarioIndex, const TSimulationErrorSites& sites);
    // The oil and gas step of scenario i at the level p, described above.
    void simulateProductionRates(TMathVectorProperty& mainRate, std::initializer_list<TMathVectorProperty*> companions,
                                 std::size_t scenarioIndex, double probabilityLevel,
                                 const TSimulationErrorSites& sites);

    // The bound item of a simulation. A simulation before any update is outside the
    // protocol: it fails with "internal system logic error" rather than reaching null.
    template <class T>
    static T& requireBoundItem(T* pSubaccountElement);

private:
    enum class TSimulationBranch { UNCHANGED, REPLACEMENT, MULTIPLIER };

    // The model and the branch its exact class asks for; the failures described above.
    TStochasticSimulationModel& chooseSimulationBranch(const TSimulationErrorSites& sites,
                                                       TSimulationBranch& branch) const;
    TStochasticSimulationModel* findStochasticSimulationModel() const;
    // The model; none: TException message + "pointer with null memory address" at the site.
    TStochasticSimulationModel& requireStochasticSimulationModel(const char* message, const TErrorSite& site) const;
    [[noreturn]] static void throwNotBound();
};

template <class T>
T* TSubaccountUncertainty::getSubaccountElementPointer() const {
    using namespace SubaccountUncertaintySource;
    const auto* pAccountUncertainty = dynamic_cast<const TAccountUncertainty*>(getParentNode());
    if (pAccountUncertainty == nullptr) {
        throw TException(std::string(ACCOUNT_UNCERTAINTY_NOT_FOUND_ERROR) + NULL_POINTER_ERROR, SOURCE_FILE,
                         ACCOUNT_UNCERTAINTY_NOT_FOUND);
    }
    const TAccountElement* pAccountElement = pAccountUncertainty->getAccountElement();
    if (pAccountElement == nullptr) {
        throw TException(std::string(ACCOUNT_NOT_BOUND_ERROR) + NULL_POINTER_ERROR, SOURCE_FILE, ACCOUNT_NOT_BOUND);
    }
    for (T* pItem : pAccountElement->getItemsOf<T>()) {
        if (pItem->nodeId.getValue() == nodeId.getValue()) {
            return pItem;
        }
    }
    throw TException(std::string(ITEM_NOT_FOUND_ERROR) + NULL_POINTER_ERROR, SOURCE_FILE, ITEM_NOT_FOUND);
}

template <class T>
T& TSubaccountUncertainty::requireBoundItem(T* pSubaccountElement) {
    if (pSubaccountElement == nullptr) {
        throwNotBound();
    }
    return *pSubaccountElement;
}

}  // namespace Kestrava
