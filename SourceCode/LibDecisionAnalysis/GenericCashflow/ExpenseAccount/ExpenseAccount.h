#pragma once

#include <array>
#include <string>

#include "../../../LibFramework/AccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The account "expenseAccount": a cash flow's expenses other than capex and opex.
//   total expense = researchDevelopmentIncentive + landSurfaceOwnerRoyalty
//                 + otherGovernmentObligation + otherTaxablePenalty
//                 + otherNonTaxablePenalty + totalLocalContentPenalty
//                 + totalContingentExpense + indirectExpensePartnership
//                 (residualValueContingentExpense is not an expense)
//   other expense = otherGovernmentObligation + otherTaxablePenalty
//                 + otherNonTaxablePenalty + sum of the local-content penalties
//                 + sum over contingent items (expectedValue, opportunityCost,
//                   residualValue, depreciation)       (the project's activity)
// Reserve analysis (project accounts only): otherGovernmentObligation,
// otherTaxablePenalty and otherNonTaxablePenalty are frozen and cut at level 0;
// indirectExpensePartnership, the partnership series, has its input saved at the
// lock, cut at the cut and restored at the unlock. Scaling requires the partnership
// series to sum to 0.
class TExpenseAccount : public TAccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TExpenseAccount, "expenseAccount");

    TExpenseAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TExpenseAccount() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    // Every unlocked series *= factors (locked level-0 series are skipped), then the
    // partnership check.
    void multiplyBy(const TMathVector& factors) override;
    // Every series += other's (lock-checked).
    void add(const TExpenseAccount& other);

    TMathVector getOtherExpense() const;
    TMathVector getTotalExpense() const;
    // The total expense written into total's storage.
    void getTotalExpense(TMathVector& total) const;
    // target := the total expense, in place; the size errors come before target's lock check,
    // as in target.setValue(getTotalExpense()).
    void assignTotalExpenseTo(TMathVectorProperty& target) const;

    TMathVectorProperty researchDevelopmentIncentive;
    TMathVectorProperty landSurfaceOwnerRoyalty;
    TMathVectorProperty otherGovernmentObligation;
    TMathVectorProperty totalLocalContentPenalty;
    TMathVectorProperty otherTaxablePenalty;
    TMathVectorProperty otherNonTaxablePenalty;
    TMathVectorProperty totalContingentExpense;
    TMathVectorProperty residualValueContingentExpense;
    TMathVectorProperty indirectExpensePartnership;

private:
    // The series of the total expense, in the order they are added.
    std::array<const TMathVectorProperty*, 8> totalExpenseSeries() const;
};

}  // namespace Kestrava
