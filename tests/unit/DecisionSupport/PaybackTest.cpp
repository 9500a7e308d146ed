#include <gtest/gtest.h>

#include "LibDecisionAnalysis/DecisionSupport/AnalyticPaybackIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const SOURCE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticPaybackIndicator";

struct TPaybackCase {
    const char* what;
    std::vector<double> netCashflow;
    TDate paybackDate;      // not-a-date: no payback
    double breakevenPoint;  // millions of boe, one million discounted per period
};

}  // namespace

// Yearly periods from 2021 (2021 to 2023 have 365 days, 2024 has 366), weights, factors and
// money unit 1, an economic volume of one million barrels per period:
//   -100, +60, +60: c = -100, -40, +20; period 2, fraction 40/60, trunc(2/3 * 365) = 243
//     days after 2023-01-01 = 2023-09-01; break-even 2 + 243/365 = 2.6657534246575345
//   -100, +50, +30: the cumulative never turns positive
//   +50, -100, +10: the largest cumulative (50, period 0) precedes the smallest (-50)
//   -100, +150, -200, +300: c = -100, +50, -150, +150; from the smallest (period 2) the
//     scan finds period 3 (2024), fraction 150/300, trunc(183) days: 2024-07-02; 3 + 183/366
//   -100, +100, +50: c(1) = 0 is not positive; period 2 with fraction 0: 2023-01-01, point 2
//   all non-negative or all non-positive: no payback
TEST(Payback, DateAndBreakevenPointFromTheDeepestDeficit) {
    const TPaybackCase cases[] = {
        {"recovered in period 2", {-100.0, 60.0, 60.0}, day(2023, 9, 1), 2.6657534246575345},
        {"never recovered", {-100.0, 50.0, 30.0}, TDate(), NaN},
        {"largest before smallest", {50.0, -100.0, 10.0}, TDate(), NaN},
        {"early recovery ignored", {-100.0, 150.0, -200.0, 300.0}, day(2024, 7, 2), 3.5},
        {"zero cumulative is no recovery", {-100.0, 100.0, 50.0}, day(2023, 1, 1), 2.0},
        {"all non-negative", {0.0, 10.0, 5.0}, TDate(), NaN},
        {"all non-positive", {-1.0, 0.0, -5.0}, TDate(), NaN},
    };
    for (const TPaybackCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int years = static_cast<int>(c.netCashflow.size());
        TReportTree t(years);
        setSeries(t.cashflow->netCashflow, c.netCashflow);
        setSeries(t.cashflow->economicMarketedTotalVolumeBoe, std::vector<double>(c.netCashflow.size(), 1e6));
        const TAnalyticPaybackIndicator core(t.cashflow);
        EXPECT_EQ(core.getPaybackDate(), c.paybackDate);
        if (std::isnan(c.breakevenPoint)) {
            EXPECT_TRUE(std::isnan(core.getProductionBreakevenPoint()));
        } else {
            EXPECT_TRUE(near(c.breakevenPoint, core.getProductionBreakevenPoint()));
        }
    }
}

// When the smallest running sum is itself positive no deficit is ever carried, so nothing
// is paid back: +5, +1, -0.5 (c = 5, 6, 5.5: the smallest is the first entry, whose
// predecessor does not exist) and +5, -1, +3 (c = 5, 4, 7: the fraction of period 1
// "needed" would be |5| / -1 = -5, a date years before the period).
TEST(Payback, APositiveSmallestCumulativeHasNoPayback) {
    for (const std::vector<double>& netCashflow :
         {std::vector<double>{5.0, 1.0, -0.5}, std::vector<double>{5.0, -1.0, 3.0}}) {
        TReportTree t(3);
        setSeries(t.cashflow->netCashflow, netCashflow);
        const TAnalyticPaybackIndicator core(t.cashflow);
        EXPECT_TRUE(core.getPaybackDate().is_not_a_date());
        EXPECT_TRUE(std::isnan(core.getProductionBreakevenPoint()));
    }
}

// The discounted series: x = ((netCashflow * w) / m) * DF and v = ((volume * w) / 1e6) * DF.
//   weights 0.5, 1, 1; money 10; factors 1, 0.5, 0.25
//   netCashflow -200, 100, 400 -> x = -10, 5, 10; c = -10, -5, 5: period 2, fraction 5/10,
//   trunc(182.5) = 182 days after 2023-01-01 = 2023-07-02
//   volume 4e6 each -> v = 2, 2, 1; point 2 + 2 + 182/365
TEST(Payback, TheCashflowIsWeightedDividedAndDiscounted) {
    TReportTree t(3);
    t.setFrame({0.5, 1.0, 1.0}, {1.0, 0.5, 0.25}, {10.0, 10.0, 10.0});
    setSeries(t.cashflow->netCashflow, {-200.0, 100.0, 400.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {4e6, 4e6, 4e6});
    const TAnalyticPaybackIndicator core(t.cashflow);
    EXPECT_EQ(core.getDiscountedCashflow(), (TMathVector{-10.0, 5.0, 10.0}));
    EXPECT_EQ(core.getDiscountedVolume(), (TMathVector{2.0, 2.0, 1.0}));
    EXPECT_EQ(core.getPaybackDate(), day(2023, 7, 2));
    EXPECT_TRUE(near(4.0 + 182.0 / 365.0, core.getProductionBreakevenPoint()));
    EXPECT_EQ(core.getGenericCashflow(), t.cashflow);
    EXPECT_EQ(core.getGenericContext(), TAnalysisTree::contextOf(t.cashflow));
}

TEST(Payback, ANullCashflowOrAMissingContextIsRefused) {
    expectError(exceptionOf([] { TAnalyticPaybackIndicator core(nullptr); }), "pointer with null memory address",
                SOURCE, 24, "m_pGenericCashflow == nullptr");
    TReportTree t;
    auto* bare = appendNew<TGenericCashflow>(t.portfolio, &t.document, "blockCashflow", "B");
    expectError(exceptionOf([&] { TAnalyticPaybackIndicator core(bare); }), "pointer with null memory address", SOURCE,
                26, "m_pGenericContext == nullptr");
}

// Vectors of other lengths are size errors; a period list shorter than the series would be
// read past its end for the payback period (period 2 of a list of two): the size error instead.
TEST(Payback, ShortVectorsAndPeriodListsAreSizeErrors) {
    TReportTree t(3);
    setSeries(t.cashflow->netCashflow, {-100.0, 60.0, 60.0});
    t.document.setMonetaryUnitFactor(TMathVector());
    EXPECT_EQ(runtimeErrorOf([&] { TAnalyticPaybackIndicator core(t.cashflow); }), "size mismatch in operator /=");
    t.document.setMonetaryUnitFactor(TMathVector{1.0, 1.0, 1.0});
    t.document.setDiscountFactors(TMathVector{1.0, 1.0});
    EXPECT_EQ(runtimeErrorOf([&] { TAnalyticPaybackIndicator core(t.cashflow); }), "size mismatch in operator *=");
    t.document.setDiscountFactors(TMathVector{1.0, 1.0, 1.0});
    t.cashflow->economicMarketedTotalVolumeBoe.setValue(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { TAnalyticPaybackIndicator core(t.cashflow); }), "size mismatch in operator *=");

    t.cashflow->economicMarketedTotalVolumeBoe.setValue(TMathVector{1.0, 1.0, 1.0});
    std::vector<TDatePeriod> periods = t.document.getCashflowPeriods();
    periods.pop_back();
    t.document.setCashflowPeriods(periods);
    EXPECT_EQ(runtimeErrorOf([&] { TAnalyticPaybackIndicator core(t.cashflow); }), "size mismatch in operator[]");
}
