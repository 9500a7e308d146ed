/*
 * Gathers the investment side of a cash flow: it registers the account's six series, hands scaling
 * and adding to the base class, and totals the capex items on request. The item totals are
 * returned to the caller or written into its vector; they are not stored in the account's own
 * series.
 */
#include "CapexAccount.h"

#include "CapexItems.h"

namespace Kestrava {

TCapexAccount::TCapexAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValueExplorationPhase("residualValueExplorationPhase"),
      residualValueProductionPhase("residualValueProductionPhase") {
    // scaleUnlockedSeries() and addSeriesOf() are called without naming a series, so a new series
    // has to be listed here to be known to the base class.
    registerSeries({&investmentSignatureBonus, &investmentExplorationPhase, &investmentProductionPhase,
                    &investmentAbandonmentPhase, &residualValueExplorationPhase, &residualValueProductionPhase});
}

TCapexAccount::~TCapexAccount() = default;

void TCapexAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TCapexAccount::add(const TCapexAccount& other) { addSeriesOf(other); }

// Opportunity cost is added here, whereas the items' net cost subtracts it. Credit tax recovery is
// left out and totalled separately below.
TMathVector TCapexAccount::getItemsInvestment() const {
    TMathVector total = sumItemSeries<TIntangibleCapexItem>(&TIntangibleCapexItem::expectedValue);
    addItemSeries<TIntangibleCapexItem>(total, &TIntangibleCapexItem::opportunityCost);
    addItemSeries<TTangibleCapexItem>(total, &TTangibleCapexItem::expectedValue);
    addItemSeries<TTangibleCapexItem>(total, &TTangibleCapexItem::opportunityCost);
    addItemSeries<TTangibleCapexItem>(total, &TTangibleCapexItem::depreciation);
    addItemSeries<TTangibleCapexItem>(total, &TTangibleCapexItem::residualValue);
    addItemSeries<TAbandonmentCapexItem>(total, &TAbandonmentCapexItem::expectedValue);
    return total;
}

TMathVector TCapexAccount::getItemsCreditTaxRecovery() const {
    TMathVector total;
    getItemsCreditTaxRecovery(total);
    return total;
}

void TCapexAccount::getItemsCreditTaxRecovery(TMathVector& total) const {
    // The sum has to come first, since the two calls after it add to what total then holds.
    sumItemSeries<TIntangibleCapexItem>(total, &TIntangibleCapexItem::creditTaxRecovery);
    addItemSeries<TTangibleCapexItem>(total, &TTangibleCapexItem::creditTaxRecovery);
    addItemSeries<TAbandonmentCapexItem>(total, &TAbandonmentCapexItem::creditTaxRecovery);
}

}  // namespace Kestrava
