/*
 * Gathers the revenue and the deductions that form a Brazilian project's income-tax base, reading
 * the sibling accounts under the project node and writing into the direct tax account. The
 * calculate method drives it all: it stores the accounts, project context and operation period as
 * members, builds the production base from the block's regime, then fills the revenue, investment,
 * operating-cost, expense and petroleum-tax series. The depreciation steps read those members and
 * that base, so they depend on calculate having got that far. A missing regime or a nonzero
 * partnership sum ends the run with an exception, and nothing here undoes the series already
 * filled.
 */
#include "DirectTaxWrapper.h"

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/BrazilPetroleumTaxRegime.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/DeductionItems.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ItemSums.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\Brazil\\DirectTaxWrapper";
const TErrorSite NULL_ACCOUNT{51, "m_pDirectTaxAccount == nullptr"};
const TErrorSite NO_BRAZILIAN_REGIME{237, "pBrazilPetroleumTaxRegime == nullptr"};
const TErrorSite REVENUE_PARTNERSHIP_NOT_ZERO{286, "m_pDirectTaxAccount->indirectRevenuePartnership.sum() != 0"};
// The three method-range sites carry no condition text and are not thrown in this code. Each
// depreciation step hands its own one to addDepreciation, so the steps stay distinguishable in an
// error.
const TErrorSite EXPLORATION_METHOD_OUT_OF_RANGE{385, nullptr};
const TErrorSite PRODUCTION_METHOD_OUT_OF_RANGE{429, nullptr};
const TErrorSite CONTINGENT_METHOD_OUT_OF_RANGE{633, nullptr};
const TErrorSite EXPENSE_PARTNERSHIP_NOT_ZERO{674,
                                              "m_pDirectTaxAccount->deductionIndirectExpensePartnership.sum() != 0"};

// The items of type T of an account, in child order, whose income-tax flag is set.
template <class T, class F>
void forEachFlagged(const TAccountElement& account, F f) {
    // Binds the walk to the income-tax flag. Cost items also carry a separate petroleum-tax flag,
    // so an item can count for one tax and not for the other.
    DeductionItems::forEachFlagged<T>(account, &T::enableDeductionIncomeTax, f);
}

}  // namespace

// The account is borrowed, not owned, and has to outlive the wrapper. Null is refused here because
// the other methods dereference the pointer without testing it.
TDirectTaxWrapper::TDirectTaxWrapper(TDirectTaxAccount* pDirectTaxAccount) : m_pDirectTaxAccount(pDirectTaxAccount) {
    if (m_pDirectTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TDirectTaxWrapper::calculate() {
    TDirectTaxAccount& a = *m_pDirectTaxAccount;
    // The account's own calculation comes first, ahead of the steps below that write or add to its
    // series.
    a.calculate();

    // The lookups are repeated on each call, so the members follow the project tree as it stands
    // now. Until this block has run they are null, and the depreciation steps must not be called.
    const TXmlNode* pProject = a.getParentNode();
    m_pRevenueAccount = pProject->getChild<TRevenueAccount>();
    m_pCapexAccount = pProject->getChild<TCapexAccount>();
    m_pOpexAccount = pProject->getChild<TOpexAccount>();
    m_pExpenseAccount = pProject->getChild<TExpenseAccount>();
    m_pProjectContext = pProject->getChild<TProjectContext>();
    // The period ends before operationLastDate: with 1 January 2040 as that date, 31 December 2039
    // is the last day that counts.
    m_depreciationPeriod =
        TDatePeriod(m_pProjectContext->operationBeginDate.getValue(), m_pProjectContext->operationLastDate.getValue());

    // Has to stand between the lookups and the depreciation steps: it reads m_pRevenueAccount and
    // fills m_unitOfProductionBase, which the units-of-production method depends on.
    copyRegimeSeries();
    a.directRevenue.setValue(m_pRevenueAccount->getDirectRevenue());
    ItemSums::copySeries(m_pRevenueAccount->indirectTaxableRevenue, a.indirectTaxableRevenue);
    ItemSums::copySeries(m_pRevenueAccount->indirectRevenuePartnership, a.indirectRevenuePartnership);
    const TMathVector& revenuePartnership = a.indirectRevenuePartnership.getValue();
    // An empty series is accepted without asking for its sum. The same test is applied to the
    // expense partnership at the end of the method.
    if (!revenuePartnership.empty() && revenuePartnership.sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + a.indirectRevenuePartnership.getName(), SOURCE_FILE,
                         REVENUE_PARTNERSHIP_NOT_ZERO);
    }

    // The project type picks one target for the intangible items. If the project is neither
    // exploration nor production the pointer stays null and no intangible cost is deducted.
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

    // Both steps are called whatever the project type. Each tests the type itself and returns at
    // once when it does not apply.
    calculateExplorationDepreciation();
    calculateProductionDepreciation();

    if (m_pProjectContext->isProductionProject()) {
        forEachFlagged<TAbandonmentCapexItem>(*m_pCapexAccount, [&](const TAbandonmentCapexItem& item) {
            // Takes the full expected value, not the net cost: an item of 100 with a tax credit of
            // 10 adds 100 here, where an intangible item without opportunity cost would add 90.
            a.deductionInvestmentAbandonmentPhase.getValueForUpdate() += item.expectedValue.getValue();
        });
    }
    forEachFlagged<TFixedOpexItem>(*m_pOpexAccount, [&](const TFixedOpexItem& item) {
        item.addNetCostTo(a.deductionFixedOperationalCost);
    });
    forEachFlagged<TVariableOpexItem>(*m_pOpexAccount, [&](const TVariableOpexItem& item) {
        // Only the tax credit is taken off, not an opportunity cost: 100 expected with a credit of
        // 10 adds 90.
        ItemSums::addDifference(a.deductionVariableOperationalCost, item.expectedValue.getValue(),
                                item.creditTaxRecovery.getValue());
    });
    ItemSums::copySeries(m_pOpexAccount->importedGasVariableCost, a.deductionImportedGasVariableCost);

    const TExpenseAccount& expense = *m_pExpenseAccount;
    ItemSums::copySeries(expense.researchDevelopmentIncentive, a.deductionResearchDevelopmentIncentive);
    ItemSums::copySeries(expense.landSurfaceOwnerRoyalty, a.deductionLandSurfaceOwnerRoyalty);
    ItemSums::copySeries(expense.otherGovernmentObligation, a.deductionOtherGovernmentObligation);
    ItemSums::copySeries(expense.totalLocalContentPenalty, a.deductionLocalContentPenalty);
    ItemSums::copySeries(expense.otherTaxablePenalty, a.deductionOtherTaxablePenalty);

    forEachFlagged<TContingentExpenseItem>(expense, [&](const TContingentExpenseItem& item) {
        // Without a positive useful life there is nothing to spread the cost over, so the net cost
        // is deducted as it is spent. An item of 50 with a life of 0 adds 50 here; with a life of
        // 5 it adds nothing here and is left to calculateContingentExpenseDepreciation.
        if (item.usefulLife.getValue() <= 0.0) {
            item.addNetCostTo(a.deductionNonDepreciableContingentExpense);
        }
    });
    calculateContingentExpenseDepreciation();

    const std::vector<TPetroleumTaxAccount*>& petroleumTaxAccounts = pProject->getChildrenOf<TPetroleumTaxAccount>();
    // Only the first petroleum tax account is used. With none under the project,
    // deductionPetroleumTax is not touched by this step.
    if (!petroleumTaxAccounts.empty()) {
        petroleumTaxAccounts.front()->assignTaxPaymentTo(a.deductionPetroleumTax);
    }

    ItemSums::copySeries(expense.indirectExpensePartnership, a.deductionIndirectExpensePartnership);
    const TMathVector& expensePartnership = a.deductionIndirectExpensePartnership.getValue();
    if (!expensePartnership.empty() && expensePartnership.sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + a.deductionIndirectExpensePartnership.getName(), SOURCE_FILE,
                         EXPENSE_PARTNERSHIP_NOT_ZERO);
    }
}

void TDirectTaxWrapper::copyRegimeSeries() {
    const auto* pBlockContext = m_pDirectTaxAccount->getUpwardAssetContext<TBlockContext>();
    const std::vector<TBrazilPetroleumTaxRegime*>& regimes = pBlockContext->getChildrenOf<TBrazilPetroleumTaxRegime>();
    // The first regime under the block is the one used. An empty list is turned into null so that
    // the check below reports it as a missing regime.
    const TBrazilPetroleumTaxRegime* pBrazilPetroleumTaxRegime = regimes.empty() ? nullptr : regimes.front();
    if (pBrazilPetroleumTaxRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_BRAZILIAN_REGIME);
    }
    // Combines the regime's accumulated volumes with the project's own oil and gas volumes, and
    // leaves the result on the account, where the depreciation runs and
    // unitOfProductionDepreciation read it.
    DeductionItems::assignUnitOfProductionBase(pBrazilPetroleumTaxRegime->m_accumulatedVolumetricBoe,
                                               m_pRevenueAccount->volumetricProducedOilVolumeBoe.getValue(),
                                               m_pRevenueAccount->volumetricProducedGasVolumeBoe.getValue(),
                                               m_pDirectTaxAccount->m_unitOfProductionBase);
}

void TDirectTaxWrapper::calculateExplorationDepreciation() {
    if (!m_pProjectContext->isExplorationProject()) {
        return;
    }
    // The sum tells whether there is any production to depreciate against. When it is zero, an
    // exploration item on the units-of-production method is deducted as spent: a net cost of 30 in
    // one period gives a deduction of 30 in that period.
    const double productionBaseSum = m_pDirectTaxAccount->m_unitOfProductionBase.sum();
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TTangibleCapexItem>(*m_pCapexAccount, [&](const TTangibleCapexItem& item) {
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, true, productionBaseSum,
                                        m_pDirectTaxAccount->deductionTangibleDepreciationExplorationPhase, SOURCE_FILE,
                                        EXPLORATION_METHOD_OUT_OF_RANGE);
    });
}

// Differs from the exploration step in its target series and in passing false and 0.0, since
// deducting at once for lack of production is a rule for exploration projects only.
void TDirectTaxWrapper::calculateProductionDepreciation() {
    if (!m_pProjectContext->isProductionProject()) {
        return;
    }
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TTangibleCapexItem>(*m_pCapexAccount, [&](const TTangibleCapexItem& item) {
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, false, 0.0,
                                        m_pDirectTaxAccount->deductionTangibleDepreciationProductionPhase, SOURCE_FILE,
                                        PRODUCTION_METHOD_OUT_OF_RANGE);
    });
}

// Runs for every project type, unlike the two tangible steps, and uses the same period and
// production base as they do.
void TDirectTaxWrapper::calculateContingentExpenseDepreciation() {
    DeductionItems::TDepreciationRuns runs = depreciationRuns();
    forEachFlagged<TContingentExpenseItem>(*m_pExpenseAccount, [&](const TContingentExpenseItem& item) {
        DeductionItems::addDepreciation(runs, item, m_depreciationPeriod, false, 0.0,
                                        m_pDirectTaxAccount->deductionDepreciableContingentExpense, SOURCE_FILE,
                                        CONTINGENT_METHOD_OUT_OF_RANGE);
    });
}

// Every step builds its own runs object, but all of them work on the calculators kept in the
// account. Call it only after copyRegimeSeries has filled the production base.
DeductionItems::TDepreciationRuns TDirectTaxWrapper::depreciationRuns() const {
    return DeductionItems::TDepreciationRuns(m_pDirectTaxAccount->m_deductionCalculators, *m_pDirectTaxAccount,
                                             m_pDirectTaxAccount->m_unitOfProductionBase);
}

// Returns the series without writing a deduction, and reads no member set by calculate other than
// through the account. An investment of 100 with a life of 5 years gives 20 for a full year inside
// the period.
TMathVector TDirectTaxWrapper::linearDepreciation(const TMathVector& investment, double usefulLife,
                                                  const TDatePeriod& period) const {
    return DeductionItems::linearDepreciation(DeductionItems::depreciationInputsOf(*m_pDirectTaxAccount), investment,
                                              usefulLife, period);
}

// Needs m_unitOfProductionBase to be filled already, which copyRegimeSeries does during calculate;
// the investment is spread in proportion to that production.
TMathVector TDirectTaxWrapper::unitOfProductionDepreciation(const TMathVector& investment,
                                                            const TDatePeriod& period) const {
    return DeductionItems::unitOfProductionDepreciation(DeductionItems::depreciationInputsOf(*m_pDirectTaxAccount),
                                                        investment, m_pDirectTaxAccount->m_unitOfProductionBase,
                                                        period);
}

}  // namespace Brazil
}  // namespace Kestrava
