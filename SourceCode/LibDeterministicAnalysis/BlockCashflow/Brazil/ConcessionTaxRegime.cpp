/*
 * Computes the concession charges: research and development, land owner royalty, government
 * royalty, surface rental and special participation. A project's dates and revenue have to be in
 * the totals first; calculateExpenses and then calculatePetroleumTaxes run on the field's totals
 * so far and charge the project the growth since the previous one. Each charge has its own charged
 * record, which must restart together with the totals in reset(). Calculators and quarter walks
 * are kept between calls, so a method has to fill a calculator's inputs anew before each run.
 */
#include "ConcessionTaxRegime.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <typeinfo>
#include <utility>

#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProrationCalculators.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ConcessionQuarterWalk.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/SurfaceRentalCalculator.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldContext.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\ConcessionTaxRegime";
const TErrorSite WRONG_ACCOUNT_TYPE{213, "pConcessionTaxAccount == nullptr"};

// The concession rules apply from the day the petroleum law's regulation took effect.
const char* const VALIDITY_BEGIN = "1998-08-06";
const char* const VALIDITY_END = "9999-12-31";

// The quarter walks a regime keeps at most (one per set of dates met in a calculation: about
// one per project of its largest field); past that they are all walked again.
constexpr std::size_t KEPT_QUARTER_WALKS = 64;

// True when the begin of either period lies inside the other.
bool intersects(const TDatePeriod& a, const TDatePeriod& b) { return a.contains(b.begin()) || b.contains(a.begin()); }
}  // namespace

TConcessionTaxRegime::TConcessionTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrazilPetroleumTaxRegime(pOwnerDocument, name),
      explorationSurfaceRentalRate("explorationSurfaceRentalRate"),
      developmentSurfaceRentalRate("developmentSurfaceRentalRate"),
      productionSurfaceRentalRate("productionSurfaceRentalRate"),
      m_validityPeriod(boost::gregorian::from_simple_string(VALIDITY_BEGIN),
                       boost::gregorian::from_simple_string(VALIDITY_END)) {}

TConcessionTaxRegime::~TConcessionTaxRegime() = default;

const std::type_info& TConcessionTaxRegime::getTaxAccountType() const { return typeid(TConcessionTaxAccount); }

std::unique_ptr<TPetroleumTaxAccount> TConcessionTaxRegime::createTaxAccount() const {
    return createConcessionTaxAccount(m_pOwnerDocument, "");
}

void TConcessionTaxRegime::reset() {
    TBrazilPetroleumTaxRegime::reset();
    resetProperty(explorationSurfaceRentalRate);
    resetProperty(developmentSurfaceRentalRate);
    resetProperty(productionSurfaceRentalRate);
    // These records pair with the accumulated totals that the base reset has just zeroed. If one
    // kept 130 while the totals restarted, the next field's first project with a result of 50
    // would be charged -80.
    resetVectorToZero(m_chargedResearchDevelopment);
    resetVectorToZero(m_chargedLandOwnerRoyalty);
    resetVectorToZero(m_chargedSurfaceRental);
    resetVectorToZero(m_chargedGovernmentRoyalty);
    resetVectorToZero(m_chargedSpecialParticipation);
    // The quarter walks stay: they are looked up by their dates and the periods' revision, so they
    // remain usable for the next field.
    m_projectOperationPeriods.clear();
}

void TConcessionTaxRegime::registerProject(const TProjectContext& projectContext) {
    TBrazilPetroleumTaxRegime::registerProject(projectContext);
    // The base call above may have set this date from this very project. Projects registered
    // before one dates first production leave no operation period here, while later ones do even
    // if they produce nothing.
    if (m_firstProductionDate.is_special()) {
        return;
    }
    const TDatePeriod p =
        makePeriod(projectContext.operationBeginDate.getValue(), projectContext.operationLastDate.getValue());
    if (isEmptyPeriod(p)) {
        return;
    }
    // Joins p only with the latest kept period, so the list depends on registration order. 1
    // January to 1 June followed by 1 March to 1 September becomes 1 January to 1 September; a
    // period beginning on 1 June itself would be a new entry, as the end is exclusive.
    if (!m_projectOperationPeriods.empty() && intersects(m_projectOperationPeriods.back(), p)) {
        m_projectOperationPeriods.back() = m_projectOperationPeriods.back().span(p);
    } else {
        m_projectOperationPeriods.push_back(p);
    }
}

void TConcessionTaxRegime::accumulateRevenue(const TRevenueAccount& revenueAccount) {
    accumulateRevenueStandard(revenueAccount);
}

// Costs reach this regime as the tax account's deduction series, which calculatePetroleumTaxes
// adds up, so nothing is gathered here.
void TConcessionTaxRegime::accumulateCapex(const TCapexAccount& /*capexAccount*/) {}

void TConcessionTaxRegime::accumulateOpex(const TOpexAccount& /*opexAccount*/) {}

// Without a first production date both expense series are left as they are, not set to zero.
void TConcessionTaxRegime::calculateExpenses(TExpenseAccount& expenseAccount) {
    if (!m_firstProductionDate.is_special()) {
        calculateResearchDevelopment(expenseAccount);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateLandOwnerRoyalty(expenseAccount);
    }
}

// To be called once per project between resets, since it adds the project's deductions to a
// running total. The account must be of the type createTaxAccount makes, otherwise this throws
// before changing anything.
void TConcessionTaxRegime::calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) {
    auto* pConcessionTaxAccount = dynamic_cast<TConcessionTaxAccount*>(&petroleumTaxAccount);
    if (pConcessionTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, WRONG_ACCOUNT_TYPE);
    }
    TConcessionTaxAccount& account = *pConcessionTaxAccount;
    // Depends on investment, not on production, so a field that never produces can still be
    // charged rental.
    if (!isEmptyPeriod(m_investmentPeriod)) {
        calculateSurfaceRental(account);
    }
    if (!m_firstProductionDate.is_special()) {
        // Must come before the deductions are summed, because it writes
        // deductionGovernmentRoyaltyPayment, one of the series below.
        calculateRoyalty(account);
    }
    // The special participation deducts the fifteen deduction series, royalty included.
    // A series frozen by the reserve analysis is read before the working-interest scaling
    // that the first pass applied to it.
    TMathVector& deductions = m_accumulatedDeductions;
    // Runs even without first production, so costs of 40 from an early project are still in the
    // total when a later project adds 60 and starts production: the special participation then
    // sees 100.
    for (const TMathVectorProperty* pSeries :
         {&account.deductionIntangibleInvestmentExplorationPhase,
          &account.deductionTangibleDepreciationExplorationPhase, &account.deductionIntangibleInvestmentProductionPhase,
          &account.deductionTangibleDepreciationProductionPhase, &account.deductionProvisioningAbandonmentPhase,
          &account.deductionFixedOperationalCost, &account.deductionVariableOperationalCost,
          &account.deductionImportedGasVariableCost, &account.deductionNonDepreciableContingentExpense,
          &account.deductionDepreciableContingentExpense, &account.deductionResearchDevelopmentIncentive,
          &account.deductionLandSurfaceOwnerRoyalty, &account.deductionOtherGovernmentObligation,
          &account.deductionGovernmentRoyaltyPayment}) {
        deductions += pSeries->getValue();
    }
    deductions += account.getUnscaledInputSeries(account.deductionOtherSpecialParticipation);
    if (!m_firstProductionDate.is_special()) {
        calculateSpecialParticipation(account);
    }
}

// Each charge runs its calculator on the field's accumulated totals and charges the
// project the growth of the result (chargeIncrement).

const std::vector<TDatePeriod>& TConcessionTaxRegime::getPeriods() const {
    return getDocument<TFrameworkDocument>()->getCashflowPeriods();
}

const TConcessionQuarterWalk& TConcessionTaxRegime::getQuarterWalk() {
    const TFrameworkDocument* pDocument = getDocument<TFrameworkDocument>();
    // A walk holds for one set of cash flow periods, so a changed revision makes the kept ones
    // stale.
    if (m_quarterWalksRevision != pDocument->getCashflowPeriodsRevision()) {
        m_quarterWalks.clear();
        m_quarterWalksRevision = pDocument->getCashflowPeriodsRevision();
    }
    for (const TConcessionQuarterWalk& walk : m_quarterWalks) {
        // With no project registered in between, the special participation finds the walk already
        // made for the research and development charge.
        if (walk.isWalkOf(m_validityPeriod, m_investmentPeriod, m_firstProductionDate, m_projectOperationPeriods)) {
            return walk;
        }
    }
    // The list starts over when full: a 65th set of dates drops the 64 kept walks and leaves one.
    // References returned earlier are then dangling, so callers take a fresh one before each run.
    if (m_quarterWalks.size() == KEPT_QUARTER_WALKS) {
        m_quarterWalks.clear();
    }
    m_quarterWalks.emplace_back(pDocument->getCashflowPeriods(), findCashflowMonths(*this), m_validityPeriod,
                                m_investmentPeriod, m_firstProductionDate, m_projectOperationPeriods);
    return m_quarterWalks.back();
}

// The returned calculator may still hold the previous run's values, so callers zero result series
// and assign inputs before calculate().
template <class T>
T& TConcessionTaxRegime::keptCalculator(TKeptCalculator<T>& kept) {
    const TFrameworkDocument* pDocument = getDocument<TFrameworkDocument>();
    return kept.on(pDocument->getCashflowPeriods(), pDocument->getCashflowPeriodsRevision());
}

void TConcessionTaxRegime::calculateResearchDevelopment(TExpenseAccount& expenseAccount) {
    TConcessionResearchDevelopmentCalculator& calculator = keptCalculator(m_researchDevelopmentCalculator);
    calculator.m_result.assignZeros(calculator.m_periods.size());
    calculator.m_pQuarterWalk = &getQuarterWalk();
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_investmentPeriod = m_investmentPeriod;
    calculator.m_firstProductionDate = m_firstProductionDate;
    calculator.m_waterDepth = blockDeepwater.getValue();
    calculator.m_operationPeriods = m_projectOperationPeriods;
    calculator.m_energeticProduction = m_accumulatedEnergeticBoe;
    calculator.m_rate = researchDevelopmentIncentiveRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue, m_specialParticipationTable);
    chargeIncrement(calculator.m_result, m_chargedResearchDevelopment, expenseAccount.researchDevelopmentIncentive);
}

void TConcessionTaxRegime::calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount) {
    // calculateRoyalty uses this same calculator with another rate, so the rate and the zeroed
    // result must be set on each use.
    TPeriodProrationCalculator& calculator = keptCalculator(m_prorationCalculator);
    calculator.m_result.assignZeros(calculator.m_periods.size());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_rate = landSurfaceOwnerRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    chargeIncrement(calculator.m_result, m_chargedLandOwnerRoyalty, expenseAccount.landSurfaceOwnerRoyalty);
}

void TConcessionTaxRegime::calculateRoyalty(TConcessionTaxAccount& account) {
    TPeriodProrationCalculator& calculator = keptCalculator(m_prorationCalculator);
    calculator.m_result.assignZeros(calculator.m_periods.size());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_rate = governmentRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    // The increment is also a deduction of the special participation; the charged record
    // follows only once both series are written.
    account.incrementalGovernmentRoyaltyPayment.setValue(calculator.m_result);
    // Needs the old record, so it comes before the swap below; after the swap m_result no longer
    // holds this project's royalty.
    account.incrementalGovernmentRoyaltyPayment.getValueForUpdate() -= m_chargedGovernmentRoyalty;
    // The deduction takes the increment because deductions are themselves summed over the
    // projects: results of 100 and then 150 add 100 + 50 = 150, while the full results would add
    // 250.
    account.deductionGovernmentRoyaltyPayment.setValue(account.incrementalGovernmentRoyaltyPayment.getValue());
    // The charged record takes the result; the calculator keeps the record's old storage.
    m_chargedGovernmentRoyalty.swap(calculator.m_result);
}

void TConcessionTaxRegime::calculateSurfaceRental(TConcessionTaxAccount& account) {
    const TXmlNode* pField = account.getParentNode();
    // The search starts at the account because the regime hangs under the block and cannot tell
    // which field is being charged. The type must match exactly, as in the base class's
    // registerProject.
    while (pField != nullptr && typeid(*pField) != typeid(TFieldCashflow)) {
        pField = pField->getParentNode();
    }
    if (pField == nullptr) {
        // A project outside a field pays no surface rental.
        return;
    }
    const TFieldContext* pFieldContext = pField->getChild<TFieldContext>();
    const TBlockContext* pBlockContext = getAncestor<TBlockContext>();
    const TDecisionContext* pDecisionContext = getContext<TDecisionContext>();

    TSurfaceRentalCalculator& calculator = keptCalculator(m_surfaceRentalCalculator);
    calculator.m_result.assignZeros(calculator.m_periods.size());
    calculator.m_pMonthTable = findCashflowMonths(*this);
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_signatureDate = pBlockContext->signatureDate.getValue();
    calculator.m_commercialDeclarationDate = m_commercialDeclarationDate;
    // Both periods reach only as far as the projects registered so far; when a later project
    // extends them and the result changes, that project is charged the difference.
    calculator.m_investmentPeriod = m_investmentPeriod;
    calculator.m_operationPeriod = m_operationPeriod;
    calculator.m_explorationSurfaceRentalRate = explorationSurfaceRentalRate.getValue();
    calculator.m_developmentSurfaceRentalRate = developmentSurfaceRentalRate.getValue();
    calculator.m_productionSurfaceRentalRate = productionSurfaceRentalRate.getValue();
    calculator.m_explorationFieldArea = pFieldContext->explorationFieldArea.getValue();
    calculator.m_developmentFieldArea = pFieldContext->developmentFieldArea.getValue();
    calculator.m_productionFieldArea = pFieldContext->productionFieldArea.getValue();
    calculator.m_exchangeRate = pDecisionContext->exchangeRate.getValue();
    calculator.m_currencyCode = pDecisionContext->currencyISOCode.getValue();
    calculator.calculate();
    chargeIncrement(calculator.m_result, m_chargedSurfaceRental, account.incrementalLandSurfaceRentalPayment);
}

void TConcessionTaxRegime::calculateSpecialParticipation(TConcessionTaxAccount& account) {
    TSpecialParticipationCalculator& calculator = keptCalculator(m_specialParticipationCalculator);
    for (TMathVector* pResult : {&calculator.m_fiscalizedVolume, &calculator.m_productionYearNumber,
                                 &calculator.m_taxRate, &calculator.m_balanceNetRevenue,
                                 &calculator.m_deductionNetRevenue, &calculator.m_taxBase, &calculator.m_payment}) {
        pResult->assignZeros(calculator.m_periods.size());
    }
    calculator.m_pQuarterWalk = &getQuarterWalk();
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_investmentPeriod = m_investmentPeriod;
    calculator.m_firstProductionDate = m_firstProductionDate;
    calculator.m_waterDepth = blockDeepwater.getValue();
    calculator.m_operationPeriods = m_projectOperationPeriods;
    calculator.m_energeticProduction = m_accumulatedEnergeticBoe;
    // Both totals already include the current project: calculatePetroleumTaxes adds its deductions
    // just before this call.
    calculator.calculate(m_accumulatedGrossRevenue, m_accumulatedDeductions, m_specialParticipationTable);

    // The field series hold the field's figures up to this project, not the project's part, so
    // they must not be summed over projects. Payments of 200 and then 260 appear here as 200 and
    // 260, while the incremental series gets 200 and 60.
    account.fieldFiscalizedProductionVolumeMm3.setValue(calculator.m_fiscalizedVolume);
    account.fieldProductionYearNumber.setValue(calculator.m_productionYearNumber);
    account.fieldSpecialParticipationTaxRate.setValue(calculator.m_taxRate);
    account.fieldProductionGrossRevenue.setValue(m_accumulatedGrossRevenue);
    account.fieldDeductionSpecialParticipation.setValue(m_accumulatedDeductions);
    account.fieldFiscalizedProductionNetRevenue.setValue(calculator.m_netRevenue);
    account.fieldBalanceProductionNetRevenue.setValue(calculator.m_balanceNetRevenue);
    account.fieldDeductionProductionNetRevenue.setValue(calculator.m_deductionNetRevenue);
    account.fieldSpecialParticipationTaxBase.setValue(calculator.m_taxBase);
    account.fieldSpecialParticipationPayment.setValue(calculator.m_payment);
    chargeIncrement(calculator.m_payment, m_chargedSpecialParticipation,
                    account.incrementalSpecialParticipationPayment);
}

}  // namespace Brazil
}  // namespace Kestrava
