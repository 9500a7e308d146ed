#pragma once

#include <string>

#include "../../../LibFoundation/XmlCore/EnumProperty.h"
#include "../../../LibFramework/SubaccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A contingent expense ("contingentExpenseItem"): a cost that may be depreciated like
// a tangible investment and may leave a residual value; its properties mean what the
// tangible capex item's mean.
//   net cost = expectedValue - opportunityCost - creditTaxRecovery
// Locks: level 0 only, expectedValue, opportunityCost, creditTaxRecovery,
// depreciation (when it has an input) and residualValue. Level 0 clears the first
// four (depreciation when it has an input) and folds residualValue. No level scales it.
class TContingentExpenseItem : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TContingentExpenseItem, "contingentExpenseItem");

    TContingentExpenseItem(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TContingentExpenseItem() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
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

}  // namespace Kestrava
