/*
 * Holds the three kinds of capex item and the net cost arithmetic that the intangible and tangible
 * ones share. The items store series and settings and derive nothing in calculate(); net cost is
 * worked out from the current series whenever it is asked for. An input level passed to
 * lockInputs(), clearInputsFrom() or multiplyValues() selects the series affected: the reserve
 * analysis level reaches nearly all amounts, the capex level only the expected value.
 */
#include "CapexItems.h"

#include "../SeriesOperations.h"

namespace Kestrava {

using namespace SeriesOperations;

namespace {

// The size checks of the two subtractions of the net cost, in their order.
void requireNetCostSizes(const TMathVector& expected, const TMathVector& opportunity, const TMathVector& credit) {
    // Both checks compare with the expected value, so once they pass one index serves all three
    // series.
    requireSameSize(expected, opportunity, MINUS_SIZE_ERROR);
    requireSameSize(expected, credit, MINUS_SIZE_ERROR);
}

// Entry i of the net cost: the difference of the first two, then minus the credit.
inline double netCostAt(const TMathVector& expected, const TMathVector& opportunity, const TMathVector& credit,
                        std::size_t i) {
    // An expected value of 100 with an opportunity cost of 15 and a credit of 9 gives a net cost
    // of 76. Both public routes use this one expression, so their figures agree entry by entry.
    return expected[i] - opportunity[i] - credit[i];
}

}  // namespace

// Writes into the caller's vector, resized to the inputs, so that repeated calls can reuse its
// storage. Empty inputs give an empty result.
void computeNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                    const TMathVectorProperty& creditTaxRecovery, TMathVector& netCost) {
    const TMathVector& expected = expectedValue.getValue();
    const TMathVector& opportunity = opportunityCost.getValue();
    const TMathVector& credit = creditTaxRecovery.getValue();
    requireNetCostSizes(expected, opportunity, credit);
    netCost.resize(expected.size());
    for (std::size_t i = 0; i < netCost.size(); ++i) {
        netCost[i] = netCostAt(expected, opportunity, credit, i);
    }
}

TMathVector computeNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                           const TMathVectorProperty& creditTaxRecovery) {
    TMathVector netCost;
    computeNetCost(expectedValue, opportunityCost, creditTaxRecovery, netCost);
    return netCost;
}

// Adds the net cost straight into the target without building a vector for it in between.
void addNetCost(const TMathVectorProperty& expectedValue, const TMathVectorProperty& opportunityCost,
                const TMathVectorProperty& creditTaxRecovery, TMathVectorProperty& target) {
    const TMathVector& expected = expectedValue.getValue();
    const TMathVector& opportunity = opportunityCost.getValue();
    const TMathVector& credit = creditTaxRecovery.getValue();
    requireNetCostSizes(expected, opportunity, credit);
    // Opened for update only after the three inputs have been found to match, so a mismatch among
    // them raises its error before the target is touched.
    TMathVector& total = target.getValueForUpdate();
    // Checked before the loop, so a target of another size fails with none of its entries changed.
    requireSameSize(total, expected, PLUS_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < total.size(); ++i) {
        total[i] += netCostAt(expected, opportunity, credit, i);
    }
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

// The base class handles the level first, then the item's own series follow. A level not named
// here changes nothing beyond what the base class does.
void TIntangibleCapexItem::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        setLocked({&expectedValue, &opportunityCost, &creditTaxRecovery}, locked);
    } else if (level == CAPEX_LEVEL || level == ALL_INPUTS_LEVEL) {
        // At these two levels only the expected value is locked; opportunity cost and credit stay
        // open.
        expectedValue.setLocked(locked);
    }
}

// Only the reserve analysis level cuts this item's series, and it cuts the same three that
// lockInputs() locks at that level. A series added to one list belongs in the other.
void TIntangibleCapexItem::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        clearValuesFrom({&expectedValue, &opportunityCost, &creditTaxRecovery}, periodIndex);
    }
}

// Scaling reaches the expected value alone, so net cost does not scale in proportion: with 100, 15
// and 9 and a factor of 1.1 it goes from 76 to 86, not to 83.6.
void TIntangibleCapexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (level == CAPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

// The item name is left out, so an item keeps its identity when its values are reset.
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

void TIntangibleCapexItem::getNetCost(TMathVector& netCost) const {
    computeNetCost(expectedValue, opportunityCost, creditTaxRecovery, netCost);
}

// Serves callers that total many items into one series; the target must already have as many
// entries as the item's series.
void TIntangibleCapexItem::addNetCostTo(TMathVectorProperty& target) const {
    addNetCost(expectedValue, opportunityCost, creditTaxRecovery, target);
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
        // Depreciation is locked only when it holds input of its own. clearInputsFrom() makes the
        // same test, and the two have to stay in step so that the series is locked and cut under
        // the same condition.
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
        // The residual value is folded from periodIndex on, where the other series of this item
        // are cleared. The two operations are distinct, so this line cannot be merged into the
        // list above.
        residualValue.foldValuesFromIgnoringLock(periodIndex);
    }
}

// Opportunity cost, credit, depreciation and residual value keep their amounts whatever the level.
void TTangibleCapexItem::multiplyValues(TInputLevel level, const TMathVector& factors) {
    if (level == CAPEX_LEVEL) {
        expectedValue.getValueForUpdate() *= factors;
    }
}

void TTangibleCapexItem::reset() {
    resetProperty(depreciationMethod);
    resetProperty(usefulLife);
    // Depreciation is reset along with its method and useful life, so no schedule outlives the
    // settings it belonged to.
    for (TMathVectorProperty* pSeries :
         {&expectedValue, &opportunityCost, &creditTaxRecovery, &depreciation, &residualValue}) {
        resetProperty(*pSeries);
    }
    resetProperty(enableDeductionIncomeTax);
    resetProperty(enableDeductionPetroleumTax);
}

// The depreciation method and useful life are only held here; no schedule is worked out from them
// in this class.
void TTangibleCapexItem::calculate() {}

// Depreciation and residual value play no part in the net cost, which has the same three terms as
// for an intangible item.
TMathVector TTangibleCapexItem::getNetCost() const {
    return computeNetCost(expectedValue, opportunityCost, creditTaxRecovery);
}

void TTangibleCapexItem::getNetCost(TMathVector& netCost) const {
    computeNetCost(expectedValue, opportunityCost, creditTaxRecovery, netCost);
}

void TTangibleCapexItem::addNetCostTo(TMathVectorProperty& target) const {
    addNetCost(expectedValue, opportunityCost, creditTaxRecovery, target);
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

// This item has no opportunity cost, so the reserve analysis level locks two series rather than
// three.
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
        // Both series are folded here, whereas the intangible and tangible items clear theirs;
        // only the tangible item's residual value is treated in the same way.
        foldValuesFrom({&expectedValue, &creditTaxRecovery}, periodIndex);
    }
}

// As with the other items, only the capex level scales, and the credit is not scaled along with
// the expected value.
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
