/*
 * Shows the Brazilian indirect tax account as scaled money series, using one row table for
 * resetting, listing and calculating. indirectTaxPayment is read from the account like its
 * neighbours, not added up from the rows before it, so any agreement between them has to come from
 * the account.
 */
#include "IndirectTaxReport.h"

#include "../AccountReportLines.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"

namespace Kestrava {
namespace Brazil {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\Brazil\\IndirectTaxReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};

using AccountReportLines::TLineScale;

// Each report series with the account series it shows and its scaling, in report order.
const AccountReportLines::TScaledAccountRow<TIndirectTaxReport, TIndirectTaxAccount> ACCOUNT_ROWS[] = {
    {&TIndirectTaxReport::indirectTaxIpiPayment, &TIndirectTaxAccount::indirectTaxIpiPayment, TLineScale::MONEY},
    {&TIndirectTaxReport::indirectTaxPisCofinsPayment, &TIndirectTaxAccount::indirectTaxPisCofinsPayment,
     TLineScale::MONEY},
    {&TIndirectTaxReport::indirectTaxIcmsPayment, &TIndirectTaxAccount::indirectTaxIcmsPayment, TLineScale::MONEY},
    {&TIndirectTaxReport::indirectTaxIcmsDifalPayment, &TIndirectTaxAccount::indirectTaxIcmsDifalPayment,
     TLineScale::MONEY},
    {&TIndirectTaxReport::indirectTaxPayment, &TIndirectTaxAccount::indirectTaxPayment, TLineScale::MONEY},
    {&TIndirectTaxReport::creditTaxRecovery, &TIndirectTaxAccount::creditTaxRecovery, TLineScale::MONEY}};
}  // namespace

// The text names repeat the member names. A series added here also needs a row in ACCOUNT_ROWS, or
// it is neither reset, listed nor calculated.
TIndirectTaxReport::TIndirectTaxReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TReportElement(pOwnerDocument, name),
      indirectTaxIpiPayment("indirectTaxIpiPayment"),
      indirectTaxPisCofinsPayment("indirectTaxPisCofinsPayment"),
      indirectTaxIcmsPayment("indirectTaxIcmsPayment"),
      indirectTaxIcmsDifalPayment("indirectTaxIcmsDifalPayment"),
      indirectTaxPayment("indirectTaxPayment"),
      creditTaxRecovery("creditTaxRecovery") {}

TIndirectTaxReport::~TIndirectTaxReport() = default;

void TIndirectTaxReport::createChildren() {}

void TIndirectTaxReport::reset() { AccountReportLines::resetLines(*this, ACCOUNT_ROWS); }

// The order is that of the rows, with creditTaxRecovery last. The pointers refer to members of
// this report and are valid only while it lives.
std::vector<TMathVectorProperty*> TIndirectTaxReport::getSeriesList() {
    std::vector<TMathVectorProperty*> series;
    for (const auto& row : ACCOUNT_ROWS) {
        series.push_back(&(this->*row.line));
    }
    return series;
}

void TIndirectTaxReport::calculate(double /*scenarioValue*/) {
    const TGenericCashflow& cashflow = AccountReportLines::getReportedCashflow(*this, SOURCE_FILE, NULL_CASHFLOW);
    // Asks for the indirect tax account by its exact type; getReportedCashflow has already thrown
    // if there is no cash flow to ask.
    const TIndirectTaxAccount& account = *cashflow.getChild<TIndirectTaxAccount>();
    const TFrameworkDocument& document = *getDocument<TFrameworkDocument>();
    // Overwrites the series from the account, which is only read.
    AccountReportLines::storeScaledLines(*this, account, ACCOUNT_ROWS, document);
}

}  // namespace Brazil
}  // namespace Kestrava
