#pragma once

#include <string>

#include "../../../LibFramework/AccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The account "capexAccount": a cash flow's investment series. At project level the
// capex wrapper writes them from the capex items; above it they are sums of the
// children's accounts. No series of its own is frozen or cut by the reserve analysis
// (its items are, by their own rules).
//   items investment = sum over intangible items (expectedValue, opportunityCost)
//                    + sum over tangible items (expectedValue, opportunityCost,
//                      depreciation, residualValue)
//                    + sum over abandonment items (expectedValue)
//   items credit     = creditTaxRecovery over intangible, tangible, abandonment items
class TCapexAccount : public TAccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TCapexAccount, "capexAccount");

    TCapexAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TCapexAccount() override;

    // Every unlocked series *= factors.
    void multiplyBy(const TMathVector& factors) override;
    // Every series += other's (lock-checked).
    void add(const TCapexAccount& other);

    TMathVector getItemsInvestment() const;
    TMathVector getItemsCreditTaxRecovery() const;
    // The same written into total's storage.
    void getItemsCreditTaxRecovery(TMathVector& total) const;

    TMathVectorProperty investmentSignatureBonus;
    TMathVectorProperty investmentExplorationPhase;
    TMathVectorProperty investmentProductionPhase;
    TMathVectorProperty investmentAbandonmentPhase;
    TMathVectorProperty residualValueExplorationPhase;
    TMathVectorProperty residualValueProductionPhase;
};

}  // namespace Kestrava
