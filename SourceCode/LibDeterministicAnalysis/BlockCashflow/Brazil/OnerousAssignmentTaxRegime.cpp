/*
 * Charges each project its part of a field's royalty, land-owner royalty and
 * research-and-development obligation under onerous-assignment rules. A project's revenue is first
 * added to the field's running totals, then each charge is recalculated on the whole total and
 * only the growth since the previous project is booked. The calculators are built anew for every
 * charge, so the memory between projects lies in the accumulated totals and the charged vectors.
 * Revenue must therefore be accumulated before the charges run, and a reset must precede each new
 * pass over the projects.
 */
#include "OnerousAssignmentTaxRegime.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProrationCalculators.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\OnerousAssignmentTaxRegime";
const TErrorSite WRONG_ACCOUNT_TYPE{166, "pOnerousAssignmentTaxAccount == nullptr"};

// The onerous-assignment rules apply from the day the assignment law took effect.
const char* const VALIDITY_BEGIN = "2010-12-22";
// The last day boost's gregorian calendar can represent, which leaves the validity period
// open-ended in practice.
const char* const VALIDITY_END = "9999-12-31";

}  // namespace

TOnerousAssignmentTaxRegime::TOnerousAssignmentTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name)
    : TBrazilPetroleumTaxRegime(pOwnerDocument, name),
      m_validityPeriod(boost::gregorian::from_simple_string(VALIDITY_BEGIN),
                       boost::gregorian::from_simple_string(VALIDITY_END)) {}

TOnerousAssignmentTaxRegime::~TOnerousAssignmentTaxRegime() = default;

// This type, the account built by createTaxAccount and the cast in calculatePetroleumTaxes have to
// agree; an account of another class makes the tax calculation throw.
const std::type_info& TOnerousAssignmentTaxRegime::getTaxAccountType() const {
    return typeid(TOnerousAssignmentTaxAccount);
}

std::unique_ptr<TPetroleumTaxAccount> TOnerousAssignmentTaxRegime::createTaxAccount() const {
    return createOnerousAssignmentTaxAccount(m_pOwnerDocument, "");
}

void TOnerousAssignmentTaxRegime::reset() {
    TBrazilPetroleumTaxRegime::reset();
    // The charged vectors must go back to zero together with the base totals. If 150 stayed
    // charged from an earlier pass, a first project that brings the royalty to 100 would be booked
    // -50 instead of 100.
    resetVectorToZero(m_chargedLandOwnerRoyalty);
    resetVectorToZero(m_chargedResearchDevelopment);
    resetVectorToZero(m_chargedGovernmentRoyalty);
}

void TOnerousAssignmentTaxRegime::accumulateRevenue(const TRevenueAccount& revenueAccount) {
    SeriesOperations::addSum(m_accumulatedVolumetricBoe, revenueAccount.volumetricProducedOilVolumeBoe.getValue(),
                             revenueAccount.volumetricProducedGasVolumeBoe.getValue());
    SeriesOperations::addSum(m_accumulatedGrossRevenue, revenueAccount.oilGrossRevenue.getValue(),
                             revenueAccount.gasGrossRevenue.getValue());
}

// Costs have no effect on this regime, since all three charges are taken on gross revenue.
void TOnerousAssignmentTaxRegime::accumulateCapex(const TCapexAccount& /*capexAccount*/) {}

void TOnerousAssignmentTaxRegime::accumulateOpex(const TOpexAccount& /*opexAccount*/) {}

void TOnerousAssignmentTaxRegime::calculateExpenses(TExpenseAccount& expenseAccount) {
    // is_special is true for not_a_date_time and for the infinities, so a field without a real
    // first production date gets no charge.
    if (!m_firstProductionDate.is_special()) {
        calculateResearchDevelopment(expenseAccount);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateLandOwnerRoyalty(expenseAccount);
    }
}

void TOnerousAssignmentTaxRegime::calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) {
    // The account type is checked before the date, so a wrong account throws even when nothing
    // would be charged.
    auto* pOnerousAssignmentTaxAccount = dynamic_cast<TOnerousAssignmentTaxAccount*>(&petroleumTaxAccount);
    if (pOnerousAssignmentTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, WRONG_ACCOUNT_TYPE);
    }
    if (!m_firstProductionDate.is_special()) {
        calculateRoyalty(*pOnerousAssignmentTaxAccount);
    }
}

// Each charge runs its calculator on the field's accumulated gross revenue and charges the
// project the growth of the result.

void TOnerousAssignmentTaxRegime::calculateResearchDevelopment(TExpenseAccount& expenseAccount) {
    TAccruedProrationCalculator calculator(getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_investmentPeriod = m_investmentPeriod;
    // Both dates are handed over unchecked, because the caller tests only first production. With a
    // declaration on 2015-03-10 and first production on 2017-06-20, the first month that counts is
    // July 2017.
    calculator.m_firstStartDate = m_commercialDeclarationDate;
    calculator.m_secondStartDate = m_firstProductionDate;
    calculator.m_rate = researchDevelopmentIncentiveRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    chargeIncrement(calculator.m_result, m_chargedResearchDevelopment, expenseAccount.researchDevelopmentIncentive);
}

void TOnerousAssignmentTaxRegime::calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount) {
    TPeriodProrationCalculator calculator(getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_rate = landSurfaceOwnerRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    chargeIncrement(calculator.m_result, m_chargedLandOwnerRoyalty, expenseAccount.landSurfaceOwnerRoyalty);
}

void TOnerousAssignmentTaxRegime::calculateRoyalty(TOnerousAssignmentTaxAccount& account) {
    TPeriodProrationCalculator calculator(getDocument<TFrameworkDocument>()->getCashflowPeriods());
    calculator.m_validityPeriod = m_validityPeriod;
    calculator.m_rate = governmentRoyaltyRate.getValue();
    calculator.calculate(m_accumulatedGrossRevenue);
    // The whole-field series: the field's gross revenue and royalty as they stand now.
    account.fieldProductionGrossRevenue.setValue(m_accumulatedGrossRevenue);
    // The field series takes the whole result, the incremental one only this project's share. At a
    // rate of 0.10 in a fully valid period, gross revenue growing from 1000 to 1500 gives a field
    // royalty of 150 and an increment of 50.
    account.fieldGovernmentRoyaltyPayment.setValue(calculator.m_result);
    chargeIncrement(calculator.m_result, m_chargedGovernmentRoyalty, account.incrementalGovernmentRoyaltyPayment);
}

}  // namespace Brazil
}  // namespace Kestrava
