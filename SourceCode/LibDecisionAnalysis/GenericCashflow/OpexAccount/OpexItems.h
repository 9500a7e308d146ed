#pragma once

#include <string>

#include "../../../LibFramework/SubaccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A fixed operating cost ("fixedOpexItem"), money per period.
//   net cost = expectedValue - opportunityCost - creditTaxRecovery
// Locks: level 0 expectedValue, opportunityCost, creditTaxRecovery; 7 and 8
// expectedValue. Level 0 clears the three. Level 7 (opex) multiplies expectedValue.
class TFixedOpexItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TFixedOpexItem, "fixedOpexItem");

    TFixedOpexItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TFixedOpexItem() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    using TSubaccountElement::multiplyValues;
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    void reset() override;
    void calculate() override;

    TMathVector getNetCost() const;
    // The net cost written into netCost (its storage reused).
    void getNetCost(TMathVector& netCost) const;
    // target += the net cost, entry by entry without a temporary; the size errors of the
    // net cost come before the target's lock and size checks, as in target += getNetCost().
    void addNetCostTo(TMathVectorProperty& target) const;

    TStringProperty itemName;
    TMathVectorProperty expectedValue;
    TMathVectorProperty opportunityCost;
    TMathVectorProperty creditTaxRecovery;
    TBoolProperty enableDeductionIncomeTax;
    TBoolProperty enableDeductionPetroleumTax;
};

// A variable operating cost ("variableOpexItem"), money per period; it follows the
// production. Locks: level 0 expectedValue and creditTaxRecovery; 5, 7 and 8
// expectedValue. Level 0 clears both. Levels 5 (production) and 7 (opex) multiply
// expectedValue.
class TVariableOpexItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TVariableOpexItem, "variableOpexItem");

    TVariableOpexItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TVariableOpexItem() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    using TSubaccountElement::multiplyValues;
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    void reset() override;
    void calculate() override;

    TStringProperty itemName;
    TMathVectorProperty expectedValue;
    TMathVectorProperty creditTaxRecovery;
    TBoolProperty enableDeductionIncomeTax;
    TBoolProperty enableDeductionPetroleumTax;
};

}  // namespace Kestrava
