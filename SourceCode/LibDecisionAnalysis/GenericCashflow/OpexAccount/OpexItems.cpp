/*
 * Defines how fixed and variable operating-cost items respond to the input levels: which series a
 * level freezes, cuts from a period on, or scales. The two kinds follow the same pattern, but the
 * production level acts on variable cost and leaves fixed cost alone. The fixed item also derives
 * a net cost, which it delegates to the shared series operations so that its by-value, in-place
 * and accumulating forms use the same three series in the same order.
 */
#include "OpexItems.h"

#include "../CapexAccount/CapexItems.h"
#include "../SeriesOperations.h"

namespace Kestrava {

using namespace SeriesOperations;

// ---- fixed ----

TFixedOpexItem::TFixedOpexItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      itemName("itemName"),
      expectedValue("expectedValue"),
      opportunityCost("opportunityCost"),
      creditTaxRecovery("creditTaxRecovery"),
      enableDeductionIncomeTax("enableDeductionIncomeTax"),
      enableDeductionPetroleumTax("enableDeductionPetroleumTax") {}

TFixedOpexItem::~TFixedOpexItem() = default;

void TFixedOpexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    // The reserve analysis freezes all three money series, whereas the opex and all-inputs levels
    // touch expectedValue alone. The same branches serve for release, since locked is passed
    // through.
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &opportunityCost, &creditTaxRecovery}, locked);
    } else if (level == OPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        expectedValue.setLocked(locked);
    }
}

void TFixedOpexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    // Other levels cut nothing here. With periodIndex 3, entries 0 to 2 keep their values and the
    // later ones are cleared.
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&expectedValue, &opportunityCost, &creditTaxRecovery}, periodIndex);
    }
}

void TFixedOpexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    // Only expectedValue is scaled; opportunityCost and creditTaxRecovery keep their amounts, so
    // the net cost does not change in proportion to the factors.
    if (level == OPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TFixedOpexItem::reset() {
    // itemName is not in the list, so a reset leaves the item's name as it is.
    for (TMathVectorProperty* pSeries : {&expectedValue, &opportunityCost, &creditTaxRecovery}) {
        resetProperty(*pSeries);
    }
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

// The item's series are inputs, so there is nothing to derive; the net cost is formed on request
// instead.
void TFixedOpexItem::calculate() {}

// For example, an expected value of 100, an opportunity cost of 10 and a credit of 5 give 85 for
// the period.
TMathVector TFixedOpexItem::getNetCost() const {
    return computeNetCost(expectedValue, opportunityCost, creditTaxRecovery);
}

void TFixedOpexItem::getNetCost(TMathVector& netCost) const {
    computeNetCost(expectedValue, opportunityCost, creditTaxRecovery, netCost);
}

void TFixedOpexItem::addNetCostTo(TMathVectorProperty& target) const {
    addNetCost(expectedValue, opportunityCost, creditTaxRecovery, target);
}

// ---- variable ----

TVariableOpexItem::TVariableOpexItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      itemName("itemName"),
      expectedValue("expectedValue"),
      creditTaxRecovery("creditTaxRecovery"),
      enableDeductionIncomeTax("enableDeductionIncomeTax"),
      enableDeductionPetroleumTax("enableDeductionPetroleumTax") {}

TVariableOpexItem::~TVariableOpexItem() = default;

void TVariableOpexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &creditTaxRecovery}, locked);
    } else if (level == PRODUCTION_LEVEL || level == OPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        expectedValue.setLocked(locked);
    }
}

void TVariableOpexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&expectedValue, &creditTaxRecovery}, periodIndex);
    }
}

void TVariableOpexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    // The two levels compound when both are applied: 100 scaled by 1.1 for production and then by
    // 0.5 for opex becomes 55.
    if (level == PRODUCTION_LEVEL || level == OPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TVariableOpexItem::reset() {
    resetProperty(expectedValue);
    resetProperty(creditTaxRecovery);
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

void TVariableOpexItem::calculate() {}

}  // namespace Kestrava
