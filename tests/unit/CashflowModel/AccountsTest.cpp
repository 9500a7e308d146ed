/*
 * Checks how the accounts of a cash flow treat their series when inputs are locked, cut, reset,
 * scaled, added to a parent and summed into totals. Each test builds its own AccountTree, so no
 * lock or changed value passes from one test to another. A series has an input, a value and a
 * lock: reset copies the input into the value, or writes zeros without an input, and leaves a
 * locked value alone. Most checks therefore depend on the order of calls, such as lock, cut,
 * reset, unlock, reset. Expected numbers are chosen so that a wrong series or a wrong order shows
 * in the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/Brazil/LocalContentPenalty.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ContingentExpenseItem.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "ModelTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// One factor per period of the five-period timeline of AccountTree. The length must follow the
// timeline, since factors of another length make multiplyBy raise a size error.
const std::vector<double> HALVES(5, 0.5);
// The text expected from a write to a locked series. The tests compare the whole message, so a
// change of its wording in the library must be repeated here.
const char* const LOCKED = "Cannot modify a locked property.";

// Five yearly periods 2020-2024; a project and a field under the portfolio.
struct AccountTree : TAnalysisTree {
    TGenericCashflow* project;
    TGenericCashflow* field;
    // The field is appended to the portfolio, beside the project and not above it. Locks and cuts
    // on one cash flow can so be tested without reaching the other, and a test that wants parent
    // and child passes the accounts to add by hand.
    AccountTree() {
        setYearlyTimeline(2020, 5);
        project = appendCashflow(portfolio, "projectCashflow", "X");
        field = appendCashflow(portfolio, "fieldCashflow", "F");
    }
};

// The length 5 is fixed here and must match the timeline set by AccountTree, as the sums and
// products in the accounts raise size errors on unequal lengths.
std::vector<double> repeat(double value) { return std::vector<double>(5, value); }

// Every own series of an account holds 2^i, i its position in the declared order.
void fillWithPowersOfTwo(TAccountElement& account) {
    // With distinct powers of two, each set of series has its own sum, so a total shows exactly
    // which positions went into it. The longest list used has 31 series, whose sum stays below
    // 2^31 and is exact in a double. The numbers are written as values without input, so a reset
    // after this call would replace them.
    const auto& series = account.getSeriesList();
    for (std::size_t i = 0; i < series.size(); ++i) {
        series[i]->setValue(TMathVector(5, std::ldexp(1.0, static_cast<int>(i))));
    }
}

}  // namespace

// The reserve-analysis protocol of a project's revenue account: lock, cut from period 3,
// reset, unlock, reset.
TEST(Accounts, ProjectRevenueAccountFreezesCutsAndRestoresItsLevelZeroInputs) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    // setSeries leaves both the input and the value filled. The difference matters below, because
    // a cut changes the value of some series and the input of others.
    setSeries(revenue->indirectTaxableRevenue, repeat(10.0));
    setSeries(revenue->indirectNonTaxableRevenue, repeat(20.0));
    // Rising numbers, unlike the constants above, show for each period whether the entry was kept,
    // cut or restored.
    setSeries(revenue->indirectRevenuePartnership, {1.0, 2.0, 3.0, 4.0, 5.0});
    auto* oil = appendNew<TOilRevenueItem>(revenue, &t.document, "oilRevenueItem");
    setSeries(oil->producedOilRate, repeat(100.0));
    revenue->reset();

    // The lock has to come before the cut and the next reset. Without it, the reset would copy the
    // inputs back over the cut values.
    t.project->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    EXPECT_TRUE(revenue->indirectTaxableRevenue.isLocked());
    EXPECT_TRUE(revenue->indirectNonTaxableRevenue.isLocked());
    EXPECT_FALSE(revenue->indirectRevenuePartnership.isLocked());
    EXPECT_TRUE(oil->producedOilRate.isLocked());  // the items are reached first

    // The index is the first period to be cleared: with 3, periods 0 to 2 keep their entries and
    // periods 3 and 4 become 0.
    t.project->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 3);
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), (std::vector<double>{10, 10, 10, 0, 0}));
    EXPECT_EQ(valuesOf(revenue->indirectNonTaxableRevenue), (std::vector<double>{20, 20, 20, 0, 0}));
    // The partnership series is cut on its input; its value follows at the next reset.
    EXPECT_EQ(revenue->indirectRevenuePartnership.getInput(), TMathVector({1, 2, 3, 0, 0}));
    // The value is still whole because the cut went to the input. Code that reads this series
    // between the cut and the reset sees the full numbers.
    EXPECT_EQ(valuesOf(revenue->indirectRevenuePartnership), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(valuesOf(oil->producedOilRate), (std::vector<double>{100, 100, 100, 0, 0}));

    revenue->reset();  // second pass: the locked cut values stay
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), (std::vector<double>{10, 10, 10, 0, 0}));
    // This series is not locked, so the reset copies its cut input {1, 2, 3, 0, 0} into the value.
    // It ends up cut like the locked ones, but by the opposite route.
    EXPECT_EQ(valuesOf(revenue->indirectRevenuePartnership), (std::vector<double>{1, 2, 3, 0, 0}));
    EXPECT_EQ(valuesOf(oil->producedOilRate), (std::vector<double>{100, 100, 100, 0, 0}));

    t.project->lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    EXPECT_FALSE(revenue->indirectTaxableRevenue.isLocked());
    // The unlock alone brings the whole input back, before any reset. The uncut input must
    // therefore survive from the cut to the unlock; if it were lost, the later reset would yield
    // {1, 2, 3, 0, 0} again.
    EXPECT_EQ(revenue->indirectRevenuePartnership.getInput(), TMathVector({1, 2, 3, 4, 5}));
    revenue->reset();
    // Unlocking only allows the value to change again; the reset is what turns {10, 10, 10, 0, 0}
    // back into 10 in all five periods.
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), repeat(10.0));
    EXPECT_EQ(valuesOf(revenue->indirectRevenuePartnership), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(valuesOf(oil->producedOilRate), repeat(100.0));
}

// otherTaxablePenalty of 10 in every period, cut from period 4: 10 in periods 0 to 3 and 0
// after in the second pass, 10 everywhere again after the unlock and the next reset.
TEST(Accounts, ProjectExpenseAndDirectTaxAccountsFreezeAndCutTheirInputs) {
    AccountTree t;
    auto* expense = t.project->getChild<TExpenseAccount>();
    auto* directTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    // 1, 10 and 100 differ, so penalties or obligations exchanged with one another would show up
    // in the checks below.
    setSeries(expense->otherGovernmentObligation, repeat(1.0));
    setSeries(expense->otherTaxablePenalty, repeat(10.0));
    setSeries(expense->otherNonTaxablePenalty, repeat(100.0));
    setSeries(expense->indirectExpensePartnership, {5.0, 4.0, 3.0, 2.0, 1.0});
    setSeries(directTax->deductionOtherIncomeTax, repeat(7.0));

    // The calls go to the project cash flow, which passes them on to its accounts. The test so
    // covers the forwarding as well as what the accounts do with the level.
    t.project->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    t.project->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 4);
    t.project->reset();
    EXPECT_EQ(valuesOf(expense->otherGovernmentObligation), (std::vector<double>{1, 1, 1, 1, 0}));
    EXPECT_EQ(valuesOf(expense->otherTaxablePenalty), (std::vector<double>{10, 10, 10, 10, 0}));
    EXPECT_EQ(valuesOf(expense->otherNonTaxablePenalty), (std::vector<double>{100, 100, 100, 100, 0}));
    // This is checked after the reset because the partnership series is cut on its input. With the
    // cut at 4, just the last entry, 1, is lost.
    EXPECT_EQ(valuesOf(expense->indirectExpensePartnership), (std::vector<double>{5, 4, 3, 2, 0}));
    EXPECT_EQ(valuesOf(directTax->deductionOtherIncomeTax), (std::vector<double>{7, 7, 7, 7, 0}));
    EXPECT_TRUE(directTax->deductionOtherIncomeTax.isLocked());
    // The direct tax account has a partnership series too, and level 0 does not lock it, just as
    // in the revenue account.
    EXPECT_FALSE(directTax->indirectRevenuePartnership.isLocked());

    t.project->lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    t.project->reset();
    EXPECT_EQ(valuesOf(expense->otherTaxablePenalty), repeat(10.0));
    // The final 1 is back, which needs both steps: the unlock to restore the input and the reset
    // to copy it into the value.
    EXPECT_EQ(valuesOf(expense->indirectExpensePartnership), (std::vector<double>{5, 4, 3, 2, 1}));
    EXPECT_EQ(valuesOf(directTax->deductionOtherIncomeTax), repeat(7.0));
}

// An account under a field (or any aggregate level) only forwards level-0 locks and
// cuts to its items; other levels change no account series anywhere.
TEST(Accounts, OnlyProjectAccountsActOnLevelZero) {
    AccountTree t;
    for (TGenericCashflow* cashflow : {t.field, t.project}) {
        auto* revenue = cashflow->getChild<TRevenueAccount>();
        auto* expense = cashflow->getChild<TExpenseAccount>();
        auto* directTax = cashflow->getChild<Brazil::TDirectTaxAccount>();
        // The list mixes series that a project would lock with partnership series that it would
        // cut on the input, so both ways of acting on level 0 are covered.
        for (TMathVectorProperty* series :
             {&revenue->indirectTaxableRevenue, &revenue->indirectRevenuePartnership, &expense->otherTaxablePenalty,
              &expense->indirectExpensePartnership, &directTax->deductionOtherIncomeTax}) {
            setSeries(*series, repeat(3.0));
        }
    }
    auto* fieldItem = appendNew<TFixedOpexItem>(t.field->getChild<TOpexAccount>(), &t.document, "fixedOpexItem");
    setSeries(fieldItem->expectedValue, repeat(1.0));

    // The field gets the level to which accounts can react, but it is not a project. The project
    // gets other levels, to which its accounts do not react. Neither pair of calls may therefore
    // change an account series.
    t.field->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    t.field->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 2);
    t.project->lockInputs(PRICE_LEVEL, true);
    t.project->clearInputsFrom(PRODUCTION_LEVEL, 2);
    for (TGenericCashflow* cashflow : {t.field, t.project}) {
        SCOPED_TRACE(cashflow->getName());
        auto* revenue = cashflow->getChild<TRevenueAccount>();
        auto* expense = cashflow->getChild<TExpenseAccount>();
        auto* directTax = cashflow->getChild<Brazil::TDirectTaxAccount>();
        for (TMathVectorProperty* series :
             {&revenue->indirectTaxableRevenue, &revenue->indirectRevenuePartnership, &expense->otherTaxablePenalty,
              &expense->indirectExpensePartnership, &directTax->deductionOtherIncomeTax}) {
            EXPECT_FALSE(series->isLocked()) << series->getName();
            EXPECT_EQ(valuesOf(*series), repeat(3.0)) << series->getName();
            // The input is compared as well as the value. A wrong cut of a partnership series
            // would change the input first and stay hidden in the value until the next reset.
            EXPECT_EQ(series->getInput(), TMathVector(repeat(3.0))) << series->getName();
        }
    }
    // The field's item was still reached.
    EXPECT_TRUE(fieldItem->expectedValue.isLocked());
    // The cut at 2 keeps periods 0 and 1, giving {1, 1, 0, 0, 0}. The field's account must go on
    // forwarding to its items even though it leaves its own series alone.
    EXPECT_EQ(valuesOf(fieldItem->expectedValue), (std::vector<double>{1, 1, 0, 0, 0}));
}

// Working-interest scaling in the second pass of a reserve analysis: the locked level-0
// series already hold the first pass's scaled and cut values, so scaling skips them
// instead of failing (or scaling them twice); every other series is scaled.
TEST(Accounts, ScalingSkipsTheFrozenLevelZeroSeries) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    auto* expense = t.project->getChild<TExpenseAccount>();
    auto* directTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    setSeries(revenue->indirectTaxableRevenue, repeat(10.0));
    setSeries(expense->otherTaxablePenalty, repeat(10.0));
    setSeries(directTax->deductionOtherIncomeTax, repeat(10.0));
    // Writes one computed series in each of the three accounts and one of the cash flow itself, as
    // values without input. A reset turns such series into zeros, so this has to run after each
    // reset and before the scaling that follows it.
    auto fillComputed = [&] {
        revenue->oilDirectRevenue.setValue(TMathVector(repeat(2.0)));
        expense->totalContingentExpense.setValue(TMathVector(repeat(2.0)));
        directTax->deductionPetroleumTax.setValue(TMathVector(repeat(2.0)));
        t.project->netCashflow.setValue(TMathVector(repeat(2.0)));
    };

    // First pass: reset, fill, scale by the working interest.
    t.project->reset();
    fillComputed();
    // Scaling changes values and not inputs: indirectTaxableRevenue goes from 10 to 10 * 0.5 = 5,
    // while its input stays 10. That gap is why the second pass depends on the locks.
    t.project->multiplyBy(TMathVector(HALVES));
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), repeat(5.0));

    // Freeze and cut from period 3, second pass.
    t.project->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    // The cut works on the values already scaled, so 5 in all periods becomes {5, 5, 5, 0, 0}.
    t.project->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 3);
    // The locked series pass through this reset unchanged. Unlocked, they would return to their
    // input of 10 and lose both the scaling and the cut.
    t.project->reset();
    fillComputed();
    EXPECT_NO_THROW(t.project->multiplyBy(TMathVector(HALVES)));
    // Scaled once and then cut: 10 * 0.5 = 5 in periods 0 to 2 and 0 after. A second scaling of
    // the locked series would give 2.5.
    const std::vector<double> frozen{5, 5, 5, 0, 0};
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), frozen);
    EXPECT_EQ(valuesOf(expense->otherTaxablePenalty), frozen);
    EXPECT_EQ(valuesOf(directTax->deductionOtherIncomeTax), frozen);
    // These series are not locked and were refilled with 2, so the same multiplyBy call halves
    // them to 1. Skipping the locked series must not end the scaling early.
    EXPECT_EQ(valuesOf(revenue->oilDirectRevenue), repeat(1.0));
    EXPECT_EQ(valuesOf(expense->totalContingentExpense), repeat(1.0));
    EXPECT_EQ(valuesOf(directTax->deductionPetroleumTax), repeat(1.0));
    EXPECT_EQ(valuesOf(t.project->netCashflow), repeat(1.0));

    // The cash flow's own series are never frozen; one that is locked still refuses.
    t.project->netCashflow.setLocked(true);
    // Skipping applies to the level-0 series of the accounts. A lock on netCashflow is an error
    // here, so a locked series outside that set is reported and not silently left unscaled.
    EXPECT_EQ(runtimeErrorOf([&] { t.project->multiplyBy(TMathVector(HALVES)); }), LOCKED);
}

// Scaling checks the partnership series after every series is scaled: a sum of exactly
// 0.0 passes (+5 and -5), anything else fails (a not-a-number sum included).
TEST(Accounts, ScalingRefusesAFilledPartnershipSeries) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    auto* expense = t.project->getChild<TExpenseAccount>();
    auto* directTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    // Gives the series the five entries of the timeline, so that the factors fit and the
    // partnership check is what decides the outcome.
    t.project->reset();

    // The check looks at the sum and not at the single entries. After scaling, the entries are 2.5
    // and -2.5, which still add up to exactly 0.
    revenue->indirectRevenuePartnership.setValue(TMathVector{5.0, -5.0, 0.0, 0.0, 0.0});
    EXPECT_NO_THROW(revenue->multiplyBy(TMathVector(HALVES)));
    // Here the scaled sum is 5 * 0.5 = 2.5. It is not 0, so the call must fail.
    revenue->indirectRevenuePartnership.setValue(TMathVector{5.0, 0.0, 0.0, 0.0, 0.0});
    revenue->otherDirectRevenue.setValue(TMathVector(repeat(4.0)));
    expectError(exceptionOf([&] { revenue->multiplyBy(TMathVector(HALVES)); }),
                "misuse of variable: indirectRevenuePartnership",
                "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\RevenueAccount\\RevenueAccount", 128,
                "indirectRevenuePartnership.sum() != 0");
    EXPECT_EQ(valuesOf(revenue->otherDirectRevenue), repeat(2.0));  // scaled before the check
    // The failure does not undo the scaling: the entry has gone from 5 to 2.5. A caller that
    // catches the error and calls again would scale the account a second time.
    EXPECT_EQ(valuesOf(revenue->indirectRevenuePartnership), (std::vector<double>{2.5, 0, 0, 0, 0}));

    // NaN stays NaN when multiplied by 0.5 and makes the sum NaN. Since NaN != 0 is true, the
    // condition refuses it; a test written as sum > 0 or sum < 0 would let it pass.
    expense->indirectExpensePartnership.setValue(
        TMathVector{std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0, 0.0, 0.0});
    // The message says "misuse of the variable" here and in the direct tax account, but "misuse of
    // variable" in the revenue account. The two wordings must be kept apart.
    expectError(exceptionOf([&] { expense->multiplyBy(TMathVector(HALVES)); }),
                "misuse of the variable: indirectExpensePartnership",
                "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\ExpenseAccount\\ExpenseAccount", 74,
                "indirectExpensePartnership.sum() != 0");

    const char* const directTaxSource =
        "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\DirectTaxAccount\\Brazil\\DirectTaxAccount";
    // The work vector is assigned directly and not through setValue, but multiplyBy has to scale
    // it along with the series.
    directTax->m_unitOfProductionBase = TMathVector(repeat(8.0));
    directTax->indirectRevenuePartnership.setValue(TMathVector{1.0, 0.0, 0.0, 0.0, 0.0});
    directTax->deductionIndirectExpensePartnership.setValue(TMathVector{1.0, 0.0, 0.0, 0.0, 0.0});
    // Both partnership series are filled, and the one of the expense deduction is reported. This
    // fixes the order of the two checks.
    expectError(exceptionOf([&] { directTax->multiplyBy(TMathVector(HALVES)); }),
                "misuse of the variable: deductionIndirectExpensePartnership", directTaxSource, 122,
                "deductionIndirectExpensePartnership.sum() != 0");
    // 8 * 0.5 = 4: the work vector, too, is scaled before the check fails. It is compared now
    // because the next multiplyBy call would halve it again.
    EXPECT_EQ(directTax->m_unitOfProductionBase, TMathVector(repeat(4.0)));
    // Clearing the first series lets the second check be reached. By then
    // indirectRevenuePartnership has been halved twice, from 1 to 0.25, and is still not 0.
    directTax->deductionIndirectExpensePartnership.setValue(TMathVector(repeat(0.0)));
    expectError(exceptionOf([&] { directTax->multiplyBy(TMathVector(HALVES)); }),
                "misuse of the variable: indirectRevenuePartnership", directTaxSource, 123,
                "indirectRevenuePartnership.sum() != 0");
}

// Two factors against series of five entries must fail with the same operator error in each of the
// six accounts, and not scale just the first two periods.
TEST(Accounts, ScalingByFactorsOfAnotherLengthIsASizeError) {
    AccountTree t;
    t.project->reset();
    // The list type is written out because the six pointers have different classes. The compiler
    // could not deduce a common element type from the braces alone.
    for (TAccountElement* account : std::initializer_list<TAccountElement*>{
             t.project->getChild<TRevenueAccount>(), t.project->getChild<TCapexAccount>(),
             t.project->getChild<TOpexAccount>(), t.project->getChild<TExpenseAccount>(),
             t.project->getChild<Brazil::TDirectTaxAccount>(), t.project->getChild<Brazil::TIndirectTaxAccount>()}) {
        EXPECT_EQ(runtimeErrorOf([&] { account->multiplyBy(TMathVector{0.5, 0.5}); }), "size mismatch in operator *=");
    }
}

// The standard accounts add series by series; the direct tax account copies its
// corporate series, so a parent shows those of the last child added.
TEST(Accounts, AddSumsSeriesAndCopiesTheCorporateResults) {
    AccountTree t;
    auto* second = t.appendCashflow(t.portfolio, "projectCashflow", "Y");
    // The resets come before the numbers are written. These series have no input, so a later reset
    // would replace them with zeros.
    t.portfolio->reset();
    // The field's account plays the parent. The projects are not below it in the tree, so the test
    // calls add itself and controls the order of the children.
    auto* parentTax = t.field->getChild<Brazil::TDirectTaxAccount>();
    t.field->reset();
    auto* firstTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    auto* secondTax = second->getChild<Brazil::TDirectTaxAccount>();
    firstTax->incrementalIncomeTax.setValue(TMathVector(repeat(3.0)));
    secondTax->incrementalIncomeTax.setValue(TMathVector(repeat(4.0)));
    // 30 and 70 tell copying from summing: a sum would be 100, while copying leaves the 70 of the
    // second child.
    firstTax->corporateIncomeTaxableProfit.setValue(TMathVector(repeat(30.0)));
    secondTax->corporateIncomeTaxableProfit.setValue(TMathVector(repeat(70.0)));
    firstTax->deductionPetroleumTax.setValue(TMathVector(repeat(1.0)));
    secondTax->deductionPetroleumTax.setValue(TMathVector(repeat(2.0)));
    parentTax->add(*firstTax);
    parentTax->add(*secondTax);
    EXPECT_EQ(valuesOf(parentTax->incrementalIncomeTax), repeat(7.0));
    EXPECT_EQ(valuesOf(parentTax->deductionPetroleumTax), repeat(3.0));
    // The result depends on the order of the add calls: with the two swapped it would be 30. The
    // summed series above do not depend on it.
    EXPECT_EQ(valuesOf(parentTax->corporateIncomeTaxableProfit), repeat(70.0));

    auto* parentRevenue = t.field->getChild<TRevenueAccount>();
    auto* childRevenue = t.project->getChild<TRevenueAccount>();
    childRevenue->gasDirectRevenue.setValue(TMathVector(repeat(5.0)));
    parentRevenue->add(*childRevenue);
    // Adding the same child again counts it again, 0 + 5 + 5 = 10. add neither clears the parent
    // nor remembers its children, so a parent must be reset before a new round of sums.
    parentRevenue->add(*childRevenue);
    EXPECT_EQ(valuesOf(parentRevenue->gasDirectRevenue), repeat(10.0));

    parentRevenue->oilDirectRevenue.setLocked(true);
    // add does not skip a locked series of the parent; the call fails.
    EXPECT_EQ(runtimeErrorOf([&] { parentRevenue->add(*childRevenue); }), LOCKED);
    parentTax->corporateOperationalProfit.setLocked(true);
    // The copied corporate series respect the lock just as the summed ones do.
    EXPECT_EQ(runtimeErrorOf([&] { parentTax->add(*firstTax); }), LOCKED);
    childRevenue->lngDirectRevenue.setValue(TMathVector{1.0});
    // The lock has to go first, or the call could end with the lock's error and not reach the size
    // error that this step is about.
    parentRevenue->oilDirectRevenue.setLocked(false);
    EXPECT_EQ(runtimeErrorOf([&] { parentRevenue->add(*childRevenue); }), "size mismatch in operator +=");
}

// Series i holds 2^i:
//   direct tax total deduction  = series 3 to 20 = 2^21 - 2^3
//   expense total               = series 0 to 8 except 7 (residualValueContingentExpense) = 511 - 128
//   revenue direct revenue      = series 13 to 19 = 2^20 - 2^13
//   volumetric produced BOE     = series 7 and 8 = 128 + 256
TEST(Accounts, TotalsSumTheirSeriesOnly) {
    AccountTree t;
    auto* directTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    auto* expense = t.project->getChild<TExpenseAccount>();
    auto* revenue = t.project->getChild<TRevenueAccount>();
    fillWithPowersOfTwo(*directTax);
    fillWithPowersOfTwo(*expense);
    fillWithPowersOfTwo(*revenue);
    // Series 3 to 20 give 8 + 16 + ... + 1048576 = 2097144. Leaving out series 3 or taking in
    // series 21 would change the result.
    EXPECT_EQ(directTax->getTotalDeduction(), TMathVector(repeat(2097152.0 - 8.0)));
    // The nine series add up to 511, and leaving out the 128 of series 7 gives 383.
    EXPECT_EQ(expense->getTotalExpense(), TMathVector(repeat(511.0 - 128.0)));
    // Series 13 to 19 give 8192 + ... + 524288 = 1040384. Unlike the item totals tested further
    // down, this sums the account's own series.
    EXPECT_EQ(revenue->getDirectRevenue(), TMathVector(repeat(1048576.0 - 8192.0)));
    EXPECT_EQ(revenue->getVolumetricProducedTotalVolumeBoe(), TMathVector(repeat(384.0)));
    // The series sit where the totals expect them.
    EXPECT_EQ(directTax->getSeriesList()[18]->getName(), "deductionPetroleumTax");
    // Position 20 is the last one in the total deduction. A series inserted before it in the
    // declared order would shift the powers of two and break the sums above, and this check then
    // points to the cause.
    EXPECT_EQ(directTax->getSeriesList()[20]->getName(), "deductionIndirectExpensePartnership");
    EXPECT_EQ(expense->getSeriesList()[7]->getName(), "residualValueContingentExpense");
}

// With two oil items of rates 100 and 300 at prices 60 and 80 the account average is
// (6000 + 24000) / 400 = 75; a period without production takes the previous average,
// leading ones the first later average; a lone item's price is taken as it is.
TEST(Accounts, RevenueAccountAverageOilPrice) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    // An account without oil items gives zeros in the length of the timeline, not an empty vector.
    EXPECT_EQ(revenue->getAverageOilPrice(), TMathVector(repeat(0.0)));

    auto* first = appendNew<TOilRevenueItem>(revenue, &t.document, "oilRevenueItem");
    t.project->reset();
    setSeries(first->oilMarketPrice, repeat(80.0));
    // Volume is zero in all periods, so a weighted average would divide 0 by 0. The price of the
    // lone item is returned without weighting, which gives 80.
    EXPECT_EQ(revenue->getAverageOilPrice(), TMathVector(repeat(80.0)));  // no production at all

    setSeries(first->oilMarketPrice, repeat(60.0));
    // Together with the second item's rates this leaves periods 0 and 2 without production, and
    // period 4 with the first item alone. One leading gap, one inner gap and one unshared period
    // are so covered.
    setSeries(first->producedOilRate, {0, 100, 0, 100, 100});
    auto* second = appendNew<TOilRevenueItem>(revenue, &t.document, "oilRevenueItem");
    // The second item was added after the project's reset. Its own reset gives the series not set
    // below zeros of the timeline's length, so that they fit into the sums.
    second->reset();
    setSeries(second->oilMarketPrice, repeat(80.0));
    setSeries(second->producedOilRate, {0, 300, 0, 300, 0});
    // Period 1 gives (60 * 100 + 80 * 300) / 400 = 75. Period 0 has no earlier average and takes
    // this later one, period 2 repeats it, period 3 is computed again, and period 4 is 60 because
    // just the first item produces.
    EXPECT_EQ(revenue->getAverageOilPrice(), TMathVector({75, 75, 75, 75, 60}));

    // Operating loss above production weighs negatively: (60 * 300 - 90 * 100) / 200 = 45.
    setSeries(first->producedOilRate, repeat(300.0));
    setSeries(second->producedOilRate, repeat(0.0));
    setSeries(second->operatingLossOilRate, repeat(100.0));
    setSeries(second->oilMarketPrice, repeat(90.0));
    // The second item's rate is 0 - 100 = -100, so the sums are 18000 - 9000 = 9000 and 300 - 100
    // = 200. The average of 45 lies outside the range of the two prices, 60 to 90; negative
    // weights are not clipped to zero.
    EXPECT_EQ(revenue->getAverageOilPrice(), TMathVector(repeat(45.0)));
}

// The average oil price and the price-volume gatherers raise the size errors of the operators
// that form each item's rate (first + ... - ...) and then add price * rate and rate into the
// sums, the first failing operator winning; the lone item's price, which is not weighted, is
// still checked as if it were. Timeline of 5 periods; the listed series hold 4 entries.
TEST(Accounts, AveragePricesAndGatherersCheckEveryOperatorsSizes) {
    // Each message names the operator that failed. Because these texts differ, the expected error
    // also shows at which step of the calculation the lengths first disagreed.
    const char* const PLUS = "size mismatch in operator +=";
    const char* const MINUS = "size mismatch in operator -=";
    const char* const TIMES = "size mismatch in operator* between TMathVector and TMathVector.";
    using O = TOilRevenueItem;
    struct OilCase {
        // Pointers to members let the table name series before an item exists. They are applied to
        // the new item of each case further down.
        std::vector<TMathVectorProperty O::*> shortSeries;
        const char* error;
    };
    // Condensate is added to the rate, the operating loss is subtracted, and the price is
    // multiplied last. With condensate and price both short, the += fails first. With all four
    // short, the rate and the product agree at 4 entries, and the failure comes when they are
    // added to the sums of 5.
    const OilCase oilCases[] = {
        {{&O::condensateGasRate}, PLUS},
        {{&O::operatingLossOilRate}, MINUS},
        {{&O::oilMarketPrice}, TIMES},
        {{&O::condensateGasRate, &O::oilMarketPrice}, PLUS},
        {{&O::condensateGasRate, &O::operatingLossOilRate}, PLUS},
        {{&O::operatingLossOilRate, &O::oilMarketPrice}, MINUS},
        // A rate of 4 entries against sums of 5.
        {{&O::producedOilRate, &O::condensateGasRate, &O::operatingLossOilRate, &O::oilMarketPrice}, PLUS},
    };
    // One item takes the path where its price is returned unweighted, two items the weighted one.
    // Both must report the same error.
    for (std::size_t nItems : {1, 2}) {
        for (const OilCase& c : oilCases) {
            SCOPED_TRACE(std::to_string(nItems) + " oil items, " + c.error);
            // A new tree for each case, since the shortened series would otherwise carry over into
            // the next one.
            AccountTree t;
            auto* revenue = t.project->getChild<TRevenueAccount>();
            std::vector<O*> items;
            for (std::size_t k = 0; k < nItems; ++k) {
                items.push_back(appendNew<O>(revenue, &t.document, "oilRevenueItem"));
            }
            // Runs after the items are appended, so that their series start with five entries. A
            // later reset would undo the shortening done below.
            t.project->reset();
            // The last item is the one shortened. With two items the first is whole, so the error
            // must also be found after an item that passes.
            for (TMathVectorProperty O::*series : c.shortSeries) {
                (items.back()->*series).setValue(TMathVector(4, 1.0));
            }
            EXPECT_EQ(runtimeErrorOf([&] { revenue->getAverageOilPrice(); }), c.error);
            TMathVector priceVolume(5, 0.0);
            TMathVector volume(5, 0.0);
            // The gatherer adds into vectors owned by the caller, here zeros of the right length.
            // It must raise the same error as the average built from the same rates.
            EXPECT_EQ(runtimeErrorOf([&] { revenue->gatherOilPriceVolume(priceVolume, volume); }), c.error);
        }
    }

    using G = TGasRevenueItem;
    struct GasCase {
        std::vector<TMathVectorProperty G::*> shortSeries;
        const char* error;
    };
    // Imported gas is added, while injected, consumed, lost, burned and transformed gas are
    // subtracted, so a short series gives += or -= accordingly. With transformed gas and price
    // both short, the -= wins because the rate is complete before it is multiplied. In the last
    // case all entries have length 4 and the sums of 5 raise the +=.
    const GasCase gasCases[] = {
        {{&G::importedGasRate}, PLUS},
        {{&G::injectedGasRate}, MINUS},
        {{&G::importedGasRate, &G::injectedGasRate}, PLUS},
        {{&G::consumedGasRate}, MINUS},
        {{&G::operatingLossGasRate}, MINUS},
        {{&G::BurnedGasRate}, MINUS},
        {{&G::transformedGasRate}, MINUS},
        {{&G::transformedGasRate, &G::gasMarketPrice}, MINUS},
        {{&G::gasMarketPrice}, TIMES},
        {{&G::liftGasRate}, "no error"},  // lift gas is not part of the rate
        {{&G::producedGasRate, &G::importedGasRate, &G::injectedGasRate, &G::consumedGasRate, &G::operatingLossGasRate,
          &G::BurnedGasRate, &G::transformedGasRate, &G::gasMarketPrice},
         PLUS},
    };
    for (const GasCase& c : gasCases) {
        SCOPED_TRACE(c.error);
        AccountTree t;
        auto* revenue = t.project->getChild<TRevenueAccount>();
        auto* gas = appendNew<G>(revenue, &t.document, "gasRevenueItem");
        t.project->reset();
        for (TMathVectorProperty G::*series : c.shortSeries) {
            (gas->*series).setValue(TMathVector(4, 1.0));
        }
        TMathVector priceVolume(5, 0.0);
        TMathVector volume(5, 0.0);
        EXPECT_EQ(runtimeErrorOf([&] { revenue->gatherGasPriceVolume(priceVolume, volume); }), c.error);
    }
}

// Distinct amounts, mostly powers of two, show which item series count in each account's total.
// These totals measure activity: a series can add to them although it is subtracted, or left out,
// when prices are weighted.
TEST(Accounts, ItemTotalsOfTheAccounts) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    auto* capex = t.project->getChild<TCapexAccount>();
    auto* opex = t.project->getChild<TOpexAccount>();
    auto* expense = t.project->getChild<TExpenseAccount>();
    t.project->reset();
    // No items: zero series of the timeline.
    EXPECT_EQ(revenue->getItemsTotal(), TMathVector(repeat(0.0)));
    // The empty totals must already have the length of the timeline, because they take part in
    // sums with other series of that length.
    EXPECT_EQ(capex->getItemsInvestment(), TMathVector(repeat(0.0)));
    EXPECT_EQ(opex->getItemsTotal(), TMathVector(repeat(0.0)));
    EXPECT_EQ(expense->getOtherExpense(), TMathVector(repeat(0.0)));

    auto* oil = appendNew<TOilRevenueItem>(revenue, &t.document, "oilRevenueItem");
    auto* gas = appendNew<TGasRevenueItem>(revenue, &t.document, "gasRevenueItem");
    auto* lpg = appendNew<TLpgRevenueItem>(revenue, &t.document, "lpgRevenueItem");
    auto* intangible = appendNew<TIntangibleCapexItem>(capex, &t.document, "intangibleCapexItem");
    auto* tangible = appendNew<TTangibleCapexItem>(capex, &t.document, "tangibleCapexItem");
    auto* abandonment = appendNew<TAbandonmentCapexItem>(capex, &t.document, "abandonmentCapexItem");
    auto* fixed = appendNew<TFixedOpexItem>(opex, &t.document, "fixedOpexItem");
    auto* variable = appendNew<TVariableOpexItem>(opex, &t.document, "variableOpexItem");
    auto* contingent = appendNew<TContingentExpenseItem>(expense, &t.document, "contingentExpenseItem");
    auto* penalty = appendNew<Brazil::TLocalContentPenalty>(expense, &t.document, "localContentPenalty");
    // The new items get five zeros in the series that are not set below. Without them the sums
    // would depend on the length a new item starts with.
    t.project->reset();

    // Revenue: oil 1 + 2 + 4 (produced, condensate, loss), gas 8 (lift), LPG 16.
    setSeries(oil->producedOilRate, repeat(1.0));
    setSeries(oil->condensateGasRate, repeat(2.0));
    setSeries(oil->operatingLossOilRate, repeat(4.0));
    // Lift gas counts as activity here, although the price-volume gatherer leaves it out of the
    // rate.
    setSeries(gas->liftGasRate, repeat(8.0));
    setSeries(lpg->lpgFractionRate, repeat(16.0));
    // 1 + 2 + 4 + 8 + 16 = 31. The operating loss of 4 is added, whereas the average price
    // subtracts it from the rate; with a subtraction the total would be 23.
    EXPECT_EQ(revenue->getItemsTotal(), TMathVector(repeat(31.0)));

    // Capex: a tangible item with nothing but a residual value still shows activity.
    setSeries(tangible->residualValue, {0, 0, 0, 0, 32});
    EXPECT_EQ(capex->getItemsInvestment(), TMathVector({0, 0, 0, 0, 32}));
    setSeries(intangible->expectedValue, repeat(1.0));
    setSeries(intangible->opportunityCost, repeat(2.0));
    setSeries(tangible->depreciation, repeat(4.0));
    setSeries(abandonment->expectedValue, repeat(8.0));
    // 1 + 2 from the intangible item, 4 of depreciation and 8 of abandonment make 15. The last
    // period also has the residual value: 15 + 32 = 47.
    EXPECT_EQ(capex->getItemsInvestment(), TMathVector({15, 15, 15, 15, 47}));
    setSeries(intangible->creditTaxRecovery, repeat(1.0));
    setSeries(tangible->creditTaxRecovery, repeat(2.0));
    setSeries(abandonment->creditTaxRecovery, repeat(4.0));
    // The credits have a total of their own, 1 + 2 + 4 = 7, one from each kind of capex item.
    EXPECT_EQ(capex->getItemsCreditTaxRecovery(), TMathVector(repeat(7.0)));

    // Opex: fixed expectedValue 1 + opportunity cost 2, variable 4 (its credit does not count).
    setSeries(fixed->expectedValue, repeat(1.0));
    setSeries(fixed->opportunityCost, repeat(2.0));
    setSeries(variable->expectedValue, repeat(4.0));
    // 100 is far above the other amounts, so a credit counted by mistake would give 107 where 7 is
    // expected.
    setSeries(variable->creditTaxRecovery, repeat(100.0));
    EXPECT_EQ(opex->getItemsTotal(), TMathVector(repeat(7.0)));

    // Other expense: inputs 1 + 2 + 4, penalty 8, contingent 16 + 32 + 64 + 128 (its
    // residual value and depreciation count as activity).
    setSeries(expense->otherGovernmentObligation, repeat(1.0));
    setSeries(expense->otherTaxablePenalty, repeat(2.0));
    setSeries(expense->otherNonTaxablePenalty, repeat(4.0));
    setSeries(penalty->wellsConstruction, repeat(8.0));
    setSeries(contingent->expectedValue, repeat(16.0));
    setSeries(contingent->opportunityCost, repeat(32.0));
    setSeries(contingent->residualValue, repeat(64.0));
    setSeries(contingent->depreciation, repeat(128.0));
    setSeries(contingent->creditTaxRecovery, repeat(1000.0));
    // 1 + 2 + 4 + 8 + 16 + 32 + 64 + 128 = 255. The contingent item's credit of 1000 is left out;
    // counted, it would give 1255.
    EXPECT_EQ(expense->getOtherExpense(), TMathVector(repeat(255.0)));

    // Item series of another length than the timeline are size errors.
    abandonment->expectedValue.setValue(TMathVector{1.0});
    // The sum refuses a single entry. It neither spreads it over the periods nor treats the
    // missing ones as zero.
    EXPECT_EQ(runtimeErrorOf([&] { capex->getItemsInvestment(); }), "size mismatch in operator +=");
}

// The items of one kind are summed first and their sum then added to the total: with a total
// of 2^53, two items of 1 give 2^53 + (1 + 1) = 2^53 + 2, where adding them one by one would
// round each 2^53 + 1 back to 2^53. With no item of a kind its zeros are still added, so a
// total of -0.0 becomes +0.0.
TEST(Accounts, ItemTotalsAddEachKindsSumToTheTotal) {
    AccountTree t;
    auto* capex = t.project->getChild<TCapexAccount>();
    auto* expense = t.project->getChild<TExpenseAccount>();
    auto* intangible = appendNew<TIntangibleCapexItem>(capex, &t.document, "intangibleCapexItem");
    auto* first = appendNew<TTangibleCapexItem>(capex, &t.document, "tangibleCapexItem");
    auto* second = appendNew<TTangibleCapexItem>(capex, &t.document, "tangibleCapexItem");
    t.project->reset();
    // From 2^53 on, neighbouring doubles are 2 apart. 2^53 + 1 lies halfway between two of them
    // and rounds back to 2^53, which makes the order of the additions visible.
    const double big = std::ldexp(1.0, 53);
    setSeries(intangible->expectedValue, repeat(big));
    setSeries(first->expectedValue, repeat(1.0));
    setSeries(second->expectedValue, repeat(1.0));
    // The big number sits in the intangible item and the two ones in tangible items, so the ones
    // are added to each other first. Merging the loops over the kinds into one running sum would
    // lose the 2.
    EXPECT_EQ(capex->getItemsInvestment(), TMathVector(repeat(big + 2.0)));

    // Other expense without penalty or contingent items: -0.0 + 0.0 + ... = +0.0.
    setSeries(expense->otherGovernmentObligation, repeat(-0.0));
    setSeries(expense->otherTaxablePenalty, repeat(-0.0));
    setSeries(expense->otherNonTaxablePenalty, repeat(-0.0));
    // -0.0 + -0.0 stays -0.0, while -0.0 + 0.0 is +0.0. The sign so tells whether the zeros of the
    // two absent item kinds were added or skipped.
    const TMathVector other = expense->getOtherExpense();
    // An empty result would let the loop below pass without checking anything, so the test stops
    // here if the length is wrong.
    ASSERT_EQ(other.size(), 5u);
    for (double entry : other) {
        EXPECT_EQ(entry, 0.0);
        // The comparison above treats -0.0 and 0.0 as equal; the sign bit is what tells them
        // apart.
        EXPECT_FALSE(std::signbit(entry));
    }
}

// Reset: the items first, then each own series (locked kept, input copied, else zeros
// of the timeline); the direct tax account's work vector becomes zeros.
TEST(Accounts, ResetRebuildsSeriesFromInputsAndClearsTheWorkVector) {
    AccountTree t;
    auto* revenue = t.project->getChild<TRevenueAccount>();
    auto* directTax = t.project->getChild<Brazil::TDirectTaxAccount>();
    auto* item = appendNew<TLngRevenueItem>(revenue, &t.document, "lngRevenueItem");
    setSeries(item->lngFractionRate, repeat(3.0));
    // The value now differs from its input in content and in length. A reset must replace the
    // whole vector, not write into the entries it finds.
    item->lngFractionRate.setValue(TMathVector{9.0});
    setSeries(revenue->indirectTaxableRevenue, repeat(1.0));
    revenue->indirectTaxableRevenue.setValue(TMathVector{9.0});
    revenue->oilGrossRevenue.setValue(TMathVector{9.0});
    revenue->gasGrossRevenue.setValue(TMathVector{9.0});
    // The lock comes after the value is set, since a locked series refuses the write.
    revenue->gasGrossRevenue.setLocked(true);
    directTax->m_unitOfProductionBase = TMathVector{9.0};
    // The account's reset also has to reach its item. The LNG item is not reset anywhere else in
    // this test.
    revenue->reset();
    directTax->reset();
    EXPECT_EQ(valuesOf(item->lngFractionRate), repeat(3.0));
    EXPECT_EQ(valuesOf(revenue->indirectTaxableRevenue), repeat(1.0));
    EXPECT_EQ(valuesOf(revenue->oilGrossRevenue), repeat(0.0));
    // The single 9 stays as it is: reset does not bring a locked series to the length of the
    // timeline.
    EXPECT_EQ(valuesOf(revenue->gasGrossRevenue), std::vector<double>{9.0});
    // The work vector has no input to return to. It becomes five zeros, so amounts from an earlier
    // pass cannot remain in it.
    EXPECT_EQ(directTax->m_unitOfProductionBase, TMathVector(repeat(0.0)));
}

// Pins the length of each account's list and its first and last name. The order matters to tests
// that address series by position, such as the sums of powers of two above.
TEST(Accounts, SeriesListsFollowTheDeclaredOrder) {
    AccountTree t;
    struct Case {
        TAccountElement* account;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {t.project->getChild<TRevenueAccount>(), 23, "marketedOilVolumeBbl", "indirectRevenuePartnership"},
        {t.project->getChild<TCapexAccount>(), 6, "investmentSignatureBonus", "residualValueProductionPhase"},
        {t.project->getChild<TOpexAccount>(), 3, "fixedOperationalCost", "importedGasVariableCost"},
        {t.project->getChild<TExpenseAccount>(), 9, "researchDevelopmentIncentive", "indirectExpensePartnership"},
        {t.project->getChild<Brazil::TDirectTaxAccount>(), 31, "directRevenue", "incrementalSocialContributionTax"},
        {t.project->getChild<Brazil::TIndirectTaxAccount>(), 6, "indirectTaxIpiPayment", "creditTaxRecovery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Stops the test if the count is wrong, because front() and back() on an empty list would
        // be undefined behaviour.
        ASSERT_EQ(c.account->getSeriesList().size(), c.count);
        EXPECT_EQ(c.account->getSeriesList().front()->getName(), c.first);
        EXPECT_EQ(c.account->getSeriesList().back()->getName(), c.last);
        // Compares pointers: the search by name must return the very series in the list, not
        // another one with the same name.
        EXPECT_EQ(c.account->findSeries(c.last), c.account->getSeriesList().back());
    }
    // netCashflow is a series of the cash flow itself. The search stays within the account and
    // gives null for a name it does not hold, so callers must test the result.
    EXPECT_EQ(t.project->getChild<TCapexAccount>()->findSeries("netCashflow"), nullptr);
}
