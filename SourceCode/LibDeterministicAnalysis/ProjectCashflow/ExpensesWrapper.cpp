/*
 * Turns the contingent and local-content items of an expense account into its total series. The
 * constructor refuses a null account, so calculate can use the pointer directly, and each run
 * rewrites the totals from zeros instead of adding to earlier ones.
 */
#include "ExpensesWrapper.h"

#include "ItemSums.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/Brazil/LocalContentPenalty.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\ExpensesWrapper";
const TErrorSite NULL_ACCOUNT{25, "m_pExpenseAccount == nullptr"};

using namespace ItemSums;
}  // namespace

TExpensesWrapper::TExpensesWrapper(TExpenseAccount* pExpenseAccount) : m_pExpenseAccount(pExpenseAccount) {
    if (m_pExpenseAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TExpensesWrapper::calculate() {
    TExpenseAccount& a = *m_pExpenseAccount;
    a.calculate();
    assignSeriesSum<TContingentExpenseItem>(a, &TContingentExpenseItem::expectedValue, a.totalContingentExpense);
    assignValueSum<Brazil::TLocalContentPenalty>(a, &Brazil::TLocalContentPenalty::getTotalPenalty,
                                                 a.totalLocalContentPenalty);
    assignSeriesSum<TContingentExpenseItem>(a, &TContingentExpenseItem::residualValue,
                                            a.residualValueContingentExpense);
    // Clears a partnership amount left by an earlier calculation; with partnership analysis,
    // TProjectCashflow::exchangePartnershipExpense sets it again later in the run.
    a.indirectExpensePartnership.getValueForUpdate().fill(0.0);
}

}  // namespace Kestrava
