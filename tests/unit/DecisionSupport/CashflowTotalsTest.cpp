/*
 * Tests two cores that reduce the per-period series of one cash flow to single totals: the nominal
 * core weights, divides and sums, and the discounted core also applies the discount factors. A
 * typical test fills the series and the frame of a TReportTree, wraps its cash flow in TCores and
 * compares the totals with numbers worked out by hand. The cores read series, weights and discount
 * factors when a total is asked for, so these may change after the cores exist. The money divisor
 * is handed over while TCores is built, so the frame is set before that.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowIndicator.h"
#include "LibDecisionAnalysis/DecisionSupport/AnalyticNominalCashflowIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Expected source names for the null-pointer errors; they carry no file extension, and the doubled
// backslashes stand for single ones in the compared text.
const char* const NOMINAL_SOURCE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticNominalCashflowIndicator";
const char* const DISCOUNTED_SOURCE =
    "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowIndicator";

// Both cores prepared as every user prepares them: volumes in millions, money divided by
// the document's money-unit factors.
struct TCores {
    // Both cores get the same cash flow and the same divisors, so a difference between their
    // results comes from discounting alone. The volume divisor is one number for all periods,
    // while the money divisor is a vector with one factor per period.
    explicit TCores(TReportTree& t) : nominal(t.cashflow), discounted(t.cashflow) {
        nominal.setVolumeDivisor(1e6);
        nominal.setMonetaryUnitDivisor(t.document.getMonetaryUnitFactor());
        discounted.setVolumeDivisor(1e6);
        discounted.setMonetaryUnitDivisor(t.document.getMonetaryUnitFactor());
    }
    TAnalyticNominalCashflowIndicator nominal;
    TAnalyticDiscountedCashflowIndicator discounted;
};

// Ties one series of the cash flow to the getter that totals it in each core. Pointers to members
// let one loop visit all the lines on any tree; the flag picks the volume or the money
// expectation.
struct TLineRow {
    TMathVectorProperty TGenericCashflow::*series;
    double (TAnalyticNominalCashflowIndicator::*nominal)() const;
    double (TAnalyticDiscountedCashflowIndicator::*discounted)() const;
    bool volume;
};

// Takes two getter names because the cores name one line differently: the net cash flow total is
// getNetCashflow in the nominal core and getNetPresentValue in the discounted one.
#define LINE_ROW(name, getter, discountedGetter, volume)                     \
    {                                                                        \
        &TGenericCashflow::name, &TAnalyticNominalCashflowIndicator::getter, \
            &TAnalyticDiscountedCashflowIndicator::discountedGetter, volume  \
    }

// The position of a row decides the test value of its series. The ninth row, directRevenue, gets
// 9e6 per period, so its nominal total is 9 * 1500 = 13500 and its discounted total 9 * 1260 =
// 11340. Both loops of the test walk this table, so a new row may go anywhere as long as its
// volume flag is right.
const TLineRow LINE_ROWS[] = {
    LINE_ROW(marketedOilVolumeBbl, getMarketedOilVolumeBbl, getMarketedOilVolumeBbl, true),
    LINE_ROW(marketedGasVolumeM3, getMarketedGasVolumeM3, getMarketedGasVolumeM3, true),
    LINE_ROW(volumetricMarketedTotalVolumeBoe, getVolumetricMarketedTotalVolumeBoe, getVolumetricMarketedTotalVolumeBoe,
             true),
    LINE_ROW(economicMarketedTotalVolumeBoe, getEconomicMarketedTotalVolumeBoe, getEconomicMarketedTotalVolumeBoe,
             true),
    LINE_ROW(producedOilVolumeBbl, getProducedOilVolumeBbl, getProducedOilVolumeBbl, true),
    LINE_ROW(producedGasVolumeM3, getProducedGasVolumeM3, getProducedGasVolumeM3, true),
    LINE_ROW(volumetricProducedTotalVolumeBoe, getVolumetricProducedTotalVolumeBoe, getVolumetricProducedTotalVolumeBoe,
             true),
    LINE_ROW(energeticProducedTotalVolumeBoe, getEnergeticProducedTotalVolumeBoe, getEnergeticProducedTotalVolumeBoe,
             true),
    LINE_ROW(directRevenue, getDirectRevenue, getDirectRevenue, false),
    LINE_ROW(indirectRevenue, getIndirectRevenue, getIndirectRevenue, false),
    LINE_ROW(investmentSignatureBonus, getInvestmentSignatureBonus, getInvestmentSignatureBonus, false),
    LINE_ROW(investmentExplorationPhase, getInvestmentExplorationPhase, getInvestmentExplorationPhase, false),
    LINE_ROW(investmentProductionPhase, getInvestmentProductionPhase, getInvestmentProductionPhase, false),
    LINE_ROW(investmentAbandonmentPhase, getInvestmentAbandonmentPhase, getInvestmentAbandonmentPhase, false),
    LINE_ROW(residualValue, getResidualValue, getResidualValue, false),
    LINE_ROW(operationalCost, getOperationalCost, getOperationalCost, false),
    LINE_ROW(otherExpenses, getOtherExpenses, getOtherExpenses, false),
    LINE_ROW(petroleumTaxPayment, getPetroleumTaxPayment, getPetroleumTaxPayment, false),
    LINE_ROW(incomeTaxPayment, getIncomeTaxPayment, getIncomeTaxPayment, false),
    LINE_ROW(creditTaxRecovery, getCreditTaxRecovery, getCreditTaxRecovery, false),
    LINE_ROW(totalRevenue, getTotalRevenue, getTotalRevenue, false),
    LINE_ROW(totalExpense, getTotalExpense, getTotalExpense, false),
    LINE_ROW(netCashflow, getNetCashflow, getNetPresentValue, false),
};

}  // namespace

// Every line total reads its own series with its own divisor. Series i holds (i + 1) * 1e6
// in each of three periods; weights 0, 0.5, 1 (sum 1.5), discount factors 1, 0.9, 0.81
// (sum of w * DF = 0.45 + 0.81 = 1.26), money-unit factor 1000:
//   volume line:  nominal (i + 1) * 1.5,   discounted (i + 1) * 1.26
//   money line:   nominal (i + 1) * 1500,  discounted (i + 1) * 1260
TEST(CashflowTotals, EachLineIsTheWeightedDividedSumOfItsSeries) {
    TReportTree t;
    // The arguments are the weights, the discount factors and the money-unit factors, one value
    // per period. The weight 0 drops the first period, so its discount factor 1 leaves no trace in
    // the totals.
    t.setFrame({0.0, 0.5, 1.0}, {1.0, 0.9, 0.81}, {1000.0, 1000.0, 1000.0});
    double multiple = 1.0;
    // All series are filled before any total is read, each with its own multiple, so a getter that
    // read a neighbouring series would return a visibly different number.
    for (const TLineRow& row : LINE_ROWS) {
        setSeries(t.cashflow->*row.series, std::vector<double>(3, multiple * 1e6));
        multiple += 1.0;
    }
    // Its value is far above the largest multiple in the table, so a total that picked up this
    // series by mistake could not pass.
    setSeries(t.cashflow->brentMarketedTotalVolumeBoe, {7e9, 7e9, 7e9});  // reported by neither core
    TCores cores(t);
    // Restarts the count so that each row meets the multiple its series was filled with.
    multiple = 1.0;
    for (const TLineRow& row : LINE_ROWS) {
        SCOPED_TRACE((t.cashflow->*row.series).getName());
        // The parentheses around the member access are required, because a call binds tighter than
        // the pointer-to-member operator.
        EXPECT_TRUE(near(multiple * (row.volume ? 1.5 : 1500.0), (cores.nominal.*row.nominal)()));
        EXPECT_TRUE(near(multiple * (row.volume ? 1.26 : 1260.0), (cores.discounted.*row.discounted)()));
        multiple += 1.0;
    }
}

// A money line of 5e6, 4e6, 2e6 in thousands with weights 0, 0.5, 1:
//   nominal 0 + 2e6 / 1e3 + 2e6 / 1e3 = 4000; discounted 2000 * 0.9 + 2000 * 0.81 = 3420.
// Without a money divisor the totals stay in the currency of the series.
TEST(CashflowTotals, AnEmptyMoneyDivisorLeavesTheTotalsUndivided) {
    TReportTree t;
    t.setFrame({0.0, 0.5, 1.0}, {1.0, 0.9, 0.81}, {1000.0, 1000.0, 1000.0});
    setSeries(t.cashflow->directRevenue, {5e6, 4e6, 2e6});
    TCores cores(t);
    EXPECT_TRUE(near(4000.0, cores.nominal.getDirectRevenue()));
    EXPECT_TRUE(near(3420.0, cores.discounted.getDirectRevenue()));
    cores.nominal.setMonetaryUnitDivisor(TMathVector());
    cores.discounted.setMonetaryUnitDivisor(TMathVector());
    // Only the weights remain: 4e6 * 0.5 + 2e6 * 1 = 4e6, and with the discount factors 2e6 * 0.9
    // + 2e6 * 0.81 = 3.42e6.
    EXPECT_TRUE(near(4e6, cores.nominal.getDirectRevenue()));
    EXPECT_TRUE(near(3.42e6, cores.discounted.getDirectRevenue()));
}

// The financial exposition is the smallest running sum of the net cash flow line:
//   -100, +30, +30, +50: running -100, -70, -40, +10 -> -100 (total 10)
//   +20, -5, +10:        running 20, 15, 25          -> 15 (positive, not limited)
// Discounted with factors 1, 0.5, 0.5, 0.5: -100, -85, -70, -45 -> -100.
TEST(CashflowTotals, FinancialExpositionIsTheSmallestRunningSum) {
    TReportTree t(4);
    setSeries(t.cashflow->netCashflow, {-100.0, 30.0, 30.0, 50.0});
    t.setFrame({1.0, 1.0, 1.0, 1.0}, {1.0, 0.5, 0.5, 0.5}, {1.0, 1.0, 1.0, 1.0});
    TCores cores(t);
    // Exact comparison works here because the factors 1 and 0.5 and all the running sums are
    // represented without rounding.
    EXPECT_EQ(cores.nominal.getNetCashflow(), 10.0);
    EXPECT_EQ(cores.nominal.getFinancialExposition(), -100.0);
    EXPECT_EQ(cores.discounted.getNetPresentValue(), -45.0);
    EXPECT_EQ(cores.discounted.getFinancialExposition(), -100.0);

    // This tree keeps its default frame. Expecting the same 15 from both cores relies on those
    // defaults changing nothing: weights, discount factors and money factors that act as 1.
    TReportTree u(3);
    setSeries(u.cashflow->netCashflow, {20.0, -5.0, 10.0});
    TCores positive(u);
    EXPECT_EQ(positive.nominal.getFinancialExposition(), 15.0);
    EXPECT_EQ(positive.discounted.getFinancialExposition(), 15.0);
}

// Government take = (petroleum tax + income tax - credit) / pre-tax cash flow.
//   period 0: taxes 20 + 25 - 5 = 40, pre-tax 300 - 10 - 20 - 30 - 40 + 5 - 50 - 55 = 100
//   period 1: taxes 10 + 5 - 5 = 10,   pre-tax 100 (revenue only)
//   nominal (40 + 10) / 200 = 0.25; discounted with factors 1, 0.5: (40 + 5) / 150 = 0.3
TEST(CashflowTotals, GovernmentTakeIsTheTaxShareOfThePreTaxCashflow) {
    TReportTree t(2);
    t.setFrame({1.0, 1.0}, {1.0, 0.5}, {1.0, 1.0});
    setSeries(t.cashflow->petroleumTaxPayment, {20.0, 10.0});
    setSeries(t.cashflow->incomeTaxPayment, {25.0, 5.0});
    setSeries(t.cashflow->creditTaxRecovery, {5.0, 5.0});
    setSeries(t.cashflow->totalRevenue, {300.0, 100.0});
    setSeries(t.cashflow->investmentSignatureBonus, {10.0, 0.0});
    setSeries(t.cashflow->investmentExplorationPhase, {20.0, 0.0});
    setSeries(t.cashflow->investmentProductionPhase, {30.0, 0.0});
    setSeries(t.cashflow->investmentAbandonmentPhase, {40.0, 0.0});
    setSeries(t.cashflow->residualValue, {5.0, 0.0});
    setSeries(t.cashflow->operationalCost, {50.0, 0.0});
    setSeries(t.cashflow->otherExpenses, {55.0, 0.0});
    // These cores are used again after the operational cost changes below, which works because the
    // take is computed from the current series on each call.
    TCores cores(t);
    // The take is a ratio of two sums, not a mean of the period ratios: those are 0.4 and 0.1,
    // whose mean 0.25 happens to match the nominal result. The discounted case tells the two
    // apart, since 45 / 150 gives 0.3.
    EXPECT_TRUE(near(0.25, cores.nominal.getGovernmentTake()));
    EXPECT_TRUE(near(0.3, cores.discounted.getGovernmentTake()));

    // Opex 200 in period 1 makes its pre-tax cash flow -100 and the total exactly 0: 50 / 0 gives 0.0.
    setSeries(t.cashflow->operationalCost, {50.0, 200.0});
    EXPECT_EQ(cores.nominal.getGovernmentTake(), 0.0);
}

// Without periods every total is 0.0, the exposition too, and the take 0/0 is 0.0.
TEST(CashflowTotals, ACashflowWithoutPeriodsHasZeroTotals) {
    TReportTree t(0);
    TCores cores(t);
    EXPECT_EQ(cores.nominal.getMarketedOilVolumeBbl(), 0.0);
    EXPECT_EQ(cores.nominal.getNetCashflow(), 0.0);
    // A smallest running sum over no periods has no value of its own, so the result must be a
    // plain 0.0 and not a leftover start value such as infinity.
    EXPECT_EQ(cores.nominal.getFinancialExposition(), 0.0);
    EXPECT_EQ(cores.nominal.getGovernmentTake(), 0.0);
    EXPECT_EQ(cores.discounted.getNetPresentValue(), 0.0);
    EXPECT_EQ(cores.discounted.getFinancialExposition(), 0.0);
    EXPECT_EQ(cores.discounted.getGovernmentTake(), 0.0);
}

// With all discount factors 1 the discounted core returns the nominal values, bit for bit.
TEST(CashflowTotals, UnitDiscountFactorsGiveTheNominalTotals) {
    TReportTree t(3);
    // The weight 0.37 and the divisors 7 and 3 force rounding, so bitwise equality holds only if
    // both cores weight, divide and add in matching order. Multiplying by a discount factor of
    // exactly 1 adds no rounding of its own.
    t.setFrame({0.0, 0.37, 1.0}, {1.0, 1.0, 1.0}, {1000.0, 7.0, 3.0});
    setSeries(t.cashflow->netCashflow, {-1.1e6, 0.3e6, 0.9e6});
    setSeries(t.cashflow->producedGasVolumeM3, {1.3e6, 2.9e6, 0.7e6});
    setSeries(t.cashflow->petroleumTaxPayment, {0.1, 0.2, 0.3});
    setSeries(t.cashflow->totalRevenue, {0.7, 0.9, 1.1});
    TCores cores(t);
    EXPECT_EQ(cores.discounted.getNetPresentValue(), cores.nominal.getNetCashflow());
    EXPECT_EQ(cores.discounted.getProducedGasVolumeM3(), cores.nominal.getProducedGasVolumeM3());
    EXPECT_EQ(cores.discounted.getFinancialExposition(), cores.nominal.getFinancialExposition());
    EXPECT_EQ(cores.discounted.getGovernmentTake(), cores.nominal.getGovernmentTake());
}

// The scope weights of the deterministic time frame: yearly periods 2021 to 2024 with the
// evaluation date 2023-07-01 inside the third period (2023, 365 days). With scope 0 the
// first two periods count nothing and the third 184/365 of its value (2023-07-01 to
// 2024-01-01 is 184 days); with scope 1 every period counts in full.
TEST(CashflowTotals, TheEvaluationDateWeightsThePeriodThatHoldsIt) {
    for (std::uint32_t scope : {0u, 1u}) {
        SCOPED_TRACE(scope);
        TReportTree t(4);
        t.setTimeFrame(4, 12, 2021, day(2023, 7, 1));
        // The scope is set before buildTimeFrame, which derives the period weights from it and
        // from the evaluation date.
        t.context->cashflowScopeEnumValue.assignInput(scope);
        setSeries(t.context->foreignInflationRate, {0.0, 0.0, 0.0, 0.0});
        t.context->buildTimeFrame();
        setSeries(t.cashflow->netCashflow, {100.0, 100.0, 100.0, 100.0});
        TCores cores(t);
        // With scope 0 the sum is 0 + 0 + 100 * 184 / 365 + 100, about 150.41. The nominal core is
        // asked so that discounting cannot blur the effect of the weights.
        EXPECT_TRUE(near(scope == 0 ? 100.0 * 184.0 / 365.0 + 100.0 : 400.0, cores.nominal.getNetCashflow()));
    }
}

// The net present value under each cash position, discounted at 10 % from the evaluation
// date 2020-01-01; periods 2020 (366 days) and 2021 (365 days), net cash flow -100, +200:
//   begin     t = 0, 366        -> -100 + 200 * 1.1^(-366/365.25)
//   midpoint  t = 183, 548.5    -> -100 * 1.1^(-183/365.25) + 200 * 1.1^(-548.5/365.25)
//   last day  t = 365, 730      -> -100 * 1.1^(-365/365.25) + 200 * 1.1^(-730/365.25)
TEST(CashflowTotals, NetPresentValueUnderEachCashPosition) {
    // t0 and t1 are the days from the evaluation date to the cash position in each period. The
    // second midpoint is 366 + 365 / 2 = 548.5, and the last day of 2021 is 366 + 365 - 1 = 730.
    const struct {
        std::uint32_t position;
        double t0, t1;
    } cases[] = {{0, 0.0, 366.0}, {1, 183.0, 548.5}, {2, 365.0, 730.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        TReportTree t(2, 2020);
        t.setTimeFrame(2, 12, 2020, day(2020, 1, 1));
        t.context->cashPositionEnumValue.assignInput(c.position);
        // Zero inflation keeps the 10 % rate as the only source of discounting in the expected
        // value.
        setSeries(t.context->foreignInflationRate, {0.0, 0.0});
        t.portfolioContext->minimumAttractiveRateReturn.assignInput(0.1);
        t.portfolioContext->reset();
        // Built only after the cash position, the inflation and the rate are in place, because the
        // discount factors checked below come from this step.
        t.context->buildTimeFrame();
        setSeries(t.cashflow->netCashflow, {-100.0, 200.0});
        TCores cores(t);
        // Days become years of 365.25 days, so even a full leap year is not exactly one year. For
        // the begin position the result is about -100 + 181.78 = 81.78.
        const double expected = -100.0 * std::pow(1.1, -c.t0 / 365.25) + 200.0 * std::pow(1.1, -c.t1 / 365.25);
        EXPECT_TRUE(near(expected, cores.discounted.getNetPresentValue()));
        // The cash position moves only the discounting dates. The evaluation date is the first day
        // of the first period, so both periods count in full and the nominal total stays -100 +
        // 200.
        EXPECT_EQ(cores.nominal.getNetCashflow(), 100.0);
    }
}

TEST(CashflowTotals, ANullCashflowIsRefused) {
    // The constructor itself must throw, so a core without a cash flow never exists and the
    // getters need not expect one.
    expectError(exceptionOf([] { TAnalyticNominalCashflowIndicator core(nullptr); }),
                "pointer with null memory address", NOMINAL_SOURCE, 24, "pGenericCashflow == nullptr");
    expectError(exceptionOf([] { TAnalyticDiscountedCashflowIndicator core(nullptr); }),
                "pointer with null memory address", DISCOUNTED_SOURCE, 24, "pGenericCashflow == nullptr");
}

// Vectors of different lengths are the size errors of the element-wise operations.
TEST(CashflowTotals, VectorsOfOtherLengthsAreSizeErrors) {
    TReportTree t(3);
    setSeries(t.cashflow->netCashflow, {1.0, 2.0, 3.0});
    // Each case shortens one vector through change and then asks for a total that uses it. The
    // operator in the message shows which step met the short vector: weights and discount factors
    // multiply, the money divisor divides, and the parts of the government take are added or
    // subtracted.
    const struct {
        const char* what;
        std::function<void(TReportTree&, TCores&)> change;
        std::function<double(TCores&)> ask;
        const char* error;
    } cases[] = {
        {"short weights",
         [](TReportTree& u, TCores&) {
             // Two weights against three periods: a vector that is merely shorter is refused, not
             // only one of length 1.
             u.document.setEvaluationWeights(TMathVector{1.0, 1.0});
         },
         [](TCores& c) { return c.nominal.getNetCashflow(); }, "size mismatch in operator *="},
        {"short money divisor", [](TReportTree&, TCores& c) { c.nominal.setMonetaryUnitDivisor(TMathVector{1.0}); },
         [](TCores& c) { return c.nominal.getFinancialExposition(); }, "size mismatch in operator /="},
        {"short discount factors", [](TReportTree& u, TCores&) { u.document.setDiscountFactors(TMathVector{1.0}); },
         [](TCores& c) { return c.discounted.getNetPresentValue(); }, "size mismatch in operator *="},
        {"short income tax", [](TReportTree& u, TCores&) { u.cashflow->incomeTaxPayment.setValue(TMathVector{1.0}); },
         [](TCores& c) { return c.nominal.getGovernmentTake(); }, "size mismatch in operator +="},
        {"short credit", [](TReportTree& u, TCores&) { u.cashflow->creditTaxRecovery.setValue(TMathVector{1.0}); },
         [](TCores& c) { return c.discounted.getGovernmentTake(); }, "size mismatch in operator -="},
        {"short residual value", [](TReportTree& u, TCores&) { u.cashflow->residualValue.setValue(TMathVector{1.0}); },
         [](TCores& c) { return c.nominal.getGovernmentTake(); }, "size mismatch in operator +="},
        {"short other expenses", [](TReportTree& u, TCores&) { u.cashflow->otherExpenses.setValue(TMathVector{1.0}); },
         [](TCores& c) { return c.nominal.getGovernmentTake(); }, "size mismatch in operator -="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case keeps one shortened vector from causing the error expected of
        // the next.
        TReportTree u(3);
        TCores cores(u);
        // The change comes after the cores are built, so the mismatch must surface when the total
        // is asked for, not at construction.
        c.change(u, cores);
        EXPECT_EQ(runtimeErrorOf([&] { c.ask(cores); }), c.error);
    }
}
