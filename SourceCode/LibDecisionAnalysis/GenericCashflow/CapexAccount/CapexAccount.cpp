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
    registerSeries({&investmentSignatureBonus, &investmentExplorationPhase, &investmentProductionPhase,
                    &investmentAbandonmentPhase, &residualValueExplorationPhase, &residualValueProductionPhase});
}

TCapexAccount::~TCapexAccount() = default;

void TCapexAccount::multiplyBy(const TMathVector& factors) { scaleUnlockedSeries(factors); }

void TCapexAccount::add(const TCapexAccount& other) { addSeriesOf(other); }

TMathVector TCapexAccount::getItemsInvestment() const {
    TMathVector total = sumItemSeries<TIntangibleCapexItem>(&TIntangibleCapexItem::expectedValue);
    total += sumItemSeries<TIntangibleCapexItem>(&TIntangibleCapexItem::opportunityCost);
    total += sumItemSeries<TTangibleCapexItem>(&TTangibleCapexItem::expectedValue);
    total += sumItemSeries<TTangibleCapexItem>(&TTangibleCapexItem::opportunityCost);
    total += sumItemSeries<TTangibleCapexItem>(&TTangibleCapexItem::depreciation);
    total += sumItemSeries<TTangibleCapexItem>(&TTangibleCapexItem::residualValue);
    total += sumItemSeries<TAbandonmentCapexItem>(&TAbandonmentCapexItem::expectedValue);
    return total;
}

TMathVector TCapexAccount::getItemsCreditTaxRecovery() const {
    TMathVector total = sumItemSeries<TIntangibleCapexItem>(&TIntangibleCapexItem::creditTaxRecovery);
    total += sumItemSeries<TTangibleCapexItem>(&TTangibleCapexItem::creditTaxRecovery);
    total += sumItemSeries<TAbandonmentCapexItem>(&TAbandonmentCapexItem::creditTaxRecovery);
    return total;
}

}  // namespace Kestrava
