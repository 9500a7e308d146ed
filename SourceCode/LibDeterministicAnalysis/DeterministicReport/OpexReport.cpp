/*
 * Shows the operating cost series of the cash flow's opex account as scaled money lines. calculate
 * locates the account and the document, and storeMoneyLines fills the series that ACCOUNT_ROWS
 * names.
 */
#include "OpexReport.h"

#include "../../LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "AccountReportLines.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\OpexReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

// Each report series with the account series it shows, in report order.
const AccountReportLines::TAccountRow<TOpexReport, TOpexAccount> ACCOUNT_ROWS[] = {
    {&TOpexReport::fixedOperationalCost, &TOpexAccount::fixedOperationalCost},
    {&TOpexReport::variableOperationalCost, &TOpexAccount::variableOperationalCost},
    {&TOpexReport::importedGasVariableCost, &TOpexAccount::importedGasVariableCost}};
}  // namespace

TOpexReport::TOpexReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      fixedOperationalCost("fixedOperationalCost"),
      variableOperationalCost("variableOperationalCost"),
      importedGasVariableCost("importedGasVariableCost") {}

TOpexReport::~TOpexReport() = default;

void TOpexReport::createChildren() {}

// This list is separate from ACCOUNT_ROWS; a series added to one must be added to the other.
void TOpexReport::reset() {
    for (TMathVectorProperty* pSeries : {&fixedOperationalCost, &variableOperationalCost, &importedGasVariableCost}) {
        resetProperty(*pSeries);
    }
}

void TOpexReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    const TOpexAccount& account = *cashflow.getChild<TOpexAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // Reached only once the cash flow and the account have been found, so a failed lookup changes
    // no series. A cost of 2,000,000 with weight 0.5 and money-unit factor 1,000 is shown as
    // 1,000.
    AccountReportLines::storeMoneyLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Kestrava
