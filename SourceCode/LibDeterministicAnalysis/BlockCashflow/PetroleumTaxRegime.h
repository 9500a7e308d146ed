#pragma once

#include <memory>
#include <typeinfo>

#include "LibFramework/AccountElement.h"
#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

class TProjectContext;
class TRevenueAccount;
class TCapexAccount;
class TOpexAccount;
class TExpenseAccount;

// The petroleum fiscal regime of a block: a child of the block context. Projects do not
// compute their petroleum taxes: while a project is calculated it hands its accounts to
// the regime, which adds them to the block totals, computes each charge on those totals
// and charges the project the increase of the charge that the project causes. The block
// resets the regime at the start of a pass and after each field.
//
// Protocol, per project in calculation order: registerProject (when the project context
// is updated), accumulateRevenue, accumulateCapex, accumulateOpex, calculateExpenses,
// then, after the project's tax wrapper, calculatePetroleumTaxes.
class TPetroleumTaxRegime : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    // The exact type of the petroleum tax account this regime fills.
    virtual const std::type_info& getTaxAccountType() const = 0;
    // A new account of that type with the default tag; the caller owns it.
    virtual std::unique_ptr<TPetroleumTaxAccount> createTaxAccount() const = 0;
    // Back to the state before the first project.
    virtual void reset() = 0;
    virtual void registerProject(const TProjectContext& projectContext) = 0;
    virtual void accumulateRevenue(const TRevenueAccount& revenueAccount) = 0;
    virtual void accumulateCapex(const TCapexAccount& capexAccount) = 0;
    virtual void accumulateOpex(const TOpexAccount& opexAccount) = 0;
    // Charges the project's expense account its increments of the expense-like charges.
    virtual void calculateExpenses(TExpenseAccount& expenseAccount) = 0;
    // Charges the project's petroleum tax account its increments of the government take.
    virtual void calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) = 0;
};

}  // namespace Kestrava
