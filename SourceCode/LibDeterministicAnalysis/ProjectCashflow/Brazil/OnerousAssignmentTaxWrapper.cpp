/*
 * Supplies an onerous-assignment tax account with its project's production volumes and gross
 * revenues. After the account's own calculation, four series are copied from the revenue account
 * of the enclosing project cashflow, with no arithmetic on the way. The revenue account must
 * therefore hold its final figures before calculate is called.
 */
#include "OnerousAssignmentTaxWrapper.h"

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ItemSums.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\OnerousAssignmentTaxWrapper";
const TErrorSite NULL_ACCOUNT{24, "m_pOnerousAssignmentTaxAccount == nullptr"};
}  // namespace

// Null is refused at construction because calculate dereferences the borrowed pointer directly.
TOnerousAssignmentTaxWrapper::TOnerousAssignmentTaxWrapper(TOnerousAssignmentTaxAccount* pOnerousAssignmentTaxAccount)
    : m_pOnerousAssignmentTaxAccount(pOnerousAssignmentTaxAccount) {
    if (m_pOnerousAssignmentTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TOnerousAssignmentTaxWrapper::calculate() {
    TOnerousAssignmentTaxAccount& a = *m_pOnerousAssignmentTaxAccount;
    a.calculate();
    // Searches upwards for the project cashflow instead of taking the direct parent, so the
    // account may sit deeper in the tree.
    const TRevenueAccount& revenue = *a.getAncestor<TProjectCashflow>()->getChild<TRevenueAccount>();
    // These are the volumetric equivalents; the production-sharing account takes the energetic
    // ones, and the two must not be interchanged.
    ItemSums::copySeries(revenue.volumetricProducedOilVolumeBoe, a.volumetricProducedOilVolumeBoe);
    ItemSums::copySeries(revenue.volumetricProducedGasVolumeBoe, a.volumetricProducedGasVolumeBoe);
    ItemSums::copySeries(revenue.oilGrossRevenue, a.oilGrossRevenue);
    ItemSums::copySeries(revenue.gasGrossRevenue, a.gasGrossRevenue);
}

}  // namespace Brazil
}  // namespace Kestrava
