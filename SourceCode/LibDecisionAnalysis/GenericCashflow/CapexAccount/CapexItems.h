#pragma once

#include <string>

#include "../../../LibFoundation/XmlCore/EnumProperty.h"
#include "../../../LibFramework/SubaccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The investments of a project's capex account. Money series are per period in the
// money of the analysis.
//   net cost = expectedValue - opportunityCost - creditTaxRecovery
// Reserve analysis (level 0, from the abandonment period k): investments after k are
// dropped, while a tangible item's residual value and the whole abandonment cost
// after k are brought forward into period k.

// An intangible (expensed) investment ("intangibleCapexItem").
// Locks: level 0 expectedValue, opportunityCost, creditTaxRecovery; 6 and 8
// expectedValue. Level 0 clears the three. Level 6 (capex) multiplies expectedValue.
class TIntangibleCapexItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TIntangibleCapexItem, "intangibleCapexItem");

    TIntangibleCapexItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TIntangibleCapexItem() override;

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

// A tangible (depreciated) investment ("tangibleCapexItem"). depreciationMethod: 0 the
// given depreciation series, 1 straight line over usefulLife years, 2 units of production.
// Locks: level 0 expectedValue, opportunityCost, creditTaxRecovery, depreciation (when
// it has an input) and residualValue; 6 and 8 expectedValue. Level 0 clears the first
// four (depreciation when it has an input) and folds residualValue. Level 6 multiplies
// expectedValue.
class TTangibleCapexItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TTangibleCapexItem, "tangibleCapexItem");

    TTangibleCapexItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TTangibleCapexItem() override;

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
    TDepreciationEnumProperty depreciationMethod;
    TDoubleProperty usefulLife;
    TMathVectorProperty expectedValue;
    TMathVectorProperty opportunityCost;
    TMathVectorProperty creditTaxRecovery;
    TMathVectorProperty depreciation;
    TMathVectorProperty residualValue;
    TBoolProperty enableDeductionIncomeTax;
    TBoolProperty enableDeductionPetroleumTax;
};

// An abandonment cost ("abandonmentCapexItem").
// Locks: level 0 expectedValue and creditTaxRecovery; 6 and 8 expectedValue. Level 0
// folds both. Level 6 multiplies expectedValue.
class TAbandonmentCapexItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TAbandonmentCapexItem, "abandonmentCapexItem");

    TAbandonmentCapexItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TAbandonmentCapexItem() override;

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

// expectedValue - opportunityCost - creditTaxRecovery, each step with the size error
// of the binary minus.
TMathVector computeNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                           const TMathVectorProperty& creditTaxRecovery);
// The same written into netCost, which takes the operands' length.
void computeNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                    const TMathVectorProperty& creditTaxRecovery, TMathVector& netCost);
// target += the net cost: the two size checks of the net cost, then the target's lock, then
// "size mismatch in operator +=" when the target's length differs.
void addNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                const TMathVectorProperty& creditTaxRecovery, TMathVectorProperty& target);

}  // namespace Kestrava
