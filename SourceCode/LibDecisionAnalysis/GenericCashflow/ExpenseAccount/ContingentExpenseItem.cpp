/*
 * Stores the cost, tax credit and depreciation inputs of a contingent expense and applies the
 * reserve-analysis lock and cut to them. The net cost is derived on demand through the functions
 * shared with the capex items, so both follow the same formula and size checks.
 */
#include "ContingentExpenseItem.h"

#include "../CapexAccount/CapexItems.h"
#include "../SeriesOperations.h"

namespace Kestrava {

TContingentExpenseItem::TContingentExpenseItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      itemName("itemName"),
      depreciationMethod("depreciationMethod"),
      usefulLife("usefulLife"),
      expectedValue("expectedValue"),
      opportunityCost("opportunityCost"),
      creditTaxRecovery("creditTaxRecovery"),
      depreciation("depreciation"),
      residualValue("residualValue"),
      enableDeductionIncomeTax("enableDeductionIncomeTax"),
      enableDeductionPetroleumTax("enableDeductionPetroleumTax") {}

TContingentExpenseItem::~TContingentExpenseItem() = default;

void TContingentExpenseItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        SeriesOperations::setLocked({&expectedValue, &opportunityCost, &creditTaxRecovery}, locked);
        // A depreciation series without an input stays unlocked, so values can still be written to
        // it during the reserve analysis.
        if (!depreciation.getInput().empty()) {
            depreciation.setLocked(locked);
        }
        residualValue.setLocked(locked);
    }
}

void TContingentExpenseItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        SeriesOperations::clearValuesFrom({&expectedValue, &opportunityCost, &creditTaxRecovery}, periodIndex);
        // The same test as in lockInputs(), so the cut applies to depreciation only when it was
        // given as an input.
        if (!depreciation.getInput().empty()) {
            depreciation.clearValuesFromIgnoringLock(periodIndex);
        }
        // The residual value is moved to the cut period instead of being dropped with the costs.
        residualValue.foldValuesFromIgnoringLock(periodIndex);
    }
}

// The itemName is left alone, so the item keeps its label when its values are reset.
void TContingentExpenseItem::reset() {
    resetProperty(depreciationMethod);
    resetProperty(usefulLife);
    for (TMathVectorProperty* pSeries :
         {&expectedValue, &opportunityCost, &creditTaxRecovery, &depreciation, &residualValue}) {
        resetProperty(*pSeries);
    }
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

void TContingentExpenseItem::calculate() {}

// With an expected value of 100, an opportunity cost of 10 and a credit of 5, the net cost is 85.
TMathVector TContingentExpenseItem::getNetCost() const {
    return computeNetCost(expectedValue, opportunityCost, creditTaxRecovery);
}

void TContingentExpenseItem::getNetCost(TMathVector& netCost) const {
    computeNetCost(expectedValue, opportunityCost, creditTaxRecovery, netCost);
}

void TContingentExpenseItem::addNetCostTo(TMathVectorProperty& target) const {
    addNetCost(expectedValue, opportunityCost, creditTaxRecovery, target);
}

}  // namespace Kestrava
