/*
 * Adds up the tax credits of a project's capital, operating and contingent expense items into the
 * single credit series of its indirect tax account. The accounts are found as children of the
 * project node that also holds the tax account. Capital credits replace the old series, then an
 * operating subtotal and the contingent items are added, so the replacing step has to stay first.
 * Two vectors kept on the account serve as working storage.
 */
#include "IndirectTaxWrapper.h"

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\IndirectTaxWrapper";
const TErrorSite NULL_ACCOUNT{30, "m_pIndirectTaxAccount == nullptr"};
}  // namespace

// Keeps a borrowed pointer that calculate uses without a further test, hence the refusal of null.
TIndirectTaxWrapper::TIndirectTaxWrapper(TIndirectTaxAccount* pIndirectTaxAccount)
    : m_pIndirectTaxAccount(pIndirectTaxAccount) {
    if (m_pIndirectTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TIndirectTaxWrapper::calculate() {
    const TXmlNode* pProject = m_pIndirectTaxAccount->getParentNode();
    const TCapexAccount* pCapexAccount = pProject->getChild<TCapexAccount>();
    const TOpexAccount* pOpexAccount = pProject->getChild<TOpexAccount>();
    const TExpenseAccount* pExpenseAccount = pProject->getChild<TExpenseAccount>();

    TMathVectorProperty& credit = m_pIndirectTaxAccount->creditTaxRecovery;
    // The capex sum is formed before the credit's lock is checked, then taken by the credit.
    TMathVector& capexCredit = m_pIndirectTaxAccount->m_capexCredit;
    pCapexAccount->getItemsCreditTaxRecovery(capexCredit);
    // The swap discards the previous result instead of adding to it. Afterwards m_capexCredit
    // holds the credit's former values and must not be read as the capex sum.
    credit.getValueForUpdate().swap(capexCredit);
    TMathVector& opexCredit = m_pIndirectTaxAccount->m_opexCredit;
    // Fixed and variable credits form their own subtotal before joining the total. With capex 10,
    // fixed 3, variable 2 and contingent 1, the credit goes 10, 15, 16; another grouping could
    // round differently in floating point.
    pOpexAccount->sumItemSeries<TFixedOpexItem>(opexCredit, &TFixedOpexItem::creditTaxRecovery);
    pOpexAccount->addItemSeries<TVariableOpexItem>(opexCredit, &TVariableOpexItem::creditTaxRecovery);
    credit.getValueForUpdate() += opexCredit;
    pExpenseAccount->addItemSeries<TContingentExpenseItem>(credit.getValueForUpdate(),
                                                           &TContingentExpenseItem::creditTaxRecovery);
}

}  // namespace Brazil
}  // namespace Kestrava
