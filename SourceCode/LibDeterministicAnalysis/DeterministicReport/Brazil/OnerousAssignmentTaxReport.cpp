/*
 * Shows the onerous assignment tax account in two kinds of scaled series: produced oil and gas
 * volumes first, then revenues and royalties as money. The scale stands in each table row, so
 * resetting, listing and calculating need no special case for the volumes. The figures are taken
 * over from the account, including the field and incremental royalties, and none is derived from
 * another here.
 */
#include "OnerousAssignmentTaxReport.h"

#include "../AccountReportLines.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\OnerousAssignmentTaxReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

using AccountReportLines::TLineScale;

// Each report series with the account series it shows and its scaling, in report order.
const AccountReportLines::TScaledAccountRow<TOnerousAssignmentTaxReport, TOnerousAssignmentTaxAccount> ACCOUNT_ROWS[] =
    {{&TOnerousAssignmentTaxReport::volumetricProducedOilVolumeBoe,
      &TOnerousAssignmentTaxAccount::volumetricProducedOilVolumeBoe, TLineScale::VOLUME},
     {&TOnerousAssignmentTaxReport::volumetricProducedGasVolumeBoe,
      &TOnerousAssignmentTaxAccount::volumetricProducedGasVolumeBoe, TLineScale::VOLUME},
     {&TOnerousAssignmentTaxReport::oilGrossRevenue, &TOnerousAssignmentTaxAccount::oilGrossRevenue, TLineScale::MONEY},
     {&TOnerousAssignmentTaxReport::gasGrossRevenue, &TOnerousAssignmentTaxAccount::gasGrossRevenue, TLineScale::MONEY},
     {&TOnerousAssignmentTaxReport::fieldProductionGrossRevenue,
      &TOnerousAssignmentTaxAccount::fieldProductionGrossRevenue, TLineScale::MONEY},
     {&TOnerousAssignmentTaxReport::fieldGovernmentRoyaltyPayment,
      &TOnerousAssignmentTaxAccount::fieldGovernmentRoyaltyPayment, TLineScale::MONEY},
     {&TOnerousAssignmentTaxReport::incrementalGovernmentRoyaltyPayment,
      &TOnerousAssignmentTaxAccount::incrementalGovernmentRoyaltyPayment, TLineScale::MONEY}};
}  // namespace

// The initialisers follow the order of ACCOUNT_ROWS. The scale of a series is not given here but
// in its row, so changing a unit means editing the table.
TOnerousAssignmentTaxReport::TOnerousAssignmentTaxReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      volumetricProducedOilVolumeBoe("volumetricProducedOilVolumeBoe"),
      volumetricProducedGasVolumeBoe("volumetricProducedGasVolumeBoe"),
      oilGrossRevenue("oilGrossRevenue"),
      gasGrossRevenue("gasGrossRevenue"),
      fieldProductionGrossRevenue("fieldProductionGrossRevenue"),
      fieldGovernmentRoyaltyPayment("fieldGovernmentRoyaltyPayment"),
      incrementalGovernmentRoyaltyPayment("incrementalGovernmentRoyaltyPayment") {}

TOnerousAssignmentTaxReport::~TOnerousAssignmentTaxReport() = default;

void TOnerousAssignmentTaxReport::createChildren() {}

void TOnerousAssignmentTaxReport::reset() { AccountReportLines::resetLines(*this, ACCOUNT_ROWS); }

// The list mixes units: its first two entries are volumes and the rest are money. The pointers
// carry no mark of this, so a caller that needs the unit has to know the order or the names.
std::vector<TMathVectorProperty*> TOnerousAssignmentTaxReport::getSeriesList() {
    std::vector<TMathVectorProperty*> series;
    for (const auto& row : ACCOUNT_ROWS) {
        series.push_back(&(this->*row.line));
    }
    return series;
}

void TOnerousAssignmentTaxReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    const TOnerousAssignmentTaxAccount& account = *cashflow.getChild<TOnerousAssignmentTaxAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // The row's scale picks the divisor. A volume of 3,000,000 boe with a weight of 0.5 is stored
    // as (3,000,000 * 0.5) / 1e6 = 1.5, while a money row is divided by the period's money-unit
    // factor instead.
    AccountReportLines::storeScaledLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Brazil
}  // namespace Kestrava
