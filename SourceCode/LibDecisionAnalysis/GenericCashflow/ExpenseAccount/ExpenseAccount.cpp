/*
 * Groups the penalty, obligation, contingent and partnership series of an expense account and adds
 * them up in two ways. The constructor registers the nine series with the base class, which lets
 * the inherited scaling and adding helpers work on them as a group. The total expense sums eight
 * series of the account itself, while the other expense reads penalty and contingent items
 * directly. At project reserve levels, three series are frozen and cut, and the partnership series
 * takes a separate save, cut and restore path.
 */
#include "ExpenseAccount.h"

#include "../SeriesOperations.h"
#include "Brazil/LocalContentPenalty.h"
#include "ContingentExpenseItem.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\ExpenseAccount\\ExpenseAccount";
const TErrorSite PARTNERSHIP_NOT_ZERO{74, "indirectExpensePartnership.sum() != 0"};
}  // namespace

TExpenseAccount::TExpenseAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      researchDevelopmentIncentive("researchDevelopmentIncentive"),
      landSurfaceOwnerRoyalty("landSurfaceOwnerRoyalty"),
      otherGovernmentObligation("otherGovernmentObligation"),
      totalLocalContentPenalty("totalLocalContentPenalty"),
      otherTaxablePenalty("otherTaxablePenalty"),
      otherNonTaxablePenalty("otherNonTaxablePenalty"),
      totalContingentExpense("totalContingentExpense"),
      residualValueContingentExpense("residualValueContingentExpense"),
      indirectExpensePartnership("indirectExpensePartnership") {
    registerSeries({&researchDevelopmentIncentive, &landSurfaceOwnerRoyalty, &otherGovernmentObligation,
                    &totalLocalContentPenalty, &otherTaxablePenalty, &otherNonTaxablePenalty, &totalContingentExpense,
                    &residualValueContingentExpense, &indirectExpensePartnership});
}

TExpenseAccount::~TExpenseAccount() = default;

void TExpenseAccount::lockInputs(TInputLevel level, bool locked) {
    TAccountElement::lockInputs(level, locked);
    if (!isProjectReserveLevel(level)) {
        return;
    }
    // The partnership series is left out of this list, so this call does not lock it; its input is
    // saved below instead and comes back at the unlock.
    SeriesOperations::setLocked({&otherGovernmentObligation, &otherTaxablePenalty, &otherNonTaxablePenalty}, locked);
    if (locked) {
        indirectExpensePartnership.saveInputData();
    } else {
        indirectExpensePartnership.restoreInputData();
    }
}

void TExpenseAccount::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TAccountElement::clearInputsFrom(level, periodIndex);
    if (!isProjectReserveLevel(level)) {
        return;
    }
    SeriesOperations::clearValuesFrom({&otherGovernmentObligation, &otherTaxablePenalty, &otherNonTaxablePenalty},
                                      periodIndex);
    indirectExpensePartnership.clearInputFrom(periodIndex);
}

void TExpenseAccount::multiplyBy(const TMathVector& factors) {
    // The scaling runs before the partnership check, so when the check throws, the unlocked series
    // have already been multiplied.
    scaleUnlockedSeries(factors);
    if (indirectExpensePartnership.getValue().sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + indirectExpensePartnership.getName(), SOURCE_FILE,
                         PARTNERSHIP_NOT_ZERO);
    }
}

void TExpenseAccount::add(const TExpenseAccount& other) { addSeriesOf(other); }

TMathVector TExpenseAccount::getOtherExpense() const {
    // Starting from a copy gives the total its length, and the additions that follow build on it.
    // The two account totals, totalLocalContentPenalty and totalContingentExpense, are not read
    // here, so the result does not depend on their having been filled.
    TMathVector total(otherGovernmentObligation.getValue());
    total += otherTaxablePenalty.getValue();
    total += otherNonTaxablePenalty.getValue();
    addItemValues<Brazil::TLocalContentPenalty>(total, &Brazil::TLocalContentPenalty::getTotalPenalty);
    addItemSeries<TContingentExpenseItem>(total, &TContingentExpenseItem::expectedValue);
    addItemSeries<TContingentExpenseItem>(total, &TContingentExpenseItem::opportunityCost);
    addItemSeries<TContingentExpenseItem>(total, &TContingentExpenseItem::residualValue);
    addItemSeries<TContingentExpenseItem>(total, &TContingentExpenseItem::depreciation);
    return total;
}

// Both forms of getTotalExpense and assignTotalExpenseTo draw on this one list, so they agree on
// terms and order. The order matters because floating-point sums can differ in their last digits
// when terms are rearranged. A new expense series must be added here as well as to registerSeries.
std::array<const TMathVectorProperty*, 8> TExpenseAccount::totalExpenseSeries() const {
    return {&researchDevelopmentIncentive, &landSurfaceOwnerRoyalty, &otherGovernmentObligation,
            &otherTaxablePenalty,          &otherNonTaxablePenalty,  &totalLocalContentPenalty,
            &totalContingentExpense,       &indirectExpensePartnership};
}

TMathVector TExpenseAccount::getTotalExpense() const {
    TMathVector total;
    getTotalExpense(total);
    return total;
}

void TExpenseAccount::getTotalExpense(TMathVector& total) const { SeriesOperations::assignSum(total, totalExpenseSeries()); }

void TExpenseAccount::assignTotalExpenseTo(TMathVectorProperty& target) const {
    SeriesOperations::assignSum(target, totalExpenseSeries());
}

}  // namespace Kestrava
