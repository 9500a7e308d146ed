#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProductionSharingRates.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProfitOilCalculator.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/QuarterlyThresholdCalculator.h"

using Kestrava::TDate;
using Kestrava::TDatePeriod;
using Kestrava::TMathVector;
using Kestrava::Brazil::TProductionSharingRates;
using Kestrava::Brazil::TProfitOilCalculator;
using Kestrava::Brazil::TProfitOilR1Calculator;
using Kestrava::Brazil::TQuarterlyThresholdCalculator;
using KestravaTest::absentPeriod;
using KestravaTest::day;
using KestravaTest::isClose;
using KestravaTest::monthlyPeriods;
using KestravaTest::period;
using KestravaTest::runtimeErrorOf;
using KestravaTest::yearlyPeriods;

namespace {
const TDatePeriod VALIDITY = period(day(2010, 6, 30), day(9999, 12, 30));

// "R1" around 0.4: price 110 and 11,000 barrels per day per well fall in a cell of adjustment 0, a share of 0.4.
TProductionSharingRates firstRoundRates() {
    TProductionSharingRates rates;
    rates.build("R1", 0.4);
    return rates;
}

// Monthly periods from January 2020; revenue 100 and royalty 10 a month; the share 0.4.
template <class Calculator>
Calculator profitOil(int months, TDate commercialDeclaration, TDate firstProduction) {
    const std::size_t n = static_cast<std::size_t>(months);
    Calculator calculator(monthlyPeriods(2020, 1, months));
    calculator.m_validityPeriod = VALIDITY;
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2030, 12, 31));
    calculator.m_commercialDeclarationDate = commercialDeclaration;
    calculator.m_firstProductionDate = firstProduction;
    calculator.m_oilPrice = TMathVector(n, 110.0);
    calculator.m_inflationMode = 2;
    calculator.m_inflationRates = TMathVector(n, 0.1);
    calculator.m_wellProductivity = TMathVector(n, 11000.0);
    calculator.m_royalty = TMathVector(n, 10.0);
    calculator.m_firstLimit = 0.5;
    return calculator;
}
}  // namespace

TEST(ProfitOil, CostIsRecoveredUpToTheLimitFromTheFirstMonthBeginningAfterRecoveryStarts) {
    TProfitOilCalculator calculator = profitOil<TProfitOilCalculator>(8, day(2019, 1, 1), day(2020, 3, 15));
    calculator.m_inflationMode = 1;  // the common rules carry the balance unchanged in mode 1
    TMathVector cost(8, 0.0);
    cost[0] = 200.0;
    calculator.calculate(TMathVector(8, 100.0), cost, firstRoundRates());
    // January to March begin before 2020-03-15: nothing recovered, P = 100 - 10 = 90, share 0.4 x 90 = 36.
    // April to July recover 0.5 x 100 = 50 each (July empties the balance), P = 40, share 16.
    // August has nothing to recover: recovery percentage 0, P = 90 again.
    EXPECT_EQ(calculator.m_recoveredCostOil, (TMathVector{0, 0, 0, 50, 50, 50, 50, 0}));
    EXPECT_EQ(calculator.m_recoveryPercentage, (TMathVector{0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0}));
    EXPECT_EQ(calculator.m_unrecoveredBalance, (TMathVector{200, 200, 200, 150, 100, 50, 0, 0}));
    EXPECT_EQ(calculator.m_profitOil, (TMathVector{90, 90, 90, 40, 40, 40, 40, 90}));
    EXPECT_TRUE(isClose(calculator.m_governmentShare, {36, 36, 36, 16, 16, 16, 16, 36}));
    EXPECT_EQ(calculator.m_governmentPercentage, TMathVector(8, 0.4));
    EXPECT_EQ(calculator.m_recoverableCost, cost);
}

TEST(ProfitOil, CommonRulesIndexTheBalanceInModeZero) {
    TProfitOilCalculator calculator = profitOil<TProfitOilCalculator>(4, day(2019, 1, 1), day(2020, 3, 15));
    calculator.m_inflationMode = 0;
    calculator.calculate(TMathVector(4, 100.0), TMathVector{200.0, 0.0, 0.0, 0.0}, firstRoundRates());
    // After January (31 days), February (29) and March (31): B x 1.1^(d / 365.25); April then recovers 50.
    double balance = 200.0;
    EXPECT_EQ(calculator.m_unrecoveredBalance[0], balance);
    balance *= std::pow(1.1, 31.0 / 365.25);
    EXPECT_TRUE(isClose(calculator.m_unrecoveredBalance[1], balance));
    balance *= std::pow(1.1, 29.0 / 365.25);
    EXPECT_TRUE(isClose(calculator.m_unrecoveredBalance[2], balance));
    balance *= std::pow(1.1, 31.0 / 365.25);
    EXPECT_TRUE(isClose(calculator.m_unrecoveredBalance[3], balance - 50.0));
}

TEST(ProfitOil, FirstRoundRulesDeflateTheBalanceInModeOneAndCommonRulesDoNot) {
    // No commercial declaration: nothing is ever recovered, the balance only moves by the carrying rule.
    const TDate absent(boost::gregorian::not_a_date_time);
    TProfitOilR1Calculator firstRound = profitOil<TProfitOilR1Calculator>(3, absent, day(2020, 1, 1));
    firstRound.m_inflationMode = 1;
    firstRound.calculate(TMathVector(3, 100.0), TMathVector{100.0, 0.0, 0.0}, firstRoundRates());
    const double february = 100.0 * std::pow(1.1, -31.0 / 365.25);
    EXPECT_TRUE(isClose(firstRound.m_unrecoveredBalance, {100.0, february, february * std::pow(1.1, -29.0 / 365.25)}));
    TProfitOilCalculator common = profitOil<TProfitOilCalculator>(3, absent, day(2020, 1, 1));
    common.m_inflationMode = 1;
    common.calculate(TMathVector(3, 100.0), TMathVector{100.0, 0.0, 0.0}, firstRoundRates());
    EXPECT_EQ(common.m_unrecoveredBalance, (TMathVector{100.0, 100.0, 100.0}));
}

TEST(ProfitOil, FirstRoundLimitFallsToThirtyPercentOnceTheBalanceNoLongerExceedsTheFirstLimit) {
    // Monthly periods January 2020 to September 2022; recovery starts 2020-01-01, so January 2020 to
    // December 2021 use the first limit (0.5) unconditionally; royalty 0.
    TProfitOilR1Calculator calculator = profitOil<TProfitOilR1Calculator>(33, day(2019, 6, 1), day(2020, 1, 1));
    calculator.m_inflationMode = 0;  // the first-round rules carry the balance unchanged in mode 0
    calculator.m_royalty = TMathVector(33, 0.0);
    TMathVector revenue(33, 100.0);
    revenue[25] = 0.0;  // February 2022
    TMathVector cost(33, 0.0);
    for (std::size_t m = 0; m < 24; ++m) {
        cost[m] = 40.0;  // recovered whole at the first limit (the second would recover only 30)
    }
    cost[24] = 300.0;  // January 2022
    cost[32] = 500.0;  // September 2022
    calculator.calculate(revenue, cost, firstRoundRates());
    // Jan 2022: 300 > 0.5 x 100, limit 0.5: 50 recovered, 250 left. Feb: no revenue, 250 > 0: limit 0.5,
    // nothing recovered. Mar to Jun: 50 each, 50 left. Jul: 50 is not above 50, the limit drops to 0.3:
    // 30 recovered, 20 left. Aug: 20. Sep: 500, still 0.3: 30 recovered, 470 left.
    for (std::size_t m = 0; m < 24; ++m) {
        EXPECT_EQ(calculator.m_recoveredCostOil[m], 40.0) << m;
        EXPECT_EQ(calculator.m_recoveryPercentage[m], 0.5) << m;
    }
    const double recovered[] = {50, 0, 50, 50, 50, 50, 30, 20, 30};
    const double percentage[] = {0.5, 0, 0.5, 0.5, 0.5, 0.5, 0.3, 0.3, 0.3};
    const double balance[] = {250, 250, 200, 150, 100, 50, 20, 0, 470};
    for (std::size_t m = 24; m < 33; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(calculator.m_recoveredCostOil[m], recovered[m - 24]);
        EXPECT_EQ(calculator.m_recoveryPercentage[m], percentage[m - 24]);
        EXPECT_EQ(calculator.m_unrecoveredBalance[m], balance[m - 24]);
    }
    // No profit oil in February 2022: no share and a percentage of 0.
    EXPECT_EQ(calculator.m_profitOil[25], 0.0);
    EXPECT_EQ(calculator.m_governmentPercentage[25], 0.0);
    EXPECT_EQ(calculator.m_secondLimit, 0.3);
}

TEST(ProfitOil, NegativeProfitOilAddsNoGovernmentShare) {
    TProfitOilCalculator calculator = profitOil<TProfitOilCalculator>(1, day(2019, 1, 1), day(2019, 1, 1));
    calculator.m_firstLimit = 0.95;
    calculator.calculate(TMathVector{100.0}, TMathVector{1000.0}, firstRoundRates());
    // C = 0.95 x 100 = 95, P = 100 - 10 - 95 = -5.
    EXPECT_TRUE(isClose(calculator.m_profitOil[0], -5.0));
    EXPECT_EQ(calculator.m_governmentShare[0], 0.0);
    EXPECT_EQ(calculator.m_governmentPercentage[0], 0.0);
    EXPECT_EQ(calculator.m_recoveryPercentage[0], 0.95);
}

TEST(ProfitOil, AYearlyPeriodSumsItsTwelveMonths) {
    TProfitOilCalculator calculator(yearlyPeriods(2020, 1));
    calculator.m_validityPeriod = VALIDITY;
    calculator.m_investmentPeriod = period(day(2020, 1, 1), day(2020, 12, 31));
    calculator.m_commercialDeclarationDate = day(2019, 1, 1);
    calculator.m_firstProductionDate = day(2019, 1, 1);
    calculator.m_oilPrice = TMathVector{110.0};
    calculator.m_wellProductivity = TMathVector{11000.0};
    calculator.m_firstLimit = 0.5;
    calculator.calculate(TMathVector{1200.0}, TMathVector{0.0}, firstRoundRates());
    // Each month takes days / 366 of the year: the profit oil sums to 1200, the share to 0.4 x 1200.
    EXPECT_TRUE(isClose(calculator.m_profitOil[0], 1200.0));
    EXPECT_TRUE(isClose(calculator.m_governmentShare[0], 480.0));
    EXPECT_EQ(calculator.m_governmentPercentage[0], 0.4);
}

TEST(ProfitOil, TheMonthWalkEndsWithTheInvestmentPeriodAndNeedsOne) {
    TProfitOilCalculator calculator = profitOil<TProfitOilCalculator>(8, day(2019, 1, 1), day(2019, 1, 1));
    // The day after 2020-06-29 is 2020-06-30: June is the last month processed.
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2020, 6, 29));
    calculator.calculate(TMathVector(8, 100.0), TMathVector(8, 0.0), firstRoundRates());
    EXPECT_EQ(calculator.m_profitOil, (TMathVector{90, 90, 90, 90, 90, 90, 0, 0}));
    const TDate absent(boost::gregorian::not_a_date_time);
    for (const TDatePeriod& investment : {absentPeriod(), TDatePeriod(day(2015, 1, 1), absent)}) {
        TProfitOilR1Calculator firstRound = profitOil<TProfitOilR1Calculator>(8, day(2019, 1, 1), day(2019, 1, 1));
        firstRound.m_investmentPeriod = investment;
        firstRound.calculate(TMathVector(8, 100.0), TMathVector(8, 0.0), firstRoundRates());
        EXPECT_EQ(firstRound.m_profitOil, TMathVector(8, 0.0));
    }
}

TEST(ProfitOil, SeriesOfTheWrongLengthAreTheSizeErrorAndABadRateLookupFails) {
    TProfitOilCalculator calculator = profitOil<TProfitOilCalculator>(4, day(2019, 1, 1), day(2019, 1, 1));
    calculator.m_royalty = TMathVector(3, 10.0);
    EXPECT_EQ(
        runtimeErrorOf([&] { calculator.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), firstRoundRates()); }),
        "size mismatch in operator[]");
    calculator.m_royalty = TMathVector(4, 10.0);
    EXPECT_EQ(
        runtimeErrorOf([&] { calculator.calculate(TMathVector(5, 100.0), TMathVector(4, 0.0), firstRoundRates()); }),
        "size mismatch in operator[]");
    // The common rules read the inflation rates only in mode 0.
    calculator.m_inflationRates.clear();
    EXPECT_EQ(
        runtimeErrorOf([&] { calculator.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), firstRoundRates()); }),
        "no error");
    calculator.m_inflationMode = 0;
    EXPECT_EQ(
        runtimeErrorOf([&] { calculator.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), firstRoundRates()); }),
        "size mismatch in operator[]");
    TProfitOilCalculator nanPrice = profitOil<TProfitOilCalculator>(4, day(2019, 1, 1), day(2019, 1, 1));
    nanPrice.m_oilPrice[2] = std::numeric_limits<double>::quiet_NaN();
    const Kestrava::TException e = KestravaTest::exceptionOf(
        [&] { nanPrice.calculate(TMathVector(4, 100.0), TMathVector(4, 0.0), firstRoundRates()); });
    EXPECT_EQ(e.getMessage(), "wrong number of rows or columns");
    EXPECT_EQ(e.getLineNumber(), 117);
}

// ---------------------------------------------------------------- quarterly threshold

namespace {
// Monthly periods 2020 to 2024, production from 2020-02-15: the clock starts with the quarter of
// 2020-04-01. Each quarter's volume and revenue (1000) sit in its first month.
TQuarterlyThresholdCalculator quarterlyThreshold(double quarterBarrels) {
    TQuarterlyThresholdCalculator calculator(monthlyPeriods(2020, 1, 60));
    calculator.m_validityPeriod = VALIDITY;
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2024, 12, 31));
    calculator.m_firstProductionDate = day(2020, 2, 15);
    calculator.m_volume = TMathVector(60, 0.0);
    calculator.m_rate = 0.01;
    for (std::size_t q = 0; q < 20; ++q) {
        calculator.m_volume[3 * q] = quarterBarrels;
    }
    return calculator;
}

TMathVector quarterRevenue() {
    TMathVector revenue(60, 0.0);
    for (std::size_t q = 0; q < 20; ++q) {
        revenue[3 * q] = 1000.0;
    }
    return revenue;
}
}  // namespace

TEST(QuarterlyThreshold, QuartersAboveTheThresholdOfTheirProductionYearOweTheRateOfTheirRevenue) {
    // Quarter q >= 1 has 3q months of production: 1350 up to 12 months (q <= 4), 1050 up to 24 (q <= 8),
    // 750 up to 36 (q <= 12), 450 later. Q1 2020 begins before the first production and owes nothing.
    struct Case {
        double thousandM3;
        std::size_t firstOwingQuarter;
    };
    const Case cases[] = {{1400.0, 1}, {1200.0, 5}, {1000.0, 9}, {600.0, 13}, {400.0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thousandM3);
        TQuarterlyThresholdCalculator calculator = quarterlyThreshold(c.thousandM3 / 0.000158987);
        calculator.calculate(quarterRevenue());
        for (std::size_t q = 0; q < 20; ++q) {
            // 1000 x 0.01 in the quarter's last month.
            EXPECT_EQ(calculator.m_result[3 * q + 2], q >= c.firstOwingQuarter ? 10.0 : 0.0) << "quarter " << q;
            EXPECT_EQ(calculator.m_result[3 * q], 0.0);
        }
    }
}

TEST(QuarterlyThreshold, AVolumeExactlyAtTheThresholdOwesNothing) {
    // 8491260.291721964 barrels x 0.000158987 is exactly 1350.0; the next double lies above it.
    TQuarterlyThresholdCalculator atThreshold = quarterlyThreshold(8491260.291721964);
    atThreshold.calculate(quarterRevenue());
    EXPECT_EQ(atThreshold.m_result[3 * 1 + 2], 0.0);
    EXPECT_EQ(atThreshold.m_result[3 * 5 + 2], 10.0);
    TQuarterlyThresholdCalculator above = quarterlyThreshold(std::nextafter(8491260.291721964, 1e300));
    above.calculate(quarterRevenue());
    EXPECT_EQ(above.m_result[3 * 1 + 2], 10.0);
}

TEST(QuarterlyThreshold, NoRevenueOrNoWalkBoundOwesNothing) {
    TQuarterlyThresholdCalculator noRevenue = quarterlyThreshold(2000.0 / 0.000158987);
    noRevenue.calculate(TMathVector(60, 0.0));
    EXPECT_EQ(noRevenue.m_result, TMathVector(60, 0.0));
    const TDate absent(boost::gregorian::not_a_date_time);
    for (const TDatePeriod& investment : {absentPeriod(), TDatePeriod(day(2015, 1, 1), absent)}) {
        TQuarterlyThresholdCalculator calculator = quarterlyThreshold(2000.0 / 0.000158987);
        calculator.m_investmentPeriod = investment;
        calculator.calculate(quarterRevenue());
        EXPECT_EQ(calculator.m_result, TMathVector(60, 0.0));
    }
    TQuarterlyThresholdCalculator shortVolume = quarterlyThreshold(1.0);
    shortVolume.m_volume = TMathVector(59, 0.0);
    EXPECT_EQ(runtimeErrorOf([&] { shortVolume.calculate(quarterRevenue()); }), "size mismatch in operator[]");
}
