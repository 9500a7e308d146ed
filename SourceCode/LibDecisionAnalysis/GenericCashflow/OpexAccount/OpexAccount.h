#pragma once

#include <string>

#include "../../../LibFramework/AccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The account "opexAccount": a cash flow's operating-cost series (fixed and variable
// opex items, imported gas from the gas revenue items). No series of its own is frozen
// or cut by the reserve analysis.
//   items total = sum over fixed items (expectedValue, opportunityCost)
//               + sum over variable items (expectedValue)
class TOpexAccount : public TAccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TOpexAccount, "opexAccount");

    TOpexAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TOpexAccount() override;

    // Every unlocked series *= factors.
    void multiplyBy(const TMathVector& factors) override;
    // Every series += other's (lock-checked).
    void add(const TOpexAccount& other);

    TMathVector getItemsTotal() const;

    TMathVectorProperty fixedOperationalCost;
    TMathVectorProperty variableOperationalCost;
    TMathVectorProperty importedGasVariableCost;
};

}  // namespace Kestrava
