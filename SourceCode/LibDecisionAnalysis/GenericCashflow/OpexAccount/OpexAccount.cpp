/*
 * Keeps the operating-cost series of a cash flow, registered once for scaling and adding, and
 * totals the cost items held under the account.
 */
#include "OpexAccount.h"

#include "OpexItems.h"

namespace Kestrava {

TOpexAccount::TOpexAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      fixedOperationalCost("fixedOperationalCost"),
      variableOperationalCost("variableOperationalCost"),
      importedGasVariableCost("importedGasVariableCost") {
    registerSeries({&fixedOperationalCost, &variableOperationalCost, &importedGasVariableCost});
}

TOpexAccount::~TOpexAccount() = default;

void TOpexAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TOpexAccount::add(const TOpexAccount& other) { addSeriesOf(other); }

TMathVector TOpexAccount::getItemsTotal() const {
    // The fixed items' expectedValue starts the vector and the other two sums are added into it.
    // With fixed cost 100, opportunity cost 10 and variable cost 30 in a period, the total is 140;
    // creditTaxRecovery does not enter.
    TMathVector total = sumItemSeries<TFixedOpexItem>(&TFixedOpexItem::expectedValue);
    addItemSeries<TFixedOpexItem>(total, &TFixedOpexItem::opportunityCost);
    addItemSeries<TVariableOpexItem>(total, &TVariableOpexItem::expectedValue);
    return total;
}

}  // namespace Kestrava
