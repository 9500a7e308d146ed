#include "CapexItems.h"

#include "../SeriesOperations.h"

namespace Kestrava {

using namespace SeriesOperations;

TMathVector computeNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                           const TMathVectorProperty& creditTaxRecovery) {
    TMathVector netCost = expectedValue.getValue() - opportunityCost.getValue();
    const TMathVector& credit = creditTaxRecovery.getValue();
    requireSameSize(netCost, credit, MINUS_SIZE_ERROR);
    for (std::size_t i = 0; i < netCost.size(); ++i) {
        netCost[i] -= credit[i];
    }
    return netCost;
}

// ---- intangible ----

TIntangibleCapexItem::TIntangibleCapexItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      itemName("itemName"),
      expectedValue("expectedValue"),
      opportunityCost("opportunityCost"),
      creditTaxRecovery("creditTaxRecovery"),
      enableDeductionIncomeTax("enableDeductionIncomeTax"),
      enableDeductionPetroleumTax("enableDeductionPetroleumTax") {}

TIntangibleCapexItem::~TIntangibleCapexItem() = default;

void TIntangibleCapexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &opportunityCost, &creditTaxRecovery}, locked);
    } else if (level == CAPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        expectedValue.setLocked(locked);
    }
}

void TIntangibleCapexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&expectedValue, &opportunityCost, &creditTaxRecovery}, periodIndex);
    }
}

void TIntangibleCapexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (level == CAPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TIntangibleCapexItem::reset() {
    for (TMathVectorProperty* pSeries : {&expectedValue, &opportunityCost, &creditTaxRecovery}) {
        resetProperty(*pSeries);
    }
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

void TIntangibleCapexItem::calculate() {}

TMathVector TIntangibleCapexItem::getNetCost() const {
    return computeNetCost(expectedValue, opportunityCost, creditTaxRecovery);
}

// ---- tangible ----

TTangibleCapexItem::TTangibleCapexItem(TXmlDocument* pOwnerDocument, const std::string& name)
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

TTangibleCapexItem::~TTangibleCapexItem() = default;

void TTangibleCapexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &opportunityCost, &creditTaxRecovery}, locked);
        if (!depreciation.getInput().empty()) {
            depreciation.setLocked(locked);
        }
        residualValue.setLocked(locked);
    } else if (level == CAPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        expectedValue.setLocked(locked);
    }
}

void TTangibleCapexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&expectedValue, &opportunityCost, &creditTaxRecovery}, periodIndex);
        if (!depreciation.getInput().empty()) {
            depreciation.clearValuesFromIgnoringLock(periodIndex);
        }
        residualValue.foldValuesFromIgnoringLock(periodIndex);
    }
}

void TTangibleCapexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (level == CAPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TTangibleCapexItem::reset() {
    resetProperty(depreciationMethod);
    resetProperty(usefulLife);
    for (TMathVectorProperty* pSeries :
         {&expectedValue, &opportunityCost, &creditTaxRecovery, &depreciation, &residualValue}) {
        resetProperty(*pSeries);
    }
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

void TTangibleCapexItem::calculate() {}

TMathVector TTangibleCapexItem::getNetCost() const {
    return computeNetCost(expectedValue, opportunityCost, creditTaxRecovery);
}

// ---- abandonment ----

TAbandonmentCapexItem::TAbandonmentCapexItem(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      itemName("itemName"),
      expectedValue("expectedValue"),
      creditTaxRecovery("creditTaxRecovery"),
      enableDeductionIncomeTax("enableDeductionIncomeTax"),
      enableDeductionPetroleumTax("enableDeductionPetroleumTax") {}

TAbandonmentCapexItem::~TAbandonmentCapexItem() = default;

void TAbandonmentCapexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &creditTaxRecovery}, locked);
    } else if (level == CAPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        expectedValue.setLocked(locked);
    }
}

void TAbandonmentCapexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        foldValuesFrom({&expectedValue, &creditTaxRecovery}, periodIndex);
    }
}

void TAbandonmentCapexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (level == CAPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TAbandonmentCapexItem::reset() {
    resetProperty(expectedValue);
    resetProperty(creditTaxRecovery);
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

void TAbandonmentCapexItem::calculate() {}

}  // namespace Kestrava
