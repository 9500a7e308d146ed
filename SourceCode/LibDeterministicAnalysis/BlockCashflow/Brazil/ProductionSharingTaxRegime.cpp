/*
 * Charges each project its part of a block's royalties, research-and-development obligation and
 * government profit oil under production-sharing rules. Revenue, recoverable costs and well
 * production are summed project by project, and each charge books the growth of a result
 * recalculated on those sums. The bidding round selects between two rule sets for research and
 * development and for profit oil. Within the petroleum taxes the order matters: the royalty comes
 * first, then the costs and well production are added, and profit oil last, because it reads all
 * three.
 */
#include "ProductionSharingTaxRegime.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProfitOilCalculator.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProrationCalculators.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/QuarterlyThresholdCalculator.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\ProductionSharingTaxRegime";
const TErrorSite WRONG_ACCOUNT_TYPE{201, "pProductionSharingTaxAccount == nullptr"};

// The production-sharing rules apply from the day the pre-salt law took effect.
const char* const VALIDITY_BEGIN = "2010-06-30";
// The end of boost's gregorian range, so the rules have no practical expiry.
const char* const VALIDITY_END = "9999-12-31";
const char* const FIRST_BIDDING_ROUND = "R1";
}  // namespace

TProductionSharingTaxRegime::TProductionSharingTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrazilPetroleumTaxRegime(pOwnerDocument, name),
      biddingRoundCode("biddingRoundCode"),
      profitOilGovernmentPercentage("profitOilGovernmentPercentage"),
      costOilRecoveryMaximumPercentage("costOilRecoveryMaximumPercentage"),
      m_validityPeriod(boost::gregorian::from_simple_string(VALIDITY_BEGIN),
                       boost::gregorian::from_simple_string(VALIDITY_END)) {}

TProductionSharingTaxRegime::~TProductionSharingTaxRegime() = default;

// Has to name the class that calculatePetroleumTaxes casts to, and that createTaxAccount returns,
// or the calculation throws.
const std::type_info& TProductionSharingTaxRegime::getTaxAccountType() const {
    return typeid(TProductionSharingTaxAccount);
}

std::unique_ptr<TPetroleumTaxAccount> TProductionSharingTaxRegime::createTaxAccount() const {
    return createProductionSharingTaxAccount(m_pOwnerDocument, "");
}

void TProductionSharingTaxRegime::reset() {
    TBrazilPetroleumTaxRegime::reset();
    // The bidding round and the two percentages are reset along with the totals, so they have to
    // be filled in after this call and before any charge. The validity period is set in the
    // constructor and stays as it is.
    resetProperty(biddingRoundCode);
    resetProperty(profitOilGovernmentPercentage);
    resetProperty(costOilRecoveryMaximumPercentage);
    resetVectorToZero(m_chargedLandOwnerRoyalty);
    resetVectorToZero(m_chargedResearchDevelopment);
    resetVectorToZero(m_chargedGovernmentRoyalty);
    resetVectorToZero(m_chargedProfitOilGovernmentPayment);
    // A running sum over the projects like the base totals; left over from an earlier pass, it
    // would raise the well productivity that profit oil is calculated with.
    resetVectorToZero(m_accumulatedAverageWellProduction);
}

// The base class does the summing. Nothing else in this class adds to the gross revenue or the
// energetic BOE that the charges read.
void TProductionSharingTaxRegime::accumulateRevenue(const TRevenueAccount& revenueAccount) {
    accumulateRevenueStandard(revenueAccount);
}

// Capital and operating costs are not taken from their own accounts here. They reach the block
// total through the recovery series of the tax account, in calculatePetroleumTaxes.
void TProductionSharingTaxRegime::accumulateCapex(const TCapexAccount& /*capexAccount*/) {}

void TProductionSharingTaxRegime::accumulateOpex(const TOpexAccount& /*opexAccount*/) {}

// The comparison is exact and case-sensitive: "R1" selects the first-round rules, while "r1", "R2"
// or an empty code selects the others.
bool TProductionSharingTaxRegime::isFirstBiddingRound() const {
    return biddingRoundCode.getValue() == FIRST_BIDDING_ROUND;
}

void TProductionSharingTaxRegime::calculateExpenses(TExpenseAccount& expenseAccount) {
    // Research and development needs both dates under either rule set, even though the calculator
    // used outside the first round is not given the declaration date. The land-owner royalty needs
    // first production alone.
    if (!m_firstProductionDate.is_special() && !m_commercialDeclarationDate.is_special()) {
        calculateResearchDevelopment(expenseAccount);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateLandOwnerRoyalty(expenseAccount);
    }
}

void TProductionSharingTaxRegime::calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) {
    // Checked before anything is added, so a wrong account throws without changing the block
    // totals.
    auto* pProductionSharingTaxAccount = dynamic_cast<TProductionSharingTaxAccount*>(&petroleumTaxAccount);
    if (pProductionSharingTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, WRONG_ACCOUNT_TYPE);
    }
    TProductionSharingTaxAccount& account = *pProductionSharingTaxAccount;
    // Must run before calculateProfitOil, which reads the block royalty from
    // m_chargedGovernmentRoyalty. The profit-oil condition includes this one, so the royalty is up
    // to date whenever profit oil is calculated.
    if (!m_firstProductionDate.is_special()) {
        calculateRoyalty(account);
    }
    // Done whatever the dates, so a project charged before the dates are set still counts for
    // later ones. Each call adds again, so a project may pass through here only once between
    // resets.
    m_accumulatedAverageWellProduction += account.updateAverageWellProduction();

    // A reference, not a copy: the lines below change the block's accumulated deductions
    // themselves, which profit oil then uses as the cost-oil expense.
    TMathVector& costs = m_accumulatedDeductions;
    for (const TMathVectorProperty* pSeries :
         {&account.recoveryInvestmentExplorationPhase, &account.recoveryInvestmentProductionPhase,
          &account.recoveryProvisioningAbandonmentPhase, &account.recoveryFixedOperationalCost,
          &account.recoveryVariableOperationalCost, &account.recoveryImportedGasVariableCost,
          &account.recoveryConsumedGasVariableCost, &account.recoveryContingentExpense,
          &account.recoveryIncreaseDeltaCostOil}) {
        costs += pSeries->getValue();
    }
    // The decrease is the one series that lowers recoverable cost. If the nine series above add
    // 500 in a period and the decrease is 30, the block total grows by 470.
    costs -= account.recoveryDecreaseDeltaCostOil.getValue();

    if (!m_firstProductionDate.is_special() && !m_commercialDeclarationDate.is_special()) {
        calculateProfitOil(account);
    }
}

// The charges. Each runs its calculator on the block totals as they stand after the current
// project and charges the project the growth of the result.

void TProductionSharingTaxRegime::calculateResearchDevelopment(TExpenseAccount& expenseAccount) {
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
    const double rate = researchDevelopmentIncentiveRate.getValue();
    // First-round blocks accrue the obligation from the two start dates and gross revenue alone,
    // with no production volume involved.
    if (isFirstBiddingRound()) {
        TAccruedProrationCalculator calculator(periods);
        calculator.m_validityPeriod = m_validityPeriod;
        calculator.m_investmentPeriod = m_investmentPeriod;
        calculator.m_firstStartDate = m_commercialDeclarationDate;
        calculator.m_secondStartDate = m_firstProductionDate;
        calculator.m_rate = rate;
        calculator.calculate(m_accumulatedGrossRevenue);
        chargeIncrement(calculator.m_result, m_chargedResearchDevelopment, expenseAccount.researchDevelopmentIncentive);
        return;
    }
    TQuarterlyThresholdCalculator calculator(periods);
    calculator.m_pMonthTable = findCashflowMonths(*this);
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_investmentPeriod = m_investmentPeriod;
    calculator.m_firstProductionDate = m_firstProductionDate;
    // Outside the first round the block's energetic BOE is needed as well as its gross revenue.
    // Both must already include the current project, or its increment would rest on the previous
    // project's totals.
    calculator.m_volume = m_accumulatedEnergeticBoe;
    calculator.m_rate = rate;
    calculator.calculate(m_accumulatedGrossRevenue);
    chargeIncrement(calculator.m_result, m_chargedResearchDevelopment, expenseAccount.researchDevelopmentIncentive);
}

void TProductionSharingTaxRegime::calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount) {
    TPeriodProrationCalculator calculator(getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = m_validityPeriod;
    // Same proration as the government royalty, with a different rate and its own charged vector,
    // so the two increments never mix.
    calculator.m_rate = landSurfaceOwnerRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    chargeIncrement(calculator.m_result, m_chargedLandOwnerRoyalty, expenseAccount.landSurfaceOwnerRoyalty);
}

void TProductionSharingTaxRegime::calculateRoyalty(TProductionSharingTaxAccount& account) {
    TPeriodProrationCalculator calculator(getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_rate = governmentRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    // Besides booking the increment, this brings m_chargedGovernmentRoyalty up to the block's full
    // royalty. With 80 charged so far and a result of 120, the project gets 40 and the vector then
    // holds 120.
    chargeIncrement(calculator.m_result, m_chargedGovernmentRoyalty, account.incrementalGovernmentRoyaltyPayment);
}

namespace {
// Runs a profit-oil calculator of either rule set on the regime's block totals and writes
// the whole-field series of the account (each a lock-checked full assignment, in this order).
template <class Calculator>
void runProfitOil(const TProductionSharingTaxRegime& regime, TProductionSharingTaxAccount& account) {
    const TDecisionContext* pDecisionContext = regime.getContext<TDecisionContext>();
    Calculator calculator(regime.getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = regime.m_validityPeriod;
    calculator.m_investmentPeriod = regime.m_investmentPeriod;
    calculator.m_commercialDeclarationDate = regime.m_commercialDeclarationDate;
    calculator.m_firstProductionDate = regime.m_firstProductionDate;
    calculator.m_oilPrice = pDecisionContext->brentOilPrice.getValue();
    calculator.m_inflationMode = static_cast<std::int32_t>(pDecisionContext->cashflowInflationEnumValue.getValue());
    calculator.m_inflationRates = pDecisionContext->nationalInflationRate.getValue();
    // A sum over projects rather than a mean: projects averaging 5000 and 7000 give 12000.
    calculator.m_wellProductivity = regime.m_accumulatedAverageWellProduction;
    // The block's whole royalty, not the current project's increment, to match the revenue and
    // deductions, which are block totals too.
    calculator.m_royalty = regime.m_chargedGovernmentRoyalty;
    calculator.m_firstLimit = regime.costOilRecoveryMaximumPercentage.getValue();
    calculator.calculate(regime.m_accumulatedGrossRevenue, regime.m_accumulatedDeductions,
                         regime.m_productionSharingRates);

    // These series show the block as it stands after the current project, so accounts of later
    // projects hold fuller totals; adding them up over projects would count the same revenue
    // repeatedly.
    account.fieldAverageWellProductionBopd.setValue(regime.m_accumulatedAverageWellProduction);
    account.fieldProfitOilGovernmentPercentage.setValue(calculator.m_governmentPercentage);
    account.fieldProductionGrossRevenue.setValue(regime.m_accumulatedGrossRevenue);
    account.fieldGovernmentRoyaltyPayment.setValue(regime.m_chargedGovernmentRoyalty);
    account.fieldCostOilExpenseRecognized.setValue(regime.m_accumulatedDeductions);
    account.fieldCostOilRecoveryPercentage.setValue(calculator.m_recoveryPercentage);
    account.fieldCostOilEffectivelyRecovered.setValue(calculator.m_recoveredCostOil);
    account.fieldCostOilAccumulatedBalance.setValue(calculator.m_unrecoveredBalance);
    account.fieldProfitOilProducionSharing.setValue(calculator.m_profitOil);
    account.fieldProfitOilGovernmentPayment.setValue(calculator.m_governmentShare);
}
}  // namespace

void TProductionSharingTaxRegime::calculateProfitOil(TProductionSharingTaxAccount& account) {
    if (isFirstBiddingRound()) {
        runProfitOil<TProfitOilR1Calculator>(*this, account);
    } else {
        runProfitOil<TProfitOilCalculator>(*this, account);
    }
    // Reads back the government payment that runProfitOil has just written, so it has to follow
    // that call. If the block's payment rises from 220 to 300, this project is charged 80.
    chargeIncrement(account.fieldProfitOilGovernmentPayment.getValue(), m_chargedProfitOilGovernmentPayment,
                    account.incrementalProfitOilGovernmentPayment);
}

}  // namespace Brazil
}  // namespace Kestrava
