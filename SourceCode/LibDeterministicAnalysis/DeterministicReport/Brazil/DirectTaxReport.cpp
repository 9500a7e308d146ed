/*
 * Fills the Brazilian direct tax report with scaled copies of series that a tax account already
 * holds; no tax is worked out here. One table of member-pointer rows pairs each report series with
 * its account series, and resetting, listing and calculating all run over it, so its row order is
 * also the order of the list. Calculation goes up from the report to the cash flow, down to that
 * cash flow's direct tax account, and hands both sides with the document to shared line helpers.
 * The account must therefore hold its final figures before the report is calculated.
 */
#include "DirectTaxReport.h"

#include "../AccountReportLines.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
// Goes to getReportedCashflow with NULL_CASHFLOW, so that the lookup shared by the reports can
// tell which report failed. The sibling reports define constants of the same names in this
// namespace; internal linkage keeps each file's own.
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\DirectTaxReport";
// The 22 is the line number documented for this error in the header. It is written out by hand, so
// it does not follow the code when lines move in this file, and changing it changes the reported
// error.
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

using AccountReportLines::TLineScale;

// Each report series with the account series it shows and its scaling, in report order.
const AccountReportLines::TScaledAccountRow<TDirectTaxReport, TDirectTaxAccount> ACCOUNT_ROWS[] = {
    {&TDirectTaxReport::directRevenue, &TDirectTaxAccount::directRevenue, TLineScale::MONEY},
    {&TDirectTaxReport::indirectTaxableRevenue, &TDirectTaxAccount::indirectTaxableRevenue, TLineScale::MONEY},
    {&TDirectTaxReport::indirectRevenuePartnership, &TDirectTaxAccount::indirectRevenuePartnership, TLineScale::MONEY},
    {&TDirectTaxReport::deductionIntangibleInvestmentExplorationPhase,
     &TDirectTaxAccount::deductionIntangibleInvestmentExplorationPhase, TLineScale::MONEY},
    {&TDirectTaxReport::deductionIntangibleInvestmentProductionPhase,
     &TDirectTaxAccount::deductionIntangibleInvestmentProductionPhase, TLineScale::MONEY},
    {&TDirectTaxReport::deductionTangibleDepreciationExplorationPhase,
     &TDirectTaxAccount::deductionTangibleDepreciationExplorationPhase, TLineScale::MONEY},
    {&TDirectTaxReport::deductionTangibleDepreciationProductionPhase,
     &TDirectTaxAccount::deductionTangibleDepreciationProductionPhase, TLineScale::MONEY},
    {&TDirectTaxReport::deductionInvestmentAbandonmentPhase, &TDirectTaxAccount::deductionInvestmentAbandonmentPhase,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionFixedOperationalCost, &TDirectTaxAccount::deductionFixedOperationalCost,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionVariableOperationalCost, &TDirectTaxAccount::deductionVariableOperationalCost,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionImportedGasVariableCost, &TDirectTaxAccount::deductionImportedGasVariableCost,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionResearchDevelopmentIncentive,
     &TDirectTaxAccount::deductionResearchDevelopmentIncentive, TLineScale::MONEY},
    {&TDirectTaxReport::deductionLandSurfaceOwnerRoyalty, &TDirectTaxAccount::deductionLandSurfaceOwnerRoyalty,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionOtherGovernmentObligation, &TDirectTaxAccount::deductionOtherGovernmentObligation,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionLocalContentPenalty, &TDirectTaxAccount::deductionLocalContentPenalty,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionOtherTaxablePenalty, &TDirectTaxAccount::deductionOtherTaxablePenalty,
     TLineScale::MONEY},
    {&TDirectTaxReport::deductionNonDepreciableContingentExpense,
     &TDirectTaxAccount::deductionNonDepreciableContingentExpense, TLineScale::MONEY},
    {&TDirectTaxReport::deductionDepreciableContingentExpense,
     &TDirectTaxAccount::deductionDepreciableContingentExpense, TLineScale::MONEY},
    {&TDirectTaxReport::deductionPetroleumTax, &TDirectTaxAccount::deductionPetroleumTax, TLineScale::MONEY},
    {&TDirectTaxReport::deductionOtherIncomeTax, &TDirectTaxAccount::deductionOtherIncomeTax, TLineScale::MONEY},
    {&TDirectTaxReport::deductionIndirectExpensePartnership, &TDirectTaxAccount::deductionIndirectExpensePartnership,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateOperationalRevenue, &TDirectTaxAccount::corporateOperationalRevenue,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateOperationalExpense, &TDirectTaxAccount::corporateOperationalExpense,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateSignatureBonusTaxBenefit, &TDirectTaxAccount::corporateSignatureBonusTaxBenefit,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateOperationalProfit, &TDirectTaxAccount::corporateOperationalProfit, TLineScale::MONEY},
    {&TDirectTaxReport::corporateIncomeTaxLossCompensation, &TDirectTaxAccount::corporateIncomeTaxLossCompensation,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateIncomeTaxLossBalance, &TDirectTaxAccount::corporateIncomeTaxLossBalance,
     TLineScale::MONEY},
    {&TDirectTaxReport::corporateIncomeTaxableProfit, &TDirectTaxAccount::corporateIncomeTaxableProfit,
     TLineScale::MONEY},
    {&TDirectTaxReport::incrementalIncomeTaxableProfit, &TDirectTaxAccount::incrementalIncomeTaxableProfit,
     TLineScale::MONEY},
    {&TDirectTaxReport::incrementalIncomeTax, &TDirectTaxAccount::incrementalIncomeTax, TLineScale::MONEY},
    {&TDirectTaxReport::incrementalSocialContributionTax, &TDirectTaxAccount::incrementalSocialContributionTax,
     TLineScale::MONEY}};
}  // namespace

// Each series gets its own member name as its text name. A new series needs a declaration, an
// initialiser here and a row in ACCOUNT_ROWS. The compiler does not notice a missing row: the
// series would exist, but reset, getSeriesList and calculate would all pass it by. Keep the three
// in the same order, since members are built in declaration order and the list follows the rows.
TDirectTaxReport::TDirectTaxReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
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
      incrementalSocialContributionTax("incrementalSocialContributionTax") {}

TDirectTaxReport::~TDirectTaxReport() = default;

// The series are data members, complete once the constructor has run, so no child element is left
// to build.
void TDirectTaxReport::createChildren() {}

// Takes its series from the rows that calculate fills, so the two cannot drift apart. Only the
// report is passed, not an account.
void TDirectTaxReport::reset() { AccountReportLines::resetLines(*this, ACCOUNT_ROWS); }

// Builds a new vector on each call, but the pointers in it lead to this report's own members. The
// caller does not own them and must not use them after the report is destroyed.
std::vector<TMathVectorProperty*> TDirectTaxReport::getSeriesList() {
    std::vector<TMathVectorProperty*> series;
    for (const auto& row : ACCOUNT_ROWS) {
        // row.line is a pointer to member, bound here to this report: the first row yields the
        // address of this->directRevenue. The parentheses are needed because unary & binds tighter
        // than ->* and would otherwise apply to this.
        series.push_back(&(this->*row.line));
    }
    return series;
}

// Both lookups that can throw come before the store, so a missing cash flow or account leaves the
// series as they were.
void TDirectTaxReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    // The result can be dereferenced at once because getChild throws when there is no child of
    // exactly this type. An account of a derived class does not count as a match.
    const TDirectTaxAccount& account = *cashflow.getChild<TDirectTaxAccount>();
    // Supplies the evaluation weights and money-unit factors for the scaling, so the report has to
    // belong to a TFrameworkDocument.
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // Every row of this table is MONEY. With an account value of 200, a weight of 0.5 and a money
    // factor of 4, the period shows (200 * 0.5) / 4 = 25.
    AccountReportLines::storeScaledLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Brazil
}  // namespace Kestrava
