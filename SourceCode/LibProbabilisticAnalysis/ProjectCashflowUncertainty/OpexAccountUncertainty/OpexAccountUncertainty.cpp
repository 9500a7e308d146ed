/*
 * Passes reset, update and scenario calls from a project's opex account to its fixed opex
 * uncertainties, and binds the account at the update.
 */
#include "OpexAccountUncertainty.h"

#include "FixedOpexUncertainty.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"

namespace Kestrava {

void TOpexAccountUncertainty::reset() {
    forEachItemUncertainty<TFixedOpexUncertainty>([](TSubaccountUncertainty& item) { item.reset(); });
}

void TOpexAccountUncertainty::update() {
    // The binding also serves the project uncertainty, which reaches the variable opex items
    // through the bound account.
    updateAccountElementPointer(typeid(TOpexAccount));
    forEachItemUncertainty<TFixedOpexUncertainty>([](TSubaccountUncertainty& item) { item.update(); });
}

void TOpexAccountUncertainty::simulateItemUncertainties(std::size_t scenarioIndex) {
    forEachItemUncertainty<TFixedOpexUncertainty>(
        [scenarioIndex](TFixedOpexUncertainty& item) { item.simulateUncertainty(scenarioIndex); });
}

}  // namespace Kestrava
