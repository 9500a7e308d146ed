/*
 * Keeps the income-tax series of one cash flow in a fixed order and freezes, cuts, scales,
 * aggregates and totals them. The constructor registers the series with the base account, and
 * add() relies on that order to tell corporate results from amounts that can be summed. The
 * production profile for depreciation stays outside the registered list, so reset() and
 * multiplyBy() handle it separately. No tax is computed here: the methods work on whatever values
 * the series already hold.
 */
#include "DirectTaxAccount.h"

#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\DirectTaxAccount\\Brazil\\DirectTaxAccount";
// The text of each site is the condition that makes multiplyBy() throw, so it has to change
// together with the test there.
const TErrorSite EXPENSE_PARTNERSHIP_NOT_ZERO{122, "deductionIndirectExpensePartnership.sum() != 0"};
const TErrorSite REVENUE_PARTNERSHIP_NOT_ZERO{123, "indirectRevenuePartnership.sum() != 0"};

// Positions, in the declared series order, of the corporate series (22nd to 28th):
// portfolio-wide results that aggregation copies instead of adding.
constexpr std::size_t FIRST_CORPORATE_SERIES = 21;
// Both bounds are inclusive and zero-based. Index 20, deductionIndirectExpensePartnership, is
// still added; 21 to 27, corporateOperationalRevenue to corporateIncomeTaxableProfit, are copied;
// from 28, incrementalIncomeTaxableProfit, adding resumes.
constexpr std::size_t LAST_CORPORATE_SERIES = 27;
}  // namespace

TDirectTaxAccount::TDirectTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name)
    : TAccountElement(pOwnerDocument, name),
      directRevenue("directRevenue"),
      indirectTaxableRevenue("indirectTaxableRevenue"),
      indirectRevenuePartnership("indirectRevenuePartnership"),
      deductionIntangibleInvestmentExplorationPhase("deductionIntangibleInvestmentExplorationPhase"),
      deductionIntangibleInvestmentProductionPhase("deductionIntangibleInvestmentProductionPhase"),
      deductionTangibleDepreciationExplorationPhase("deductionTangibleDepreciationExplorationPhase"),
      deductionTangibleDepreciationProductionPhase("deductionTangibleDepreciationProductionPhase"),
      deductionInvestmentAbandonmentPhase("deductionInvestmentAbandonmentPhase"),
      deductionFixedOperationalCost("deductionFixedOperationalCost"),
      deductionVariableOperationalCost("deductionVariableOperationalCost"),
      deductionImportedGasVariableCost("deductionImportedGasVariableCost"),
      deductionResearchDevelopmentIncentive("deductionResearchDevelopmentIncentive"),
      deductionLandSurfaceOwnerRoyalty("deductionLandSurfaceOwnerRoyalty"),
      deductionOtherGovernmentObligation("deductionOtherGovernmentObligation"),
      deductionLocalContentPenalty("deductionLocalContentPenalty"),
      deductionOtherTaxablePenalty("deductionOtherTaxablePenalty"),
      deductionNonDepreciableContingentExpense("deductionNonDepreciableContingentExpense"),
      deductionDepreciableContingentExpense("deductionDepreciableContingentExpense"),
      deductionPetroleumTax("deductionPetroleumTax"),
      deductionOtherIncomeTax("deductionOtherIncomeTax"),
      deductionIndirectExpensePartnership("deductionIndirectExpensePartnership"),
      corporateOperationalRevenue("corporateOperationalRevenue"),
      corporateOperationalExpense("corporateOperationalExpense"),
      corporateSignatureBonusTaxBenefit("corporateSignatureBonusTaxBenefit"),
      corporateOperationalProfit("corporateOperationalProfit"),
      corporateIncomeTaxLossCompensation("corporateIncomeTaxLossCompensation"),
      corporateIncomeTaxLossBalance("corporateIncomeTaxLossBalance"),
      corporateIncomeTaxableProfit("corporateIncomeTaxableProfit"),
      incrementalIncomeTaxableProfit("incrementalIncomeTaxableProfit"),
      incrementalIncomeTax("incrementalIncomeTax"),
      incrementalSocialContributionTax("incrementalSocialContributionTax") {
    // The order here is a contract with add(). A series inserted before the incremental ones
    // shifts the positions, and unless the two constants follow, add() would sum a corporate
    // result or overwrite a project amount without any compile error.
    registerSeries({&directRevenue,
                    &indirectTaxableRevenue,
                    &indirectRevenuePartnership,
                    &deductionIntangibleInvestmentExplorationPhase,
                    &deductionIntangibleInvestmentProductionPhase,
                    &deductionTangibleDepreciationExplorationPhase,
                    &deductionTangibleDepreciationProductionPhase,
                    &deductionInvestmentAbandonmentPhase,
                    &deductionFixedOperationalCost,
                    &deductionVariableOperationalCost,
                    &deductionImportedGasVariableCost,
                    &deductionResearchDevelopmentIncentive,
                    &deductionLandSurfaceOwnerRoyalty,
                    &deductionOtherGovernmentObligation,
                    &deductionLocalContentPenalty,
                    &deductionOtherTaxablePenalty,
                    &deductionNonDepreciableContingentExpense,
                    &deductionDepreciableContingentExpense,
                    &deductionPetroleumTax,
                    &deductionOtherIncomeTax,
                    &deductionIndirectExpensePartnership,
                    &corporateOperationalRevenue,
                    &corporateOperationalExpense,
                    &corporateSignatureBonusTaxBenefit,
                    &corporateOperationalProfit,
                    &corporateIncomeTaxLossCompensation,
                    &corporateIncomeTaxLossBalance,
                    &corporateIncomeTaxableProfit,
                    &incrementalIncomeTaxableProfit,
                    &incrementalIncomeTax,
                    &incrementalSocialContributionTax});
}

TDirectTaxAccount::~TDirectTaxAccount() = default;

void TDirectTaxAccount::lockInputs(TInputLevel level, bool locked) {
    TAccountElement::lockInputs(level, locked);
    // The test depends on the account as well as the level: an account that is not a project's
    // keeps this series unlocked even at level 0.
    if (isProjectReserveLevel(level)) {
        deductionOtherIncomeTax.setLocked(locked);
    }
}

void TDirectTaxAccount::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TAccountElement::clearInputsFrom(level, periodIndex);
    if (isProjectReserveLevel(level)) {
        // Clearing bypasses the lock, so the cut works whether or not lockInputs() has already
        // frozen the series.
        deductionOtherIncomeTax.clearValuesFromIgnoringLock(periodIndex);
    }
}

void TDirectTaxAccount::reset() {
    TAccountElement::reset();
    // The base class knows only the registered series, so this vector would keep its old profile
    // without a reset of its own.
    resetVectorToZero(m_unitOfProductionBase);
}

void TDirectTaxAccount::multiplyBy(const TMathVector& factors) {
    scaleUnlockedSeries(factors);
    // The profile is not a registered series, so the scaling above does not reach it; it takes the
    // same factors to stay in step with the scaled series.
    m_unitOfProductionBase *= factors;
    // The sum is taken after scaling and compared exactly with zero. Unlocked entries {100, -100}
    // with factors {0.5, 0.5} become {50, -50} and pass, while factors {1, 0.5} give {100, -50},
    // whose sum of 50 throws. By then the series and the profile have already been scaled.
    if (deductionIndirectExpensePartnership.getValue().sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + deductionIndirectExpensePartnership.getName(), SOURCE_FILE,
                         EXPENSE_PARTNERSHIP_NOT_ZERO);
    }
    if (indirectRevenuePartnership.getValue().sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + indirectRevenuePartnership.getName(), SOURCE_FILE,
                         REVENUE_PARTNERSHIP_NOT_ZERO);
    }
}

// Called once per child to build up a parent. The production profile is not aggregated, and the
// order of the calls matters because the last child decides the corporate series.
void TDirectTaxAccount::add(const TDirectTaxAccount& other) {
    const std::vector<TMathVectorProperty*>& mine = getSeriesList();
    const std::vector<TMathVectorProperty*>& theirs = other.getSeriesList();
    // Both lists were filled by the same constructor, so index i names the same series in each and
    // one bound serves for both.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (i >= FIRST_CORPORATE_SERIES && i <= LAST_CORPORATE_SERIES) {
            // Corporate results already cover the whole portfolio, so adding them would count them
            // repeatedly. With children holding 500 and then 520 the parent ends at 520, whereas
            // directRevenue of 10 and 20 becomes 30.
            mine[i]->setValue(theirs[i]->getValue());
        } else {
            mine[i]->addValueOf(*theirs[i]);
        }
    }
}

// A deduction enters the total only if it is listed here; registering it in the constructor is not
// enough. The array size must grow with the list. The pointers refer to members of this account
// and are valid only while it exists.
std::array<const TMathVectorProperty*, 18> TDirectTaxAccount::totalDeductionSeries() const {
    return {&deductionIntangibleInvestmentExplorationPhase, &deductionIntangibleInvestmentProductionPhase,
            &deductionTangibleDepreciationExplorationPhase, &deductionTangibleDepreciationProductionPhase,
            &deductionInvestmentAbandonmentPhase, &deductionFixedOperationalCost, &deductionVariableOperationalCost,
            &deductionImportedGasVariableCost, &deductionResearchDevelopmentIncentive,
            &deductionLandSurfaceOwnerRoyalty, &deductionOtherGovernmentObligation, &deductionLocalContentPenalty,
            &deductionOtherTaxablePenalty, &deductionNonDepreciableContingentExpense,
            &deductionDepreciableContingentExpense, &deductionPetroleumTax, &deductionOtherIncomeTax,
            &deductionIndirectExpensePartnership};
}

TMathVector TDirectTaxAccount::getTotalDeduction() const {
    TMathVector total;
    getTotalDeduction(total);
    return total;
}

// The total is built anew from the current series at each call, so it follows any scaling or cut,
// and a caller that keeps its vector can reuse the storage.
void TDirectTaxAccount::getTotalDeduction(TMathVector& total) const {
    SeriesOperations::assignSum(total, totalDeductionSeries());
}

}  // namespace Brazil
}  // namespace Kestrava
