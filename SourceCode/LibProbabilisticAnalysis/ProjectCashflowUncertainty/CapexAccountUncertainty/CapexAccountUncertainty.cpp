/*
 * Passes reset, update and scenario calls from a project's capex account to its item
 * uncertainties, all through one helper so that the three walks share the same order. Update also
 * binds the account.
 */
#include "CapexAccountUncertainty.h"

#include "AbandonmentCapexUncertainty.h"
#include "IntangibleCapexUncertainty.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "TangibleCapexUncertainty.h"

namespace Kestrava {

namespace {
// f(item) for every intangible capex uncertainty, then every tangible, then every abandonment one.
template <class F>
void forEachCapexUncertainty(const TCapexAccountUncertainty& account, F f) {
    // This type order fixes the order in which permutations are drawn at the reset, so changing it
    // changes the results under a fixed seed.
    account
        .forEachItemUncertainty<TIntangibleCapexUncertainty, TTangibleCapexUncertainty, TAbandonmentCapexUncertainty>(
            f);
}
}  // namespace

void TCapexAccountUncertainty::reset() {
    forEachCapexUncertainty(*this, [](TSubaccountUncertainty& item) { item.reset(); });
}

void TCapexAccountUncertainty::update() {
    // The account is bound first, so it is in place when the item uncertainties update.
    updateAccountElementPointer(typeid(TCapexAccount));
    forEachCapexUncertainty(*this, [](TSubaccountUncertainty& item) { item.update(); });
}

void TCapexAccountUncertainty::simulateItemUncertainties(std::size_t scenarioIndex) {
    forEachCapexUncertainty(*this, [scenarioIndex](auto& item) { item.simulateUncertainty(scenarioIndex); });
}

}  // namespace Kestrava
