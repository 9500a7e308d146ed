/*
 * Shows the investment and residual value series of the capital expenditure account as money
 * lines. Calculation finds the cash flow above the report, takes its account and stores the series
 * through a row table. Resetting does not use that table but its own list of members, so the two
 * have to be kept in step.
 */
#include "CapexReport.h"

#include "../../LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "AccountReportLines.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\CapexReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

// Each report series with the account series it shows, in report order.
const AccountReportLines::TAccountRow<TCapexReport, TCapexAccount> ACCOUNT_ROWS[] = {
    {&TCapexReport::investmentSignatureBonus, &TCapexAccount::investmentSignatureBonus},
    {&TCapexReport::investmentExplorationPhase, &TCapexAccount::investmentExplorationPhase},
    {&TCapexReport::investmentProductionPhase, &TCapexAccount::investmentProductionPhase},
    {&TCapexReport::investmentAbandonmentPhase, &TCapexAccount::investmentAbandonmentPhase},
    {&TCapexReport::residualValueExplorationPhase, &TCapexAccount::residualValueExplorationPhase},
    {&TCapexReport::residualValueProductionPhase, &TCapexAccount::residualValueProductionPhase}};
}  // namespace

// A new series has to be entered in three places besides its declaration: here, in ACCOUNT_ROWS
// and in the list in reset.
TCapexReport::TCapexReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValueExplorationPhase("residualValueExplorationPhase"),
      residualValueProductionPhase("residualValueProductionPhase") {}

TCapexReport::~TCapexReport() = default;

void TCapexReport::createChildren() {}

void TCapexReport::reset() {
    // Pointers are listed so that the loop reaches the members themselves. A series left out keeps
    // its old values after a reset.
    for (TMathVectorProperty* pSeries :
         {&investmentSignatureBonus, &investmentExplorationPhase, &investmentProductionPhase,
          &investmentAbandonmentPhase, &residualValueExplorationPhase, &residualValueProductionPhase}) {
        resetProperty(*pSeries);
    }
}

void TCapexReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    const TCapexAccount& account = *cashflow.getChild<TCapexAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // These rows have no scale field, since all of them are stored as money. A volume or plain
    // series would need the scaled row type and storeScaledLines.
    AccountReportLines::storeMoneyLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Kestrava
