/*
 * Builds a concession tax account's production, revenue and deduction series from the accounts of
 * the project above it. calculate() is the entry point: it lets the account run its own
 * calculation, looks up the project's accounts, context and operation period, forms the
 * units-of-production base, then copies whole series and adds the flagged items' deductions one by
 * one. The separate steps share the pointers and the period that calculate() stores, so they rely
 * on that lookup having run. copyRegimeSeries() must also come before the depreciation steps,
 * which read the base it writes. The arithmetic of depreciation and provisioning is left to
 * DeductionItems.
 */
#include "ConcessionTaxWrapper.h"

#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/DeductionItems.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ItemSums.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\ConcessionTaxWrapper";
const TErrorSite NULL_ACCOUNT{40, "m_pConcessionTaxAccount == nullptr"};
const TErrorSite NO_CONCESSION_REGIME{150, "pConcessionTaxRegime == nullptr"};
// These three sites carry no condition text because they are raised from the default branch of
// DeductionItems::addDepreciation, which supplies its own message. Each calling step passes a
// different one, so the error shows which deduction met the bad method.
const TErrorSite EXPLORATION_METHOD_OUT_OF_RANGE{315, nullptr};
const TErrorSite PRODUCTION_METHOD_OUT_OF_RANGE{358, nullptr};
const TErrorSite CONTINGENT_METHOD_OUT_OF_RANGE{501, nullptr};

// The items of type T of an account, in child order, whose petroleum-tax flag is set.
template <class T, class F>
void forEachFlagged(const TAccountElement& account, F f) {
    // The flag goes in as a pointer to member, which lets the shared loop serve taxes with other
    // flags. T has to be named by the caller, since only F can be deduced from the arguments.
    DeductionItems::forEachFlagged<T>(account, &T::enableDeductionPetroleumTax, f);
}

}  // namespace

TConcessionTaxWrapper::TConcessionTaxWrapper(TConcessionTaxAccount* pConcessionTaxAccount)
    : m_pConcessionTaxAccount(pConcessionTaxAccount) {
    // With null refused here, the other methods dereference the pointer without testing it. The
    // wrapper does not own the account, which must outlive it.
    if (m_pConcessionTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TConcessionTaxWrapper::calculate() {
    TConcessionTaxAccount& a = *m_pConcessionTaxAccount;
    // Comes first because the item steps below add onto the deduction series instead of assigning
    // them: what this call leaves in those series is what the sums start from.
    a.calculate();

    // The account needs a project above it that holds these five children, as the steps below
    // dereference the pointers.
    const TProjectCashflow* pProject = a.getAncestor<TProjectCashflow>();
    m_pRevenueAccount = pProject->getChild<TRevenueAccount>();
    m_pCapexAccount = pProject->getChild<TCapexAccount>();
    m_pOpexAccount = pProject->getChild<TOpexAccount>();
    m_pExpenseAccount = pProject->getChild<TExpenseAccount>();
    m_pProjectContext = pProject->getChild<TProjectContext>();
    m_depreciationPeriod =
        TDatePeriod(m_pProjectContext->operationBeginDate.getValue(), m_pProjectContext->operationLastDate.getValue());

    // Needs m_pRevenueAccount from the lookup above and must precede every depreciation step. If
    // the block has no concession regime it throws here, before any series is copied or any
    // deduction added.
    copyRegimeSeries();

    const TRevenueAccount& revenue = *m_pRevenueAccount;
    ItemSums::copySeries(revenue.energeticProducedOilVolumeBoe, a.energeticProducedOilVolumeBoe);
    ItemSums::copySeries(revenue.energeticProducedGasVolumeBoe, a.energeticProducedGasVolumeBoe);
    ItemSums::copySeries(revenue.oilGrossRevenue, a.oilGrossRevenue);
    ItemSums::copySeries(revenue.gasGrossRevenue, a.gasGrossRevenue);

    // Stays null when the project is neither exploration nor production, and then the intangible
    // items give no deduction at all.
    TMathVectorProperty* pIntangibleTarget = nullptr;
    if (m_pProjectContext->isExplorationProject()) {
        pIntangibleTarget = &a.deductionIntangibleInvestmentExplorationPhase;
    } else if (m_pProjectContext->isProductionProject()) {
        pIntangibleTarget = &a.deductionIntangibleInvestmentProductionPhase;
    }
    if (pIntangibleTarget != nullptr) {
        forEachFlagged<TIntangibleCapexItem>(*m_pCapexAccount, [&](const TIntangibleCapexItem& item) {
            item.addNetCostTo(*pIntangibleTarget);
        });
    }

    // These three calls need no condition here, as each step tests the project type itself and
    // returns without touching its target when the type does not fit.
    calculateExplorationDepreciation();
    calculateProductionDepreciation();
    calculateAbandonmentProvisioning();

    forEachFlagged<TFixedOpexItem>(*m_pOpexAccount, [&](const TFixedOpexItem& item) {
        item.addNetCostTo(a.deductionFixedOperationalCost);
    });
    // Unlike the fixed items, variable items do not subtract the opportunity cost. With an
    // expected value of 100, an opportunity cost of 5 and a credit recovery of 10, a fixed item
    // adds 85 and a variable item 90.
    forEachFlagged<TVariableOpexItem>(*m_pOpexAccount, [&](const TVariableOpexItem& item) {
        ItemSums::addDifference(a.deductionVariableOperationalCost, item.expectedValue.getValue(),
                                item.creditTaxRecovery.getValue());
    });
    ItemSums::copySeries(m_pOpexAccount->importedGasVariableCost, a.deductionImportedGasVariableCost);

    const TExpenseAccount& expense = *m_pExpenseAccount;
    forEachFlagged<TContingentExpenseItem>(expense, [&](const TContingentExpenseItem& item) {
        item.addNetCostTo(a.deductionNonDepreciableContingentExpense);
    });
    // Visits the same flagged items as the loop above but adds to a different series, so neither
    // result overwrites the other.
    calculateContingentExpenseDepreciation();

    ItemSums::copySeries(expense.researchDevelopmentIncentive, a.deductionResearchDevelopmentIncentive);
    ItemSums::copySeries(expense.landSurfaceOwnerRoyalty, a.deductionLandSurfaceOwnerRoyalty);
    // The regime deducts the project's own figures; the project's working-interest scaling
    // then scales this copy once.
    a.getUnscaledInputSeries(expense.otherGovernmentObligation, a.deductionOtherGovernmentObligation.getValueForUpdate());
}

// Derives a single series, m_unitOfProductionBase, and only reads the regime. It is public, but
// the revenue account pointer must already be set.
void TConcessionTaxWrapper::copyRegimeSeries() {
    const auto* pBlockContext = m_pConcessionTaxAccount->getUpwardAssetContext<TBlockContext>();
    const TConcessionTaxRegime* pConcessionTaxRegime = nullptr;
    // The loop condition also tests the result, so the walk ends at the first child of the regime
    // type; a later one of the same type would be ignored.
    for (TXmlNode* pNode = pBlockContext->getFirstChild(); pNode != nullptr && pConcessionTaxRegime == nullptr;
         pNode = pNode->getNextSibling()) {
        pConcessionTaxRegime = dynamic_cast<const TConcessionTaxRegime*>(pNode);
    }
    if (pConcessionTaxRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_CONCESSION_REGIME);
    }
    DeductionItems::assignUnitOfProductionBase(pConcessionTaxRegime->m_accumulatedVolumetricBoe,
                                               m_pRevenueAccount->volumetricProducedOilVolumeBoe.getValue(),
                                               m_pRevenueAccount->volumetricProducedGasVolumeBoe.getValue(),
                                               m_pConcessionTaxAccount->m_unitOfProductionBase);
}

// Differs from the production step in its fallback: units-of-production items of a project that
// produces nothing are still deducted, in the periods of their spending.
void TConcessionTaxWrapper::calculateExplorationDepreciation() {
    if (!m_pProjectContext->isExplorationProject()) {
        return;
    }
    // Taken once for all items, after copyRegimeSeries() has zeroed the periods without project
    // production. A base of 0, 0, 0 sums to 0, which is not above 0, so an item on units of
    // production with a net cost of 30 in the second period deducts 30 in that period instead of
    // being spread.
    const double productionBaseSum = m_pConcessionTaxAccount->m_unitOfProductionBase.sum();
    // One object serves the whole loop, so the periods and inflation rates are looked up at most
    // once for all items, and not at all if every item gives its own depreciation.
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TTangibleCapexItem>(*m_pCapexAccount, [&](const TTangibleCapexItem& item) {
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, true, productionBaseSum,
                                        m_pConcessionTaxAccount->deductionTangibleDepreciationExplorationPhase,
                                        SOURCE_FILE, EXPLORATION_METHOD_OUT_OF_RANGE);
    });
}

void TConcessionTaxWrapper::calculateProductionDepreciation() {
    if (!m_pProjectContext->isProductionProject()) {
        return;
    }
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TTangibleCapexItem>(*m_pCapexAccount, [&](const TTangibleCapexItem& item) {
        // With the fallback off, the 0.0 is never looked at; units-of-production items always go
        // through the calculator here.
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, false, 0.0,
                                        m_pConcessionTaxAccount->deductionTangibleDepreciationProductionPhase,
                                        SOURCE_FILE, PRODUCTION_METHOD_OUT_OF_RANGE);
    });
}

void TConcessionTaxWrapper::calculateAbandonmentProvisioning() {
    if (!m_pProjectContext->isProductionProject()) {
        return;
    }
    TConcessionTaxAccount& a = *m_pConcessionTaxAccount;
    // The document, its periods and the month table are the same for each item, so the document
    // and the table are found once, outside the loop.
    const TFrameworkDocument* pDocument = a.getDocument<TFrameworkDocument>();
    const FiscalCalendar::TMonthTable* pMonths = findCashflowMonths(a);
    // The two series go in separately because addProvisioning takes the difference itself,
    // straight into its calculator. The results of several items add up in the one target.
    forEachFlagged<TAbandonmentCapexItem>(*m_pCapexAccount, [&](const TAbandonmentCapexItem& item) {
        DeductionItems::addProvisioning(a.m_deductionCalculators, pDocument->getCashflowPeriods(),
                                        pDocument->getCashflowPeriodsRevision(), pMonths, m_depreciationPeriod,
                                        item.expectedValue.getValue(), item.creditTaxRecovery.getValue(),
                                        a.deductionProvisioningAbandonmentPhase);
    });
}

// Has no test of the project type, so contingent items are depreciated for exploration and
// production projects alike. The units-of-production fallback is off for both.
void TConcessionTaxWrapper::calculateContingentExpenseDepreciation() {
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TContingentExpenseItem>(*m_pExpenseAccount, [&](const TContingentExpenseItem& item) {
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, false, 0.0,
                                        m_pConcessionTaxAccount->deductionDepreciableContingentExpense, SOURCE_FILE,
                                        CONTINGENT_METHOD_OUT_OF_RANGE);
    });
}

// The result holds references to the account, its calculators and its base, so it must not outlive
// the account. Each step makes its own, but they all work on the same kept calculators and
// investment buffer, so one run must finish before the next begins.
DeductionItems::TDepreciationRuns TConcessionTaxWrapper::depreciationRuns() const {
    return DeductionItems::TDepreciationRuns(m_pConcessionTaxAccount->m_deductionCalculators, *m_pConcessionTaxAccount,
                                             m_pConcessionTaxAccount->m_unitOfProductionBase);
}

// Works on a new calculator and returns the series, leaving the account's kept calculators and
// deduction series as they are. It needs only the account, not the lookups of calculate().
TMathVector TConcessionTaxWrapper::linearDepreciation(const TMathVector& investment, double usefulLife,
                                                      const TDatePeriod& period) const {
    return DeductionItems::linearDepreciation(DeductionItems::depreciationInputsOf(*m_pConcessionTaxAccount),
                                              investment, usefulLife, period);
}

// Reads m_unitOfProductionBase as it stands, so the result is meaningful only after
// copyRegimeSeries() has filled it.
TMathVector TConcessionTaxWrapper::unitOfProductionDepreciation(const TMathVector& investment,
                                                                const TDatePeriod& period) const {
    return DeductionItems::unitOfProductionDepreciation(DeductionItems::depreciationInputsOf(*m_pConcessionTaxAccount),
                                                        investment, m_pConcessionTaxAccount->m_unitOfProductionBase,
                                                        period);
}

}  // namespace Brazil
}  // namespace Kestrava
