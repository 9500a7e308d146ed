/*
 * Sums an opex account's fixed and variable items into cost series, and takes the cost of imported
 * gas from the revenue account beside it. The constructor refuses a null account, and each run
 * starts its sums from zeros, so repeating it does not pile up costs.
 */
#include "OpexWrapper.h"

#include "ItemSums.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\OpexWrapper";
const TErrorSite NULL_ACCOUNT{26, "m_pOpexAccount == nullptr"};

using namespace ItemSums;
}  // namespace

TOpexWrapper::TOpexWrapper(TOpexAccount* pOpexAccount) : m_pOpexAccount(pOpexAccount) {
    if (m_pOpexAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TOpexWrapper::calculate() {
    TOpexAccount& a = *m_pOpexAccount;
    a.calculate();
    assignSeriesSum<TFixedOpexItem>(a, &TFixedOpexItem::expectedValue, a.fixedOperationalCost);
    assignSeriesSum<TVariableOpexItem>(a, &TVariableOpexItem::expectedValue, a.variableOperationalCost);
    // The gas items belong to the revenue account, a sibling under the same parent, so the opex
    // account must already be attached to the cash-flow tree.
    const TRevenueAccount* pRevenueAccount = a.getParentNode()->getChild<TRevenueAccount>();
    assignValueSum<TGasRevenueItem>(*pRevenueAccount, &TGasRevenueItem::getImportedGasCost, a.importedGasVariableCost);
}

}  // namespace Kestrava
