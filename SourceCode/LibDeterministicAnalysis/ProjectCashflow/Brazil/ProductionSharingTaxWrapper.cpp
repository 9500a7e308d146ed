/*
 * Fills a production-sharing tax account with the project's volumes, gross revenues and the costs
 * that may be recovered. The calculate method copies the revenue series, lets the project type
 * choose the investment steps, then adds operating and contingent costs of items whose
 * petroleum-tax flag is set. Investment is recovered as spent, while abandonment cost is
 * provisioned over the operation window. The investment and abandonment steps look up the accounts
 * they need themselves and share only the tax account, into whose series they add.
 */
#include "ProductionSharingTaxWrapper.h"

#include <cstdint>

#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/BrazilPetroleumTaxRegime.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/DeductionItems.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ItemSums.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {

// The items of type T of an account, in child order, whose petroleum-tax flag is set.
template <class T, class F>
void forEachFlagged(const TAccountElement& account, F f) {
    // Children of other types are passed over, since an account can hold several kinds of item.
    // The cast also accepts classes derived from T.
    for (TXmlNode* pNode = account.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (const T* pItem = dynamic_cast<const T*>(pNode)) {
            if (pItem->enableDeductionPetroleumTax.getValue()) {
                f(*pItem);
            }
        }
    }
}

// target += the net cost of the flagged intangible items, then of the flagged tangible items.
void addInvestmentRecovery(const TCapexAccount& capexAccount, TMathVectorProperty& target) {
    // Both kinds of item add into one series, so the split between intangible and tangible is not
    // kept. An intangible net cost of 40 and a tangible one of 60 in the same period add 100.
    forEachFlagged<TIntangibleCapexItem>(
        capexAccount, [&](const TIntangibleCapexItem& item) { item.addNetCostTo(target); });
    forEachFlagged<TTangibleCapexItem>(
        capexAccount, [&](const TTangibleCapexItem& item) { item.addNetCostTo(target); });
}

}  // namespace

// Takes a reference, so there is no null case to check; the account still belongs to the caller
// and must outlive the wrapper.
TProductionSharingTaxWrapper::TProductionSharingTaxWrapper(TProductionSharingTaxAccount& account)
    : m_pProductionSharingTaxAccount(&account) {}

void TProductionSharingTaxWrapper::calculate() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    // Runs before any project series is written, as the steps below copy or add into the same
    // account.
    a.calculate();

    const TXmlNode* pProject = a.getParentNode();
    const TRevenueAccount* pRevenueAccount = pProject->getChild<TRevenueAccount>();
    ItemSums::copySeries(pRevenueAccount->energeticProducedOilVolumeBoe, a.energeticProducedOilVolumeBoe);
    ItemSums::copySeries(pRevenueAccount->energeticProducedGasVolumeBoe, a.energeticProducedGasVolumeBoe);
    ItemSums::copySeries(pRevenueAccount->oilGrossRevenue, a.oilGrossRevenue);
    ItemSums::copySeries(pRevenueAccount->gasGrossRevenue, a.gasGrossRevenue);

    const TProjectContext* pProjectContext = pProject->getChild<TProjectContext>();
    // The type is tested here and not inside the steps, so a direct call to one of them adds its
    // costs whatever the project type.
    if (pProjectContext->isExplorationProject()) {
        calculateExplorationInvestmentRecovery();
    }
    if (pProjectContext->isProductionProject()) {
        calculateProductionInvestmentRecovery();
        calculateAbandonmentProvisioning();
    }

    const TOpexAccount* pOpexAccount = pProject->getChild<TOpexAccount>();
    forEachFlagged<TFixedOpexItem>(*pOpexAccount, [&](const TFixedOpexItem& item) {
        item.addNetCostTo(a.recoveryFixedOperationalCost);
    });
    forEachFlagged<TVariableOpexItem>(*pOpexAccount, [&](const TVariableOpexItem& item) {
        // An opportunity cost is not subtracted for variable items, unlike the fixed ones above:
        // 100 expected with a credit of 10 adds 90.
        ItemSums::addDifference(a.recoveryVariableOperationalCost, item.expectedValue.getValue(),
                                item.creditTaxRecovery.getValue());
    });
    ItemSums::copySeries(pOpexAccount->importedGasVariableCost, a.recoveryImportedGasVariableCost);
    // The consumed gas cost is obtained from a method of each gas item, not from a stored series,
    // and no petroleum-tax flag is asked for.
    ItemSums::assignValueSum<TGasRevenueItem>(*pRevenueAccount, &TGasRevenueItem::getConsumedGasCost,
                                              a.recoveryConsumedGasVariableCost);

    const TExpenseAccount* pExpenseAccount = pProject->getChild<TExpenseAccount>();
    forEachFlagged<TContingentExpenseItem>(*pExpenseAccount, [&](const TContingentExpenseItem& item) {
        // The whole net cost is recovered as spent whatever the item's useful life, whereas the
        // income-tax side depreciates contingent expenses.
        item.addNetCostTo(a.recoveryContingentExpense);
    });
}

// Adds to the series instead of replacing it, so a second call without a reset in between would
// count the same investment twice.
void TProductionSharingTaxWrapper::calculateExplorationInvestmentRecovery() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    addInvestmentRecovery(*a.getParentNode()->getChild<TCapexAccount>(), a.recoveryInvestmentExplorationPhase);
}

// Uses the same selection and net cost as the exploration step; only the target series differs. It
// accumulates in the same way.
void TProductionSharingTaxWrapper::calculateProductionInvestmentRecovery() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    addInvestmentRecovery(*a.getParentNode()->getChild<TCapexAccount>(), a.recoveryInvestmentProductionPhase);
}

// Spreads each flagged abandonment cost evenly over the operation window, so recovery does not
// wait for the spending. The income-tax side, by contrast, deducts abandonment when it is spent.
void TProductionSharingTaxWrapper::calculateAbandonmentProvisioning() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    const TXmlNode* pProject = a.getParentNode();
    const TProjectContext* pProjectContext = pProject->getChild<TProjectContext>();
    // The operation window: from operationBeginDate to the day before operationLastDate.
    const TDatePeriod window = TBrazilPetroleumTaxRegime::makePeriod(pProjectContext->operationBeginDate.getValue(),
                                                                     pProjectContext->operationLastDate.getValue());
    // The document's periods and the month table are the same for all items, so they are found
    // once before the walk.
    const TFrameworkDocument* pDocument = a.getDocument<TFrameworkDocument>();
    const FiscalCalendar::TMonthTable* pMonths = findCashflowMonths(a);
    forEachFlagged<TAbandonmentCapexItem>(*pProject->getChild<TCapexAccount>(), [&](const TAbandonmentCapexItem& item) {
        // The amount provisioned is the expected value less the tax credit: 100 with a credit of
        // 10 leaves 90, or 9 a year over a ten-year window. Each item adds its own provision to
        // the shared series.
        DeductionItems::addProvisioning(a.m_deductionCalculators, pDocument->getCashflowPeriods(),
                                        pDocument->getCashflowPeriodsRevision(), pMonths, window,
                                        item.expectedValue.getValue(), item.creditTaxRecovery.getValue(),
                                        a.recoveryProvisioningAbandonmentPhase);
    });
}

}  // namespace Brazil
}  // namespace Kestrava
