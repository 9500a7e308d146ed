/*
 * Checks that the revenue, capex, opex and expense reports show the series of their accounts
 * weighted period by period and divided by the money unit. A typical test builds a TReportTree,
 * sets weights, discount factors and money units through setFrame, fills the account found under
 * the cash flow, attaches a report and calls calculate. Tables of member pointers let one template
 * check the four kinds of report alike. Separate tests cover the revenue totals, what a report
 * holds after a step has thrown, and reports with no cash flow above them. Expected numbers are
 * compared exactly, so inputs are chosen to scale without rounding.
 */
#include <gtest/gtest.h>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/DeterministicReport/CapexReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/ExpenseReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/OpexReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/RevenueReport.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Full text of the error, compared as a whole, so a change of wording in the library fails the
// locked case below.
const char* const LOCKED = "Cannot modify a locked property.";

// The series pairs of one report: report series, account series of the same name.
template <class TReport, class TAccount>
using TPairs = std::vector<std::pair<TMathVectorProperty TReport::*, TMathVectorProperty TAccount::*>>;

// Expands to the braces of one std::pair. The same member name is used for both classes, so a pair
// cannot join series of different names, and a name missing from either class does not compile.
#define PAIR(report, account, name) \
    { &report::name, &account::name }

// The position in the table sets the test value: oil gets 1e6 and the tenth entry,
// indirectRevenuePartnership, 1e7. The two totals are left out because they are compared with sums
// in a test of their own.
const TPairs<TRevenueReport, TRevenueAccount> REVENUE_PAIRS = {
    PAIR(TRevenueReport, TRevenueAccount, oilDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, gasDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, lngDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, lpgDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, c5plusDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, nglDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, otherDirectRevenue),
    PAIR(TRevenueReport, TRevenueAccount, indirectTaxableRevenue),
    PAIR(TRevenueReport, TRevenueAccount, indirectNonTaxableRevenue),
    PAIR(TRevenueReport, TRevenueAccount, indirectRevenuePartnership),
};
const TPairs<TCapexReport, TCapexAccount> CAPEX_PAIRS = {
    PAIR(TCapexReport, TCapexAccount, investmentSignatureBonus),
    PAIR(TCapexReport, TCapexAccount, investmentExplorationPhase),
    PAIR(TCapexReport, TCapexAccount, investmentProductionPhase),
    PAIR(TCapexReport, TCapexAccount, investmentAbandonmentPhase),
    PAIR(TCapexReport, TCapexAccount, residualValueExplorationPhase),
    PAIR(TCapexReport, TCapexAccount, residualValueProductionPhase),
};
const TPairs<TOpexReport, TOpexAccount> OPEX_PAIRS = {
    PAIR(TOpexReport, TOpexAccount, fixedOperationalCost),
    PAIR(TOpexReport, TOpexAccount, variableOperationalCost),
    PAIR(TOpexReport, TOpexAccount, importedGasVariableCost),
};
const TPairs<TExpenseReport, TExpenseAccount> EXPENSE_PAIRS = {
    PAIR(TExpenseReport, TExpenseAccount, researchDevelopmentIncentive),
    PAIR(TExpenseReport, TExpenseAccount, landSurfaceOwnerRoyalty),
    PAIR(TExpenseReport, TExpenseAccount, otherGovernmentObligation),
    PAIR(TExpenseReport, TExpenseAccount, totalLocalContentPenalty),
    PAIR(TExpenseReport, TExpenseAccount, otherTaxablePenalty),
    PAIR(TExpenseReport, TExpenseAccount, otherNonTaxablePenalty),
    PAIR(TExpenseReport, TExpenseAccount, totalContingentExpense),
    PAIR(TExpenseReport, TExpenseAccount, residualValueContingentExpense),
    PAIR(TExpenseReport, TExpenseAccount, indirectExpensePartnership),
};

// Account series i holds (i + 1) * 1e6 in each period; weights 0, 0.25, 1 and money in
// thousands: report series i = (i + 1) * 1e3 * (0, 0.25, 1). A report series that copied
// another account series, or another scaling, shows another multiple.
template <class TReport, class TAccount>
void expectEachSeriesFromItsAccountSeries(const TPairs<TReport, TAccount>& pairs, const char* tag) {
    TReportTree t;
    // The discount factors of 0.5 must not show in the results. The first series expects 250 in
    // the middle period; a report that also discounted would give 125.
    t.setFrame({0.0, 0.25, 1.0}, {0.5, 0.5, 0.5}, {1000.0, 1000.0, 1000.0});
    auto* account = t.cashflow->getChild<TAccount>();
    double multiple = 1.0;
    for (const auto& pair : pairs) {
        // Every series gets its own multiple, so that a mix-up between two series cannot cancel
        // out.
        setSeries(account->*pair.second, std::vector<double>(3, multiple * 1e6));
        multiple += 1.0;
    }
    auto* report = t.addReport<TReport>(tag);
    // The tag is compared by its characters, which ties the name used to attach the report to the
    // default tag of its type.
    EXPECT_STREQ(getDefaultTag<TReport>(), tag);
    report->reset();
    for (const auto& pair : pairs) {
        // After reset each series holds one zero per period, so the non-zero values checked later
        // can only come from calculate.
        EXPECT_EQ((report->*pair.first).getValue(), TMathVector(3));
    }
    report->calculate(0.0);
    multiple = 1.0;
    for (const auto& pair : pairs) {
        // Adds the series name to a failure message; without it, each pass of the loop would
        // report the same place.
        SCOPED_TRACE((account->*pair.second).getName());
        EXPECT_EQ((report->*pair.first).getName(), (account->*pair.second).getName());
        EXPECT_EQ((report->*pair.first).getValue(), (TMathVector{0.0, 250.0 * multiple, 1000.0 * multiple}));
        multiple += 1.0;
    }
}

}  // namespace

TEST(AccountReports, EachSeriesIsItsAccountSeriesWeightedAndInTheMoneyUnit) {
    expectEachSeriesFromItsAccountSeries(REVENUE_PAIRS, "revenueReport");
    expectEachSeriesFromItsAccountSeries(CAPEX_PAIRS, "capexReport");
    expectEachSeriesFromItsAccountSeries(OPEX_PAIRS, "opexReport");
    expectEachSeriesFromItsAccountSeries(EXPENSE_PAIRS, "expenseReport");
}

// The totals are formed from the unscaled account series, then scaled. Money unit 1 and
// weights 1, 0.5:
//   direct:   oil 1 + gas 2 + LNG 4 + LPG 8 + C5+ 16 + NGL 32 + other 64 = 127 -> 127, 63.5
//   indirect: taxable 10 + non-taxable 5 + partnership -20 = -5 (period 0), 3 + 0 + 1 = 4
//             (period 1) -> -5, 2
TEST(AccountReports, RevenueTotalsSumTheUnscaledSeries) {
    // Two periods here, so each vector given to setFrame and setSeries has two entries.
    TReportTree t(2);
    t.setFrame({1.0, 0.5}, {1.0, 1.0}, {1.0, 1.0});
    auto* account = t.cashflow->getChild<TRevenueAccount>();
    double value = 1.0;
    for (TMathVectorProperty* pSeries :
         {&account->oilDirectRevenue, &account->gasDirectRevenue, &account->lngDirectRevenue,
          &account->lpgDirectRevenue, &account->c5plusDirectRevenue, &account->nglDirectRevenue,
          &account->otherDirectRevenue}) {
        setSeries(*pSeries, {value, value});
        // Doubling gives each series its own power of two, so a total that lacks one series tells
        // which: 123 instead of 127 means LNG is missing.
        value *= 2.0;
    }
    setSeries(account->indirectTaxableRevenue, {10.0, 3.0});
    setSeries(account->indirectNonTaxableRevenue, {5.0, 0.0});
    setSeries(account->indirectRevenuePartnership, {-20.0, 1.0});
    auto* report = t.addReport<TRevenueReport>("revenueReport");
    report->calculate(0.0);
    EXPECT_EQ(report->totalDirectRevenue.getValue(), (TMathVector{127.0, 63.5}));
    EXPECT_EQ(report->totalIndirectRevenue.getValue(), (TMathVector{-5.0, 2.0}));
    // The partnership line is scaled on its own as well: 1 at weight 0.5 shows 0.5, while the
    // total beside it was summed from the unscaled 1.
    EXPECT_EQ(report->indirectRevenuePartnership.getValue(), (TMathVector{-20.0, 0.5}));
}

// A money unit of 1000: an account value of 2.5e6 is 2.5e3 at weight 1 and 625 at weight
// 0.25; a period of weight 0 shows 0. Residual values keep their sign.
TEST(AccountReports, MoneyUnitAndScopeWeight) {
    TReportTree t;
    t.setFrame({0.0, 0.25, 1.0}, {1.0, 1.0, 1.0}, {1000.0, 1000.0, 1000.0});
    auto* capex = t.cashflow->getChild<TCapexAccount>();
    // The 9e9 falls in the period of weight 0, where even a small leak of the value would be plain
    // to see.
    setSeries(capex->investmentSignatureBonus, {9e9, 2.5e6, 2.5e6});
    setSeries(capex->residualValueProductionPhase, {0.0, -4e6, 8e6});
    auto* report = t.addReport<TCapexReport>("capexReport");
    report->calculate(0.0);
    EXPECT_EQ(report->investmentSignatureBonus.getValue(), (TMathVector{0.0, 625.0, 2.5e3}));
    EXPECT_EQ(report->residualValueProductionPhase.getValue(), (TMathVector{0.0, -1e3, 8e3}));
}

// Failures leave what the element-wise steps would leave: weights of another length keep the
// unscaled copy in the failing series, a money unit of another length the weighted copy; a
// locked series fails before anything is written to it.
TEST(AccountReports, FailuresLeaveThePartlyScaledSeries) {
    TReportTree t;
    auto* opex = t.cashflow->getChild<TOpexAccount>();
    setSeries(opex->fixedOperationalCost, {4.0, 6.0, 8.0});
    auto* report = t.addReport<TOpexReport>("opexReport");
    // Fills the report with three zeros per series, the values that the last check on
    // variableOperationalCost relies on.
    report->reset();
    // Two weights against three periods: the copy 4, 6, 8 is already in the report when the
    // multiplication throws.
    t.setFrame({0.5, 0.5}, {1.0, 1.0, 1.0}, {2.0, 2.0, 2.0});
    EXPECT_EQ(runtimeErrorOf([&] { report->calculate(0.0); }), "size mismatch in operator *=");
    EXPECT_EQ(report->fixedOperationalCost.getValue(), (TMathVector{4.0, 6.0, 8.0}));
    // Now the weights fit and the money unit has one entry. The copy is taken afresh from the
    // account, so the result is 4, 6, 8 times 0.5, and the division by 2 never takes place.
    t.setFrame({0.5, 0.5, 0.5}, {1.0, 1.0, 1.0}, {2.0});
    EXPECT_EQ(runtimeErrorOf([&] { report->calculate(0.0); }), "size mismatch in operator /=");
    EXPECT_EQ(report->fixedOperationalCost.getValue(), (TMathVector{2.0, 3.0, 4.0}));
    EXPECT_EQ(report->variableOperationalCost.getValue(), TMathVector(3));

    // A short account series: the rows before it complete, its row the unscaled copy, the
    // totals after it their previous values.
    TReportTree u;
    u.setFrame({1.0, 1.0, 1.0}, {1.0, 1.0, 1.0}, {10.0, 10.0, 10.0});
    auto* revenue = u.cashflow->getChild<TRevenueAccount>();
    setSeries(revenue->oilDirectRevenue, {10.0, 20.0, 30.0});
    // One entry against three weights. Oil comes before gas and is finished, 10 / 10 = 1, while
    // gas keeps its bare copy of 5.
    revenue->gasDirectRevenue.setValue(TMathVector{5.0});
    auto* revenueReport = u.addReport<TRevenueReport>("revenueReport");
    revenueReport->reset();
    EXPECT_EQ(runtimeErrorOf([&] { revenueReport->calculate(0.0); }), "size mismatch in operator *=");
    EXPECT_EQ(revenueReport->oilDirectRevenue.getValue(), (TMathVector{1.0, 2.0, 3.0}));
    EXPECT_EQ(revenueReport->gasDirectRevenue.getValue(), TMathVector{5.0});
    EXPECT_EQ(revenueReport->totalDirectRevenue.getValue(), TMathVector(3));

    auto* expenseReport = u.addReport<TExpenseReport>("expenseReport");
    // Only this one line is locked, and the error must still come out of calculate for the whole
    // report.
    expenseReport->otherTaxablePenalty.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { expenseReport->calculate(0.0); }), LOCKED);
}

// A report whose container does not hang under a cash flow fails with the report's own error.
TEST(AccountReports, AReportOutsideACashflowFails) {
    TReportTree t;
    // Hung under the analysis instead of the cash flow, so the reports in it find no cash flow
    // among their ancestors.
    auto* loose = appendNew<TTestReportContainer>(t.analysis, &t.document, "deterministicAnalysisReport");
    auto* revenue = appendNew<TRevenueReport>(loose, &t.document, "revenueReport");
    auto* capex = appendNew<TCapexReport>(loose, &t.document, "capexReport");
    auto* opex = appendNew<TOpexReport>(loose, &t.document, "opexReport");
    auto* expense = appendNew<TExpenseReport>(loose, &t.document, "expenseReport");
    // Holds base pointers, so the loop reaches each calculate through TReportElement. The text
    // beside each is the last part of the source path in its error; the rest of the expected error
    // is the same for all four.
    const std::pair<TReportElement*, const char*> cases[] = {
        {revenue, "RevenueReport"}, {capex, "CapexReport"}, {opex, "OpexReport"}, {expense, "ExpenseReport"}};
    for (const auto& c : cases) {
        expectError(exceptionOf([&] { c.first->calculate(0.0); }), "pointer with null memory address",
                    std::string("SourceCode\\LibDeterministicAnalysis\\DeterministicReport\\") + c.second, 22,
                    "pGenericCashflow == nullptr");
    }
}
