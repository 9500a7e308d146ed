/*
 * Shows the revenue account's series as scaled money lines and adds a direct and an indirect
 * total. calculate first stores the table-driven lines, then forms each total from the account's
 * raw series and scales it once. The totals are therefore not sums of the report's own lines,
 * which are already scaled. An error part way leaves the earlier results in place.
 */
#include "RevenueReport.h"

#include <utility>

#include "../../LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "../../LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "AccountReportLines.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\RevenueReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

// Each report series with the account series it shows, in report order.
const AccountReportLines::TAccountRow<TRevenueReport, TRevenueAccount> ACCOUNT_ROWS[] = {
    {&TRevenueReport::oilDirectRevenue, &TRevenueAccount::oilDirectRevenue},
    {&TRevenueReport::gasDirectRevenue, &TRevenueAccount::gasDirectRevenue},
    {&TRevenueReport::lngDirectRevenue, &TRevenueAccount::lngDirectRevenue},
    {&TRevenueReport::lpgDirectRevenue, &TRevenueAccount::lpgDirectRevenue},
    {&TRevenueReport::c5plusDirectRevenue, &TRevenueAccount::c5plusDirectRevenue},
    {&TRevenueReport::nglDirectRevenue, &TRevenueAccount::nglDirectRevenue},
    {&TRevenueReport::otherDirectRevenue, &TRevenueAccount::otherDirectRevenue},
    {&TRevenueReport::indirectTaxableRevenue, &TRevenueAccount::indirectTaxableRevenue},
    {&TRevenueReport::indirectNonTaxableRevenue, &TRevenueAccount::indirectNonTaxableRevenue},
    {&TRevenueReport::indirectRevenuePartnership, &TRevenueAccount::indirectRevenuePartnership}};
}  // namespace

TRevenueReport::TRevenueReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      oilDirectRevenue("oilDirectRevenue"),
      gasDirectRevenue("gasDirectRevenue"),
      lngDirectRevenue("lngDirectRevenue"),
      lpgDirectRevenue("lpgDirectRevenue"),
      c5plusDirectRevenue("c5plusDirectRevenue"),
      nglDirectRevenue("nglDirectRevenue"),
      otherDirectRevenue("otherDirectRevenue"),
      indirectTaxableRevenue("indirectTaxableRevenue"),
      indirectNonTaxableRevenue("indirectNonTaxableRevenue"),
      indirectRevenuePartnership("indirectRevenuePartnership"),
      totalDirectRevenue("totalDirectRevenue"),
      totalIndirectRevenue("totalIndirectRevenue") {}

TRevenueReport::~TRevenueReport() = default;

void TRevenueReport::createChildren() {}

// Covers the two totals as well as the table's series, so it cannot simply be replaced by a walk
// over ACCOUNT_ROWS.
void TRevenueReport::reset() {
    for (TMathVectorProperty* pSeries :
         {&oilDirectRevenue, &gasDirectRevenue, &lngDirectRevenue, &lpgDirectRevenue, &c5plusDirectRevenue,
          &nglDirectRevenue, &otherDirectRevenue, &indirectTaxableRevenue, &indirectNonTaxableRevenue,
          &indirectRevenuePartnership, &totalDirectRevenue, &totalIndirectRevenue}) {
        resetProperty(*pSeries);
    }
}

void TRevenueReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    const TRevenueAccount& account = *cashflow.getChild<TRevenueAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    AccountReportLines::storeMoneyLines(*this, account, ACCOUNT_ROWS, document);
    // The totals, each summed from the unscaled account series before it is scaled.
    TMathVector directTotal = account.getDirectRevenue();
    // getValueForUpdate gives a reference to the property's own vector, so the move and the
    // scaling below change the report directly. The sum was completed in a local first, so an
    // error while summing leaves the old total untouched.
    TMathVector& directValue = totalDirectRevenue.getValueForUpdate();
    directValue = std::move(directTotal);
    AccountReportLines::scaleMoneyLine(directValue, document);

    const TMathVector& taxable = account.indirectTaxableRevenue.getValue();
    // Both lengths are checked before the total is opened for update; a mismatch throws with
    // totalIndirectRevenue unchanged, though the lines and the direct total already have their new
    // values.
    SeriesOperations::requireSameSize(taxable, account.indirectNonTaxableRevenue.getValue(),
                                      SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(taxable, account.indirectRevenuePartnership.getValue(),
                                      SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    TMathVector& indirectTotal = totalIndirectRevenue.getValueForUpdate();
    // Starts from a copy, so the additions do not alter the account's taxable series. For one
    // period with 600, 300 and 100, the raw sum is 1,000; weight 0.5 and money-unit factor 100
    // then give 5.
    indirectTotal = taxable;
    indirectTotal += account.indirectNonTaxableRevenue.getValue();
    indirectTotal += account.indirectRevenuePartnership.getValue();
    AccountReportLines::scaleMoneyLine(indirectTotal, document);
}

}  // namespace Kestrava
