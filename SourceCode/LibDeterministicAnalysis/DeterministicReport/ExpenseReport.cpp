/*
 * Copies the expense account of the reported cash flow into report series, scaled as money lines.
 * calculate finds the cash flow, its expense account and the document, then leaves the work to
 * storeMoneyLines, driven by ACCOUNT_ROWS. The account is only read; the report's own properties
 * are what change.
 */
#include "ExpenseReport.h"

#include "../../LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "AccountReportLines.h"

namespace Kestrava {

namespace {
// File and site passed to getReportedCashflow to identify the error raised when the report has no
// cash flow above it.
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\ExpenseReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

// Each report series with the account series it shows, in report order.
const AccountReportLines::TAccountRow<TExpenseReport, TExpenseAccount> ACCOUNT_ROWS[] = {
    {&TExpenseReport::researchDevelopmentIncentive, &TExpenseAccount::researchDevelopmentIncentive},
    {&TExpenseReport::landSurfaceOwnerRoyalty, &TExpenseAccount::landSurfaceOwnerRoyalty},
    {&TExpenseReport::otherGovernmentObligation, &TExpenseAccount::otherGovernmentObligation},
    {&TExpenseReport::totalLocalContentPenalty, &TExpenseAccount::totalLocalContentPenalty},
    {&TExpenseReport::otherTaxablePenalty, &TExpenseAccount::otherTaxablePenalty},
    {&TExpenseReport::otherNonTaxablePenalty, &TExpenseAccount::otherNonTaxablePenalty},
    {&TExpenseReport::totalContingentExpense, &TExpenseAccount::totalContingentExpense},
    {&TExpenseReport::residualValueContingentExpense, &TExpenseAccount::residualValueContingentExpense},
    {&TExpenseReport::indirectExpensePartnership, &TExpenseAccount::indirectExpensePartnership}};
}  // namespace

TExpenseReport::TExpenseReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      researchDevelopmentIncentive("researchDevelopmentIncentive"),
      landSurfaceOwnerRoyalty("landSurfaceOwnerRoyalty"),
      otherGovernmentObligation("otherGovernmentObligation"),
      totalLocalContentPenalty("totalLocalContentPenalty"),
      otherTaxablePenalty("otherTaxablePenalty"),
      otherNonTaxablePenalty("otherNonTaxablePenalty"),
      totalContingentExpense("totalContingentExpense"),
      residualValueContingentExpense("residualValueContingentExpense"),
      indirectExpensePartnership("indirectExpensePartnership") {}

TExpenseReport::~TExpenseReport() = default;

void TExpenseReport::createChildren() {}

// The series are listed by hand here, apart from ACCOUNT_ROWS, so a new series needs an entry in
// both: without one here it keeps old values after a reset, without a row there it is never
// calculated.
void TExpenseReport::reset() {
    for (TMathVectorProperty* pSeries :
         {&researchDevelopmentIncentive, &landSurfaceOwnerRoyalty, &otherGovernmentObligation,
          &totalLocalContentPenalty, &otherTaxablePenalty, &otherNonTaxablePenalty, &totalContingentExpense,
          &residualValueContingentExpense, &indirectExpensePartnership}) {
        resetProperty(*pSeries);
    }
}

void TExpenseReport::calculate(double /*scenarioValue*/) {
    // All lookups come before the first write, so a missing cash flow or account throws while
    // every series still has its old values. The account is matched by exact type, and getChild
    // throws when there is none, which is why its result is dereferenced without a test.
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    const TExpenseAccount& account = *cashflow.getChild<TExpenseAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    AccountReportLines::storeMoneyLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Kestrava
