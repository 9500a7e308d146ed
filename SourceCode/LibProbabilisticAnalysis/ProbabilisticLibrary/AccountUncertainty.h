#pragma once

#include <typeinfo>

#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

class TAccountElement;

// Error sites of the account uncertainties' binding.
namespace AccountUncertaintySource {
extern const char* const SOURCE_FILE;
extern const TErrorSite PROJECT_NOT_BOUND;
extern const TErrorSite ACCOUNT_NOT_FOUND;
extern const TErrorSite SIMULATION_WITHOUT_ACCOUNT;
}  // namespace AccountUncertaintySource

// Base of the account uncertainties ("revenueAccountUncertainty", "capexAccountUncertainty",
// "opexAccountUncertainty"), the three children of a project uncertainty. An account
// uncertainty binds the account of its class of the project cash flow its project
// uncertainty bound, and holds the item uncertainties of that account. Its nodeId plays
// no part.
//
// Its walks over the item uncertainties make one pass per class, in the order its class
// gives, child order within a class, whatever the interleaving of the children.
class TAccountUncertainty : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    // The item uncertainties' reset, one pass per class.
    virtual void reset() = 0;
    // The account bound, then the item uncertainties' update, one pass per class.
    virtual void update() = 0;

    // The bound account; null before update.
    TAccountElement* getAccountElement() const { return m_pAccountElement; }

    // The bound account of a simulation. A simulation before any update is outside the
    // protocol: it fails with "internal system logic error" rather than reaching null.
    TAccountElement& getBoundAccount() const;

    // f(child) for every child that is a T1, in child order, then every T2, and so on.
    template <class... TItemUncertainty, class F>
    void forEachItemUncertainty(F f) const {
        (forEachChildOf<TItemUncertainty>(f), ...);
    }

protected:
    // m_pAccountElement := the first child of exactly the type accountType of the cash flow
    // bound by the nearest TProjectCashflowUncertainty ancestor. No such ancestor: the
    // ancestor lookup's TException; the project uncertainty not bound: "pointer with null
    // memory address" (line 127); no such account: the same message (line 131).
    void updateAccountElementPointer(const std::type_info& accountType);

    TAccountElement* m_pAccountElement = nullptr;

private:
    template <class T, class F>
    void forEachChildOf(F& f) const {
        for (T* pChild : getChildrenOf<T>()) {
            f(*pChild);
        }
    }
};

}  // namespace Kestrava
