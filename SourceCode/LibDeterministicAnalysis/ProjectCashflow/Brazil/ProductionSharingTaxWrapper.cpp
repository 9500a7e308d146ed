#include "ProductionSharingTaxWrapper.h"

#include <cstdint>

#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLinearProvisioning.h"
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
#include "LibDeterministicAnalysis/ProjectCashflow/ItemSums.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {

// The items of type T of an account, in child order, whose petroleum-tax flag is set.
template <class T, class F>
void forEachFlagged(const TAccountElement& account, F f) {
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
    forEachFlagged<TIntangibleCapexItem>(
        capexAccount, [&](const TIntangibleCapexItem& item) { target.getValueForUpdate() += item.getNetCost(); });
    forEachFlagged<TTangibleCapexItem>(
        capexAccount, [&](const TTangibleCapexItem& item) { target.getValueForUpdate() += item.getNetCost(); });
}

}  // namespace

TProductionSharingTaxWrapper::TProductionSharingTaxWrapper(TProductionSharingTaxAccount& account)
    : m_pProductionSharingTaxAccount(&account) {}

void TProductionSharingTaxWrapper::calculate() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    a.calculate();

    const TXmlNode* pProject = a.getParentNode();
    const TRevenueAccount* pRevenueAccount = pProject->getChild<TRevenueAccount>();
    ItemSums::copySeries(pRevenueAccount->energeticProducedOilVolumeBoe, a.energeticProducedOilVolumeBoe);
    ItemSums::copySeries(pRevenueAccount->energeticProducedGasVolumeBoe, a.energeticProducedGasVolumeBoe);
    ItemSums::copySeries(pRevenueAccount->oilGrossRevenue, a.oilGrossRevenue);
    ItemSums::copySeries(pRevenueAccount->gasGrossRevenue, a.gasGrossRevenue);

    const TProjectContext* pProjectContext = pProject->getChild<TProjectContext>();
    if (pProjectContext->isExplorationProject()) {
        calculateExplorationInvestmentRecovery();
    }
    if (pProjectContext->isProductionProject()) {
        calculateProductionInvestmentRecovery();
        calculateAbandonmentProvisioning();
    }

    const TOpexAccount* pOpexAccount = pProject->getChild<TOpexAccount>();
    forEachFlagged<TFixedOpexItem>(*pOpexAccount, [&](const TFixedOpexItem& item) {
        a.recoveryFixedOperationalCost.getValueForUpdate() += item.getNetCost();
    });
    forEachFlagged<TVariableOpexItem>(*pOpexAccount, [&](const TVariableOpexItem& item) {
        ItemSums::addDifference(a.recoveryVariableOperationalCost, item.expectedValue.getValue(),
                                item.creditTaxRecovery.getValue());
    });
    ItemSums::copySeries(pOpexAccount->importedGasVariableCost, a.recoveryImportedGasVariableCost);
    ItemSums::assignValueSum<TGasRevenueItem>(*pRevenueAccount, &TGasRevenueItem::getConsumedGasCost,
                                              a.recoveryConsumedGasVariableCost);

    const TExpenseAccount* pExpenseAccount = pProject->getChild<TExpenseAccount>();
    forEachFlagged<TContingentExpenseItem>(*pExpenseAccount, [&](const TContingentExpenseItem& item) {
        a.recoveryContingentExpense.getValueForUpdate() += item.getNetCost();
    });
}

void TProductionSharingTaxWrapper::calculateExplorationInvestmentRecovery() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    addInvestmentRecovery(*a.getParentNode()->getChild<TCapexAccount>(), a.recoveryInvestmentExplorationPhase);
}

void TProductionSharingTaxWrapper::calculateProductionInvestmentRecovery() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    addInvestmentRecovery(*a.getParentNode()->getChild<TCapexAccount>(), a.recoveryInvestmentProductionPhase);
}

void TProductionSharingTaxWrapper::calculateAbandonmentProvisioning() {
    TProductionSharingTaxAccount& a = *m_pProductionSharingTaxAccount;
    const TXmlNode* pProject = a.getParentNode();
    const TProjectContext* pProjectContext = pProject->getChild<TProjectContext>();
    // The operation window: from operationBeginDate to the day before operationLastDate.
    const TDatePeriod window = TBrazilPetroleumTaxRegime::makePeriod(pProjectContext->operationBeginDate.getValue(),
                                                                     pProjectContext->operationLastDate.getValue());
    const std::vector<TDatePeriod>& periods = a.getDocument<TFrameworkDocument>()->getCashflowPeriods();
    const FiscalCalendar::TMonthTable* pMonths = findCashflowMonths(a);
    forEachFlagged<TAbandonmentCapexItem>(*pProject->getChild<TCapexAccount>(), [&](const TAbandonmentCapexItem& item) {
        TFiscalLinearProvisioning calculator(periods);
        calculator.m_pMonthTable = pMonths;
        calculator.m_provisioningPeriod = window;
        calculator.m_values = item.expectedValue.getValue() - item.creditTaxRecovery.getValue();
        calculator.calculate();
        a.recoveryProvisioningAbandonmentPhase.getValueForUpdate() += calculator.m_provisions;
    });
}

}  // namespace Brazil
}  // namespace Kestrava
