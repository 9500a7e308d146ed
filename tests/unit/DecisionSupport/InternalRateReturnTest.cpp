#include <gtest/gtest.h>

#include <cmath>

#include "LibDecisionAnalysis/DecisionSupport/AnalyticProfitabilityIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const SOURCE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticProfitabilityIndicator";

// Yearly periods from 1 January of firstYear with the given cash position and evaluation
// date; weights and discount factors 1 in the document.
struct TRateTree : TReportTree {
    TRateTree(int years, int firstYear, std::uint32_t cashPosition, const TDate& evaluation)
        : TReportTree(years, firstYear) {
        setTimeFrame(years, 12, firstYear, evaluation);
        context->cashPositionEnumValue.assignInput(cashPosition);
    }
    double rateOf(const std::vector<double>& netCashflow) {
        setSeries(cashflow->netCashflow, netCashflow);
        return TAnalyticProfitabilityIndicator(cashflow).getInternalRateReturn();
    }
};

}  // namespace

// -1e6 at the evaluation date and +1.21e6 two years later. With mid-period cash instants
// and the evaluation date on the 2020 midpoint (2020-07-02), the 2022 midpoint lies
// 365.5 + 365 = 730.5 days later, exactly two years of 365.25 days: 1.21 = 1.1^2, so the
// root is 0.1. The search stops within 0.1 of a zero net present value; with flows of a
// million that places the rate within 1e-6 of the root.
TEST(InternalRateReturn, ConvergesOnTheRootOfATwoYearCashflow) {
    TRateTree t(3, 2020, 1, day(2020, 7, 2));
    const TMathVector days = t.context->getDaysFromEvaluationDate();
    ASSERT_EQ(days[2] - days[0], 730.5);
    const double rate = t.rateOf({-1e6, 0.0, 1.21e6});
    EXPECT_NEAR(rate, 0.1, 1e-6);
    const TAnalyticProfitabilityIndicator core(t.cashflow);
    EXPECT_LE(std::fabs(core.npvAtRate(core.getCashflow(), rate)), 0.1);
}

// Begin-of-period instants one calendar year (365 days) apart: -1e6 then +1.1e6 has the
// root 1.1^(365.25/365) - 1, a little above 10 %; -1e6 then +2.5e6 needs the upward
// bracketing (its net present value is positive at 20 %) and has the root
// 2.5^(365.25/365) - 1, near 150 %.
TEST(InternalRateReturn, RootsOfOneYearCashflows) {
    const struct {
        double inflow;
        double root;
    } cases[] = {{1.1e6, std::pow(1.1, 365.25 / 365.0) - 1.0}, {2.5e6, std::pow(2.5, 365.25 / 365.0) - 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inflow);
        TRateTree t(2, 2021, 0, day(2021, 1, 1));
        EXPECT_NEAR(t.rateOf({-1e6, c.inflow}), c.root, 1e-6);
    }
    // Flows of a hundred: the tolerance of 0.1 currency units still holds the rate near the root.
    TRateTree t(2, 2021, 0, day(2021, 1, 1));
    EXPECT_NEAR(t.rateOf({-100.0, 110.0}), std::pow(1.1, 365.25 / 365.0) - 1.0, 1e-3);
}

// One-signed cash flows have no rate of return.
TEST(InternalRateReturn, OneSignedCashflowsHaveNoRate) {
    const std::vector<double> cases[] = {{0.0, 0.0}, {10.0, 0.0}, {-10.0, -5.0}, {0.0, -1.0}};
    for (const std::vector<double>& netCashflow : cases) {
        TRateTree t(2, 2021, 0, day(2021, 1, 1));
        EXPECT_TRUE(std::isnan(t.rateOf(netCashflow)));
    }
}

// -1 followed by +1000 a year later has its root near 1000 (100 000 %): the bracketing
// stops at 3 with a positive value, Newton leaves the range and the rate is refused.
TEST(InternalRateReturn, ARootAboveThreeIsRefused) {
    TRateTree t(2, 2021, 0, day(2021, 1, 1));
    EXPECT_TRUE(std::isnan(t.rateOf({-1.0, 1000.0})));
}

// A net cash flow or a day count that is not a number makes every net present value not a
// number; the search must not return its starting rate of 20 % then.
TEST(InternalRateReturn, ANotANumberNetPresentValueIsNoRate) {
    TRateTree t(3, 2020, 1, day(2020, 7, 2));
    EXPECT_TRUE(std::isnan(t.rateOf({-1e6, NaN, 1.21e6})));

    TRateTree u(3, 2020, 1, day(2020, 7, 2));
    u.context->evaluationDate.setValue(TDate());  // no evaluation date: every day count is not a number
    EXPECT_TRUE(std::isnan(u.rateOf({-1e6, 0.0, 1.21e6})));
}

// Errors of the evaluations end the search with not-a-number: a cash flow of two periods
// against a time model of three fails in the first net present value. The weighting of the
// cash flow itself precedes the search and fails with its size error.
TEST(InternalRateReturn, EvaluationErrorsGiveNoRateButWeightingErrorsPropagate) {
    TRateTree t(3, 2020, 1, day(2020, 7, 2));
    t.document.setEvaluationWeights(TMathVector{1.0, 1.0});
    setSeries(t.cashflow->netCashflow, {-1e6, 1.21e6});
    const TAnalyticProfitabilityIndicator core(t.cashflow);
    EXPECT_EQ(runtimeErrorOf([&] { core.npvAtRate(core.getCashflow(), 0.1); }),
              "size mismatch in operator* between TMathVector and TMathVector.");
    EXPECT_TRUE(std::isnan(core.getInternalRateReturn()));

    t.document.setEvaluationWeights(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { core.getInternalRateReturn(); }), "size mismatch in operator *=");
}

// The net present value at a rate and its derivative, against the formulas. Instants at
// 0, 365.5 and 730.5 days (T = 0, 365.5/365.25, 2), cash flow -1000, 300, 900, r = 0.08:
//   NPV  = -1000 + 300 * 1.08^-T1 + 900 * 1.08^-2
//   NPV' = 300 * -T1 * 1.08^-(T1 + 1) + 900 * -2 * 1.08^-3
TEST(InternalRateReturn, NetPresentValueAndDerivativeAtARate) {
    TRateTree t(3, 2020, 1, day(2020, 7, 2));
    const TAnalyticProfitabilityIndicator core(t.cashflow);
    const TMathVector cashflow{-1000.0, 300.0, 900.0};
    const double t1 = 365.5 / 365.25;
    EXPECT_TRUE(
        near(-1000.0 + 300.0 * std::pow(1.08, -t1) + 900.0 * std::pow(1.08, -2.0), core.npvAtRate(cashflow, 0.08)));
    EXPECT_TRUE(near(300.0 * -t1 * std::pow(1.08, -(t1 + 1.0)) + 900.0 * -2.0 * std::pow(1.08, -3.0),
                     core.npvDerivativeAtRate(cashflow, 0.08)));
}

// The discounted sums carry no divisor. Weights 0.5, 1, discount factors 1, 0.8, money-unit
// factor 1000 (ignored):
//   net present value  -100 * 0.5 + 300 * 0.8 = 190
//   investment         (10 + 20 + 30 + 40) * 0.5 + (0 + 0 + 50 + 0) * 0.8 = 90 (no residual value)
//   expense            60 * 0.5 + 70 * 0.8 = 86
//   volume             2e6 * 0.5 + 3e6 * 0.8 = 3.4e6 barrels
//   cash flow          -100 * 0.5, 300 * 1
TEST(InternalRateReturn, DiscountedSumsAreWeightedAndDiscountedWithoutDivisor) {
    TReportTree t(2);
    t.setFrame({0.5, 1.0}, {1.0, 0.8}, {1000.0, 1000.0});
    setSeries(t.cashflow->netCashflow, {-100.0, 300.0});
    setSeries(t.cashflow->investmentSignatureBonus, {10.0, 0.0});
    setSeries(t.cashflow->investmentExplorationPhase, {20.0, 0.0});
    setSeries(t.cashflow->investmentProductionPhase, {30.0, 50.0});
    setSeries(t.cashflow->investmentAbandonmentPhase, {40.0, 0.0});
    setSeries(t.cashflow->residualValue, {1000.0, 1000.0});
    setSeries(t.cashflow->totalExpense, {60.0, 70.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {2e6, 3e6});
    const TAnalyticProfitabilityIndicator core(t.cashflow);
    EXPECT_TRUE(near(190.0, core.getNetPresentValue()));
    EXPECT_TRUE(near(90.0, core.getDiscountedInvestment()));
    EXPECT_TRUE(near(86.0, core.getDiscountedExpense()));
    EXPECT_TRUE(near(3.4e6, core.getDiscountedVolume()));
    EXPECT_EQ(core.getCashflow(), (TMathVector{-50.0, 300.0}));

    t.cashflow->investmentAbandonmentPhase.setValue(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { core.getDiscountedInvestment(); }), "size mismatch in operator +=");
    t.document.setDiscountFactors(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { core.getNetPresentValue(); }), "size mismatch in operator *=");
}

TEST(InternalRateReturn, ANullCashflowIsRefused) {
    expectError(exceptionOf([] { TAnalyticProfitabilityIndicator core(nullptr); }), "pointer with null memory address",
                SOURCE, 24, "m_pGenericCashflow == nullptr");
}
