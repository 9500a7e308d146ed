/*
 * Shows the concession tax account of a cash flow as report series, weighted and converted to
 * report units. One table, ACCOUNT_ROWS, ties each report series to its account series and its
 * kind of scaling, and reset, calculate and getSeriesList all walk that table. Data flows one way:
 * calculate finds the cash flow, takes its account, and stores a scaled copy of each series. The
 * account is read as it stands, so it has to be calculated before this report is.
 */
#include "ConcessionTaxReport.h"

#include "../AccountReportLines.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
// Goes into the exception together with the site below when no cash flow is found.
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\ConcessionTaxReport";
// The text repeats the test made in getReportedCashflow, where the throw happens. It is a plain
// literal, so a change to that test or to its variable name has to be repeated here by hand.
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

using AccountReportLines::TLineScale;

// Each report series with the account series it shows and its scaling, in report order.
const AccountReportLines::TScaledAccountRow<TConcessionTaxReport, TConcessionTaxAccount> ACCOUNT_ROWS[] = {
    {&TConcessionTaxReport::energeticProducedOilVolumeBoe, &TConcessionTaxAccount::energeticProducedOilVolumeBoe,
     TLineScale::VOLUME},
    {&TConcessionTaxReport::energeticProducedGasVolumeBoe, &TConcessionTaxAccount::energeticProducedGasVolumeBoe,
     TLineScale::VOLUME},
    {&TConcessionTaxReport::oilGrossRevenue, &TConcessionTaxAccount::oilGrossRevenue, TLineScale::MONEY},
    {&TConcessionTaxReport::gasGrossRevenue, &TConcessionTaxAccount::gasGrossRevenue, TLineScale::MONEY},
    {&TConcessionTaxReport::incrementalGovernmentRoyaltyPayment,
     &TConcessionTaxAccount::incrementalGovernmentRoyaltyPayment, TLineScale::MONEY},
    {&TConcessionTaxReport::incrementalLandSurfaceRentalPayment,
     &TConcessionTaxAccount::incrementalLandSurfaceRentalPayment, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionIntangibleInvestmentExplorationPhase,
     &TConcessionTaxAccount::deductionIntangibleInvestmentExplorationPhase, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionTangibleDepreciationExplorationPhase,
     &TConcessionTaxAccount::deductionTangibleDepreciationExplorationPhase, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionIntangibleInvestmentProductionPhase,
     &TConcessionTaxAccount::deductionIntangibleInvestmentProductionPhase, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionTangibleDepreciationProductionPhase,
     &TConcessionTaxAccount::deductionTangibleDepreciationProductionPhase, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionProvisioningAbandonmentPhase,
     &TConcessionTaxAccount::deductionProvisioningAbandonmentPhase, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionFixedOperationalCost, &TConcessionTaxAccount::deductionFixedOperationalCost,
     TLineScale::MONEY},
    {&TConcessionTaxReport::deductionVariableOperationalCost, &TConcessionTaxAccount::deductionVariableOperationalCost,
     TLineScale::MONEY},
    {&TConcessionTaxReport::deductionImportedGasVariableCost, &TConcessionTaxAccount::deductionImportedGasVariableCost,
     TLineScale::MONEY},
    {&TConcessionTaxReport::deductionNonDepreciableContingentExpense,
     &TConcessionTaxAccount::deductionNonDepreciableContingentExpense, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionDepreciableContingentExpense,
     &TConcessionTaxAccount::deductionDepreciableContingentExpense, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionResearchDevelopmentIncentive,
     &TConcessionTaxAccount::deductionResearchDevelopmentIncentive, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionLandSurfaceOwnerRoyalty, &TConcessionTaxAccount::deductionLandSurfaceOwnerRoyalty,
     TLineScale::MONEY},
    {&TConcessionTaxReport::deductionOtherGovernmentObligation,
     &TConcessionTaxAccount::deductionOtherGovernmentObligation, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionGovernmentRoyaltyPayment,
     &TConcessionTaxAccount::deductionGovernmentRoyaltyPayment, TLineScale::MONEY},
    {&TConcessionTaxReport::deductionOtherSpecialParticipation,
     &TConcessionTaxAccount::deductionOtherSpecialParticipation, TLineScale::MONEY},
    {&TConcessionTaxReport::fieldFiscalizedProductionVolumeMm3,
     &TConcessionTaxAccount::fieldFiscalizedProductionVolumeMm3, TLineScale::PLAIN},
    {&TConcessionTaxReport::fieldProductionYearNumber, &TConcessionTaxAccount::fieldProductionYearNumber,
     TLineScale::PLAIN},
    {&TConcessionTaxReport::fieldSpecialParticipationTaxRate, &TConcessionTaxAccount::fieldSpecialParticipationTaxRate,
     TLineScale::PLAIN},
    {&TConcessionTaxReport::fieldProductionGrossRevenue, &TConcessionTaxAccount::fieldProductionGrossRevenue,
     TLineScale::MONEY},
    {&TConcessionTaxReport::fieldDeductionSpecialParticipation,
     &TConcessionTaxAccount::fieldDeductionSpecialParticipation, TLineScale::MONEY},
    {&TConcessionTaxReport::fieldFiscalizedProductionNetRevenue,
     &TConcessionTaxAccount::fieldFiscalizedProductionNetRevenue, TLineScale::MONEY},
    {&TConcessionTaxReport::fieldBalanceProductionNetRevenue, &TConcessionTaxAccount::fieldBalanceProductionNetRevenue,
     TLineScale::MONEY},
    {&TConcessionTaxReport::fieldDeductionProductionNetRevenue,
     &TConcessionTaxAccount::fieldDeductionProductionNetRevenue, TLineScale::MONEY},
    {&TConcessionTaxReport::fieldSpecialParticipationTaxBase, &TConcessionTaxAccount::fieldSpecialParticipationTaxBase,
     TLineScale::MONEY},
    {&TConcessionTaxReport::fieldSpecialParticipationPayment, &TConcessionTaxAccount::fieldSpecialParticipationPayment,
     TLineScale::MONEY},
    {&TConcessionTaxReport::incrementalSpecialParticipationPayment,
     &TConcessionTaxAccount::incrementalSpecialParticipationPayment, TLineScale::MONEY}};
}  // namespace

// Each series gets a property name equal to its member name. A new series needs three things: the
// member in the header, its name here and a row in ACCOUNT_ROWS. Without the row it would still
// exist as a property, but reset, calculate and getSeriesList would pass over it and no error
// would tell. Members are initialized in the order the header declares them, whatever the order
// here, so the two lists are best kept alike.
TConcessionTaxReport::TConcessionTaxReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      energeticProducedOilVolumeBoe("energeticProducedOilVolumeBoe"),
      energeticProducedGasVolumeBoe("energeticProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      incrementalGovernmentRoyaltyPayment("incrementalGovernmentRoyaltyPayment"),
      incrementalLandSurfaceRentalPayment("incrementalLandSurfaceRentalPayment"),
      deductionIntangibleInvestmentExplorationPhase("deductionIntangibleInvestmentExplorationPhase"),
      deductionTangibleDepreciationExplorationPhase("deductionTangibleDepreciationExplorationPhase"),
      deductionIntangibleInvestmentProductionPhase("deductionIntangibleInvestmentProductionPhase"),
      deductionTangibleDepreciationProductionPhase("deductionTangibleDepreciationProductionPhase"),
      deductionProvisioningAbandonmentPhase("deductionProvisioningAbandonmentPhase"),
      deductionFixedOperationalCost("deductionFixedOperationalCost"),
      deductionVariableOperationalCost("deductionVariableOperationalCost"),
      deductionImportedGasVariableCost("deductionImportedGasVariableCost"),
      deductionNonDepreciableContingentExpense("deductionNonDepreciableContingentExpense"),
      deductionDepreciableContingentExpense("deductionDepreciableContingentExpense"),
      deductionResearchDevelopmentIncentive("deductionResearchDevelopmentIncentive"),
      deductionLandSurfaceOwnerRoyalty("deductionLandSurfaceOwnerRoyalty"),
      deductionOtherGovernmentObligation("deductionOtherGovernmentObligation"),
      deductionGovernmentRoyaltyPayment("deductionGovernmentRoyaltyPayment"),
      deductionOtherSpecialParticipation("deductionOtherSpecialParticipation"),
      fieldFiscalizedProductionVolumeMm3("fieldFiscalizedProductionVolumeMm3"),
      fieldProductionYearNumber("fieldProductionYearNumber"),
      fieldSpecialParticipationTaxRate("fieldSpecialParticipationTaxRate"),
      fieldProductionGrossRevenue("fieldProductionGrossRevenue"),
      fieldDeductionSpecialParticipation("fieldDeductionSpecialParticipation"),
      fieldFiscalizedProductionNetRevenue("fieldFiscalizedProductionNetRevenue"),
      fieldBalanceProductionNetRevenue("fieldBalanceProductionNetRevenue"),
      fieldDeductionProductionNetRevenue("fieldDeductionProductionNetRevenue"),
      fieldSpecialParticipationTaxBase("fieldSpecialParticipationTaxBase"),
      fieldSpecialParticipationPayment("fieldSpecialParticipationPayment"),
      incrementalSpecialParticipationPayment("incrementalSpecialParticipationPayment") {}

TConcessionTaxReport::~TConcessionTaxReport() = default;

void TConcessionTaxReport::createChildren() {}

// Uses only the line of each row; the account series and the scaling play no part, so a reset
// works without a cash flow or an account. resetLines takes the table's length from the array
// type, so a row added to the table is covered without a change here.
void TConcessionTaxReport::reset() { AccountReportLines::resetLines(*this, ACCOUNT_ROWS); }

// The pointers lead to this report's own members, so they are valid only as long as the report
// lives, and a change made through them changes the report. The vector itself is built anew on
// each call and belongs to the caller. The order is that of ACCOUNT_ROWS, which lists the series
// as the header declares them; moving a row would break that match.
std::vector<TMathVectorProperty*> TConcessionTaxReport::getSeriesList() {
    std::vector<TMathVectorProperty*> series;
    for (const auto& row : ACCOUNT_ROWS) {
        // The parentheses are needed: the address operator binds more tightly than the
        // member-pointer operator, and without them it would apply to "this" and not compile.
        series.push_back(&(this->*row.line));
    }
    return series;
}

// Both lookups come before the first store, so a missing cash flow or account leaves the series as
// they were. A failure while storing is different: rows before the failing one keep their new
// values and rows after it keep their old ones, so after an exception the report can hold a mix of
// two calculations.
void TConcessionTaxReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    // Bound as const, since the report only reads the account. Nothing here brings the account up
    // to date, so stale account values would be shown as they are.
    const TConcessionTaxAccount& account = *cashflow.getChild<TConcessionTaxAccount>();
    // Supplies the weights and the money factors, which must have one entry for each period of the
    // account series.
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // With weight 0.5 and money factor 4, a revenue of 800 is stored as (800 * 0.5) / 4 = 100, and
    // a produced volume of 6,000,000 as (6,000,000 * 0.5) / 1e6 = 3. The plain rows are weighted
    // as well but not divided, so a production year number of 7 is stored as 3.5, and a period
    // with weight 0 shows 0 in them.
    AccountReportLines::storeScaledLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Brazil
}  // namespace Kestrava
