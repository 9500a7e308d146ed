/*
 * Applies one scenario to a project by running its revenue, capex and opex account uncertainties
 * in turn and then scaling the variable opex by the resulting oil factor. The constructor makes
 * sure that the three account children exist, and reset, update and simulation reach them through
 * the getters. Update has to precede the first simulation because it binds the project and its
 * accounts.
 */
#include "ProjectCashflowUncertainty.h"

#include "CapexAccountUncertainty/CapexAccountUncertainty.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibFramework/AccountElement.h"
#include "OpexAccountUncertainty/OpexAccountUncertainty.h"
#include "RevenueAccountUncertainty/RevenueAccountUncertainty.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibProbabilisticAnalysis\\ProjectCashflowUncertainty\\ProjectCashflowUncertainty";
const TErrorSite PARENT_NOT_CASHFLOW_UNCERTAINTY{55, "pCashflowUncertainty == nullptr"};

// A child of exactly the class T appended to the node unless there is one.
template <class T>
void appendUnlessPresent(TXmlNode& node) {
    // findChild answers null for a missing child, which makes it fit for this test, whereas
    // getChild throws.
    if (node.findChild<T>() == nullptr) {
        node.appendChild(new T(node.getOwnerDocument(), getDefaultTag<T>()));
    }
}
}  // namespace

TProjectCashflowUncertainty::TProjectCashflowUncertainty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowUncertainty(pOwnerDocument, name) {
    // The getters dereference these children without a test of their own, so all three have to
    // exist from construction on.
    appendUnlessPresent<TRevenueAccountUncertainty>(*this);
    appendUnlessPresent<TCapexAccountUncertainty>(*this);
    appendUnlessPresent<TOpexAccountUncertainty>(*this);
}

TProjectCashflowUncertainty::~TProjectCashflowUncertainty() = default;

TRevenueAccountUncertainty& TProjectCashflowUncertainty::getRevenueAccountUncertainty() const {
    return *getChild<TRevenueAccountUncertainty>();
}

TCapexAccountUncertainty& TProjectCashflowUncertainty::getCapexAccountUncertainty() const {
    return *getChild<TCapexAccountUncertainty>();
}

TOpexAccountUncertainty& TProjectCashflowUncertainty::getOpexAccountUncertainty() const {
    return *getChild<TOpexAccountUncertainty>();
}

void TProjectCashflowUncertainty::reset() {
    resetProperty(nodeId);
    getRevenueAccountUncertainty().reset();
    // Capex is reset before opex because both draw permutations from the shared random sequence;
    // swapping them would change the results under a fixed seed.
    getCapexAccountUncertainty().reset();
    getOpexAccountUncertainty().reset();
}

void TProjectCashflowUncertainty::update() {
    // The project is bound before its accounts, which belong to it.
    updateCashflowElementPointerBelowParent(typeid(TProjectCashflow), SOURCE_FILE, PARENT_NOT_CASHFLOW_UNCERTAINTY);
    getRevenueAccountUncertainty().update();
    getCapexAccountUncertainty().update();
    getOpexAccountUncertainty().update();
}

void TProjectCashflowUncertainty::simulateUncertainty(std::size_t scenarioIndex, double probabilityLevel) {
    TRevenueAccountUncertainty& revenue = getRevenueAccountUncertainty();
    TOpexAccountUncertainty& opex = getOpexAccountUncertainty();
    revenue.simulateUncertainty(scenarioIndex, probabilityLevel);
    getCapexAccountUncertainty().simulateItemUncertainties(scenarioIndex);
    opex.simulateItemUncertainties(scenarioIndex);
    // The factor is computed from the current oil rates, so reading it before the revenue step
    // would miss this scenario's production. It is taken once and applied unchanged to each item.
    const TMathVector oilFactor = revenue.getOilFactor();
    for (TVariableOpexItem* pItem : opex.getBoundAccount().getItemsOf<TVariableOpexItem>()) {
        // With oil production at 1.2 times its input and a Brent ratio of 1.5, the factor is 1.8
        // and a variable opex of 10 becomes 18. The product is formed in place, so a second pass
        // without a restore in between would apply the factor twice.
        pItem->expectedValue.getValueForUpdate() *= oilFactor;
    }
}

}  // namespace Kestrava
