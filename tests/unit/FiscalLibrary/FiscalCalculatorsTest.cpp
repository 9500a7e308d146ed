#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLinearDepreciation.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLinearProvisioning.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLossCompensation.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalUnitOfProductionDepreciation.h"
#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"

using Kestrava::TFiscalLinearDepreciation;
using Kestrava::TFiscalLinearProvisioning;
using Kestrava::TFiscalLossCompensation;
using Kestrava::TFiscalUnitOfProductionDepreciation;
using Kestrava::TKeptCalculator;
using Kestrava::TMathVector;
using KestravaTest::absentPeriod;
using KestravaTest::day;
using KestravaTest::isClose;
using KestravaTest::monthlyPeriods;
using KestravaTest::period;
using KestravaTest::runtimeErrorOf;
using KestravaTest::yearlyPeriods;

namespace {
const char* const PERIOD_SIZE_ERROR = "size mismatch in operator[]";
}  // namespace

// ---------------------------------------------------------------- loss compensation

TEST(FiscalLossCompensation, NominalLossIsOffsetAgainstAtMostThirtyPercentOfLaterProfits) {
    TFiscalLossCompensation calculator(yearlyPeriods(2020, 4));
    calculator.m_realTerms = 0;
    calculator.m_incomeTaxRate = 0.25;
    calculator.m_socialContributionTaxRate = 0.09;
    calculator.calculate(TMathVector{-100.0, 50.0, 200.0, 100.0});
    // k0: loss 100 -> balance 100, nothing taxable.
    // k1: c = min(0.3 x 50, 100) = 15, taxable 35, balance 85.
    // k2: c = min(0.3 x 200, 85) = 60, taxable 140, balance 25.
    // k3: c = min(0.3 x 100, 25) = 25 (the balance limits), taxable 75, balance 0.
    EXPECT_EQ(calculator.m_lossCompensation, (TMathVector{0.0, 15.0, 60.0, 25.0}));
    EXPECT_EQ(calculator.m_taxableProfit, (TMathVector{0.0, 35.0, 140.0, 75.0}));
    EXPECT_EQ(calculator.m_lossBalance, (TMathVector{100.0, 85.0, 25.0, 0.0}));
    // Taxes: 35 x 0.25 = 8.75, 140 x 0.25 = 35, 75 x 0.25 = 18.75; 35 x 0.09 = 3.15, 140 x 0.09 = 12.6,
    // 75 x 0.09 = 6.75.
    EXPECT_TRUE(isClose(calculator.m_incomeTax, {0.0, 8.75, 35.0, 18.75}));
    EXPECT_TRUE(isClose(calculator.m_socialContributionTax, {0.0, 3.15, 12.6, 6.75}));
    EXPECT_EQ(calculator.m_taxableBase, (TMathVector{-100.0, 50.0, 200.0, 100.0}));
}

TEST(FiscalLossCompensation, ZeroBaseReportsNoBalanceButKeepsCarryingIt) {
    TFiscalLossCompensation calculator(yearlyPeriods(2020, 3));
    calculator.m_realTerms = 0;
    calculator.calculate(TMathVector{-100.0, 0.0, 50.0});
    // The 100 carried through the zero year still offsets 0.3 x 50 = 15 in the third.
    EXPECT_EQ(calculator.m_lossBalance, (TMathVector{100.0, 0.0, 85.0}));
    EXPECT_EQ(calculator.m_lossCompensation, (TMathVector{0.0, 0.0, 15.0}));
    EXPECT_EQ(calculator.m_taxableProfit, (TMathVector{0.0, 0.0, 35.0}));
}

TEST(FiscalLossCompensation, RealTermsDeflateTheCarriedBalanceByTheDaysOfEachPeriod) {
    // 2021 and 2022 have 365 days each.
    TFiscalLossCompensation calculator(yearlyPeriods(2021, 2));
    calculator.m_inflationRates = TMathVector{0.10, 0.10};
    calculator.calculate(TMathVector{-100.0, 50.0});
    // k0: B = 100 x 1.1^(-365/365.25).
    const double carried = 100.0 * std::pow(1.1, -365.0 / 365.25);
    EXPECT_TRUE(isClose(calculator.m_lossBalance[0], carried));
    // k1: c = min(15, B) = 15, then (B - 15) x 1.1^(-365/365.25).
    EXPECT_EQ(calculator.m_lossCompensation[1], 15.0);
    EXPECT_TRUE(isClose(calculator.m_lossBalance[1], (carried - 15.0) * std::pow(1.1, -365.0 / 365.25)));
}

TEST(FiscalLossCompensation, SeriesOfAnotherLengthThanThePeriodsAreTheSizeError) {
    TFiscalLossCompensation nominal(yearlyPeriods(2020, 3));
    nominal.m_realTerms = 0;
    EXPECT_EQ(runtimeErrorOf([&] { nominal.calculate(TMathVector{1.0, 2.0}); }), PERIOD_SIZE_ERROR);
    TFiscalLossCompensation real(yearlyPeriods(2020, 3));
    real.m_inflationRates = TMathVector{0.1};
    EXPECT_EQ(runtimeErrorOf([&] { real.calculate(TMathVector{1.0, 2.0, 3.0}); }), PERIOD_SIZE_ERROR);
    // Nominal terms do not read the inflation rates.
    nominal.m_inflationRates.clear();
    EXPECT_EQ(runtimeErrorOf([&] { nominal.calculate(TMathVector{1.0, 2.0, 3.0}); }), "no error");
}

// ---------------------------------------------------------------- units of production

namespace {
TFiscalUnitOfProductionDepreciation unitsOfProduction(int firstYear, const TMathVector& investment,
                                                      const TMathVector& production) {
    TFiscalUnitOfProductionDepreciation calculator(yearlyPeriods(firstYear, 3));
    calculator.m_realTerms = 0;
    calculator.m_depreciationPeriod = period(day(firstYear, 1, 1), day(firstYear + 2, 12, 31));
    calculator.m_investment = investment;
    calculator.m_production = production;
    return calculator;
}
}  // namespace

TEST(FiscalUnitOfProductionDepreciation, WritesOffTheShareOfTheRemainingProduction) {
    TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {1.0, 1.0, 2.0});
    calculator.calculate();
    // Shares of the remaining production 1/4, 1/3, 2/2: 250; 750 / 3 = 250; the remaining 500.
    EXPECT_TRUE(isClose(calculator.m_depreciation, {250.0, 250.0, 500.0}));
}

TEST(FiscalUnitOfProductionDepreciation, AcceleratesTwoAndAHalfTimesFrom2018) {
    TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2018, {1000.0, 0.0, 0.0}, {1.0, 1.0, 2.0});
    calculator.calculate();
    // 0.25 x 2.5 = 0.625 -> 625; (1/3) x 2.5 of 375 = 312.5; 1 x 2.5 capped at 1 -> the remaining 62.5.
    EXPECT_TRUE(isClose(calculator.m_depreciation, {625.0, 312.5, 62.5}));
}

TEST(FiscalUnitOfProductionDepreciation, ExhaustedProductionWritesOffTheRestNotANumber) {
    TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    calculator.calculate();
    // Shares 1/1, then 0/0 twice: a 0/0 share counts as 1 of the nothing left, so no NaN reaches the result.
    EXPECT_EQ(calculator.m_depreciation, (TMathVector{1000.0, 0.0, 0.0}));
}

TEST(FiscalUnitOfProductionDepreciation, NoPositiveTotalProductionGivesNothing) {
    for (const TMathVector& production : {TMathVector{0.0, 0.0, 0.0}, TMathVector{-1.0, 0.0, 1.0}, TMathVector{}}) {
        TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, production);
        calculator.calculate();
        EXPECT_EQ(calculator.m_depreciation, (TMathVector{0.0, 0.0, 0.0}));
    }
}

TEST(FiscalUnitOfProductionDepreciation, RealTermsCarryAnEarlyInvestmentToTheWindowAndDeflateItsSchedule) {
    TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {0.0, 1.0, 1.0});
    calculator.m_realTerms = 1;
    calculator.m_inflationRates = TMathVector{0.1, 0.1, 0.1};
    calculator.m_depreciationPeriod = period(day(2016, 6, 1), day(2017, 12, 31));
    calculator.calculate();
    // 2016-01-01 (the day after 2015) is before F = 2016-06-01: V = 1000 x 1.1^(-365/365.25), j = 2016.
    // Shares from 2016: 1/2, then the rest; the 2017 amount deflated by 1.1^(-366/365.25) (2016 is leap).
    const double carried = 1000.0 * std::pow(1.1, -365.0 / 365.25);
    EXPECT_TRUE(
        isClose(calculator.m_depreciation, {0.0, carried / 2.0, carried / 2.0 * std::pow(1.1, -366.0 / 365.25)}));
}

TEST(FiscalUnitOfProductionDepreciation, AbsentWindowGivesNoSchedule) {
    TFiscalUnitOfProductionDepreciation calculator = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {1.0, 1.0, 2.0});
    calculator.m_depreciationPeriod = absentPeriod();
    calculator.calculate();
    EXPECT_EQ(calculator.m_depreciation, (TMathVector{0.0, 0.0, 0.0}));
}

TEST(FiscalUnitOfProductionDepreciation, SeriesOfAnotherLengthThanThePeriodsAreTheSizeError) {
    TFiscalUnitOfProductionDepreciation shortProduction = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {1.0, 1.0});
    EXPECT_EQ(runtimeErrorOf([&] { shortProduction.calculate(); }), PERIOD_SIZE_ERROR);
    TFiscalUnitOfProductionDepreciation shortInvestment = unitsOfProduction(2015, {1000.0}, {1.0, 1.0, 2.0});
    EXPECT_EQ(runtimeErrorOf([&] { shortInvestment.calculate(); }), PERIOD_SIZE_ERROR);
    TFiscalUnitOfProductionDepreciation shortRates = unitsOfProduction(2015, {1000.0, 0.0, 0.0}, {1.0, 1.0, 2.0});
    shortRates.m_realTerms = 1;
    shortRates.m_inflationRates = TMathVector{0.1};
    EXPECT_EQ(runtimeErrorOf([&] { shortRates.calculate(); }), PERIOD_SIZE_ERROR);
    EXPECT_EQ(runtimeErrorOf([&] { shortRates.depreciateInvestment(1.0, TMathVector{1.0}, 0); }), PERIOD_SIZE_ERROR);
    // A start past the last period gives an empty schedule.
    EXPECT_EQ(shortRates.depreciateInvestment(1.0, TMathVector{1.0, 1.0, 1.0}, 3), (TMathVector{0.0, 0.0, 0.0}));
}

// ---------------------------------------------------------------- straight line

namespace {
// Monthly periods from January 2020, an investment of 398 in January, a wide window.
TFiscalLinearDepreciation straightLine(int months, double usefulLife) {
    TFiscalLinearDepreciation calculator(monthlyPeriods(2020, 1, months));
    calculator.m_realTerms = 0;
    calculator.m_usefulLife = usefulLife;
    calculator.m_depreciationPeriod = period(day(2020, 1, 1), day(2030, 12, 31));
    calculator.m_investment = TMathVector(static_cast<std::size_t>(months), 0.0);
    calculator.m_investment[0] = 398.0;
    return calculator;
}
}  // namespace

TEST(FiscalLinearDepreciation, WritesOffOneMoreMonthThanTheUsefulLifeAtValueOverDPlusOnePerDay) {
    TFiscalLinearDepreciation calculator = straightLine(15, 1.0);
    calculator.calculate();
    // N = 1 + 12 = 13 months, E = 2021-02-01, D = 366 + 31 = 397 days, a = 398 / 398 = 1 per day:
    // each month January 2020 to January 2021 receives its days; February 2021 nothing.
    EXPECT_TRUE(isClose(calculator.m_depreciation, {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 0, 0}));
    // The schedule sums to V x D / (D + 1) = 397.
    EXPECT_TRUE(isClose(calculator.m_depreciation.sum(), 397.0));
}

TEST(FiscalLinearDepreciation, TheWindowStopsTheScheduleAfterTheMonthHoldingTheDayAfterItsLastDay) {
    TFiscalLinearDepreciation calculator = straightLine(15, 1.0);
    // The day after L is 2020-05-16: months beginning before 2020-05-31 are January to May.
    calculator.m_depreciationPeriod = period(day(2020, 1, 1), day(2020, 5, 15));
    calculator.calculate();
    EXPECT_TRUE(isClose(calculator.m_depreciation, {31, 29, 31, 30, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(FiscalLinearDepreciation, NoUsefulLifeOrNoWindowGivesNothing) {
    struct Case {
        const char* name;
        double usefulLife;
        Kestrava::TDatePeriod window;
    };
    const Kestrava::TDate absent(boost::gregorian::not_a_date_time);
    const Case cases[] = {
        {"zero useful life", 0.0, period(day(2020, 1, 1), day(2030, 12, 31))},
        {"negative useful life", -1.0, period(day(2020, 1, 1), day(2030, 12, 31))},
        {"NaN useful life", std::numeric_limits<double>::quiet_NaN(), period(day(2020, 1, 1), day(2030, 12, 31))},
        {"first day after last day", 1.0, period(day(2020, 6, 1), day(2020, 5, 31))},
        {"absent window", 1.0, absentPeriod()},
        {"absent last day", 1.0, Kestrava::TDatePeriod(day(2020, 1, 1), absent)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFiscalLinearDepreciation calculator = straightLine(15, c.usefulLife);
        calculator.m_depreciationPeriod = c.window;
        calculator.calculate();
        EXPECT_EQ(calculator.m_depreciation, TMathVector(15, 0.0));
    }
}

TEST(FiscalLinearDepreciation, RealTermsSpreadAnEarlyInvestmentOverTheMonthsBeforeTheWindow) {
    TFiscalLinearDepreciation calculator(monthlyPeriods(2020, 1, 6));
    calculator.m_usefulLife = 0.1;  // 12 x 0.1 = 1.2: N = 1 + 1 = 2 months
    calculator.m_depreciationPeriod = period(day(2020, 3, 10), day(2020, 12, 31));
    calculator.m_investment = TMathVector{600.0, 0, 0, 0, 0, 0};
    calculator.m_inflationRates = TMathVector(6, 0.1);
    calculator.calculate();
    // January ends before March (F's month): S = 2020-03-01, D0 = 31 + 29 = 60 days;
    // V' = (600 / 60) x 31 + 1.1^(-31/365.25) x (600 / 60) x 29.
    const double january = std::pow(1.1, -31.0 / 365.25);
    const double carried = 310.0 + january * 290.0;
    // Schedule from March: E = 2020-05-01, D = 31 + 30 = 61, a = V' / 62; March 31 a, April 30 a deflated
    // by March's 1.1^(-31/365.25).
    const double a = carried / 62.0;
    EXPECT_TRUE(isClose(calculator.m_depreciation, {0.0, 0.0, 31.0 * a, 30.0 * a * january, 0.0, 0.0}));
}

TEST(FiscalLinearDepreciation, ACarriedMonthOutsideThePeriodsFails) {
    // Periods January and March 2020: February lies in no period.
    const std::vector<Kestrava::TDatePeriod> periods = {period(day(2020, 1, 1), day(2020, 1, 31)),
                                                        period(day(2020, 3, 1), day(2020, 3, 31))};
    TFiscalLinearDepreciation calculator(periods);
    calculator.m_usefulLife = 1.0;
    calculator.m_depreciationPeriod = period(day(2020, 3, 15), day(2020, 12, 31));
    calculator.m_investment = TMathVector{100.0, 0.0};
    const Kestrava::TException e = KestravaTest::exceptionOf([&] { calculator.calculate(); });
    EXPECT_EQ(e.getMessage(), "The monthly period analyzed should not be outside the cash flow periods");
    EXPECT_EQ(e.getSourceFile(), "SourceCode\\LibDecisionAnalysis\\FiscalLibrary\\FiscalLinearDepreciation");
    EXPECT_EQ(e.getLineNumber(), 157);
    EXPECT_EQ(e.getCondition(), "");
}

TEST(FiscalLinearDepreciation, InvestmentOfAnotherLengthIsTheSizeErrorAndNoInvestmentGivesNothing) {
    TFiscalLinearDepreciation calculator = straightLine(15, 1.0);
    calculator.m_investment = TMathVector{398.0, 0.0};
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(); }), PERIOD_SIZE_ERROR);
    calculator.m_investment.clear();
    calculator.calculate();
    EXPECT_EQ(calculator.m_depreciation, TMathVector(15, 0.0));
}

// ---------------------------------------------------------------- provisioning

TEST(FiscalLinearProvisioning, AccruesALaterAmountEvenlyPerDayFromTheWindowMonth) {
    TFiscalLinearProvisioning calculator(monthlyPeriods(2020, 1, 6));
    calculator.m_provisioningPeriod = period(day(2020, 2, 10), day(2030, 12, 31));
    calculator.m_values = TMathVector{5.0, 7.0, 0.0, 0.0, 90.0, 0.0};
    calculator.calculate();
    // 90 in May: S = 2020-02-01, T = 29 + 31 + 30 = 90 days: February 29, March 31, April 30.
    // 5 in January (before F's month) and 7 in February (F's month) stay in their periods.
    EXPECT_TRUE(isClose(calculator.m_provisions, {5.0, 7.0 + 29.0, 31.0, 30.0, 0.0, 0.0}));
}

TEST(FiscalLinearProvisioning, MonthsBeforeTheTimelineAreDropped) {
    TFiscalLinearProvisioning calculator(yearlyPeriods(2020, 2));
    calculator.m_provisioningPeriod = period(day(2019, 6, 15), day(2030, 12, 31));
    calculator.m_values = TMathVector{0.0, 580.0};
    calculator.calculate();
    // S = 2019-06-01, T = 2021-01-01 - 2019-06-01 = 214 + 366 = 580 days; June to December 2019 lie in no
    // period; the months of 2020 add 366 x 580 / 580.
    EXPECT_TRUE(isClose(calculator.m_provisions, {366.0, 0.0}));
}

TEST(FiscalLinearProvisioning, ACalculatorUsedAgainWalksTheMonthsOfEachNewWindowAndPeriods) {
    // One calculator run four times, as a kept one is, its provisions zeroed before each run.
    TFiscalLinearProvisioning calculator(monthlyPeriods(2020, 1, 6));
    const auto run = [&calculator](const Kestrava::TDatePeriod& window, const TMathVector& values) {
        calculator.m_provisioningPeriod = window;
        calculator.m_values = values;
        calculator.m_provisions.assignZeros(values.size());
        calculator.calculate();
        return calculator.m_provisions;
    };
    const Kestrava::TDatePeriod fromFebruary = period(day(2020, 2, 10), day(2030, 12, 31));  // S = 2020-02-01
    // 60 in April: T = 29 + 31 = 60 days; 121 in June: T = 29 + 31 + 30 + 31 = 121 days.
    EXPECT_TRUE(isClose(run(fromFebruary, {0.0, 0.0, 0.0, 60.0, 0.0, 121.0}),
                        {0.0, 29.0 + 29.0, 31.0 + 31.0, 30.0, 31.0, 0.0}));
    // A shorter walk of the same window: 29 in March, T = 29 days.
    EXPECT_TRUE(isClose(run(fromFebruary, {0.0, 0.0, 29.0, 0.0, 0.0, 0.0}), {0.0, 29.0, 0.0, 0.0, 0.0, 0.0}));
    // Another window, S = 2020-03-01: 61 in May, T = 31 + 30 = 61 days.
    EXPECT_TRUE(isClose(run(period(day(2020, 3, 5), day(2030, 12, 31)), {0.0, 0.0, 0.0, 0.0, 61.0, 0.0}),
                        {0.0, 0.0, 31.0, 30.0, 0.0, 0.0}));
    // Other periods, the same window: two years; 306 in 2021, T = 2021-01-01 - 2020-03-01 = 306 days,
    // every month from March to December 2020 in the first year.
    calculator.m_periods = yearlyPeriods(2020, 2);
    EXPECT_TRUE(isClose(run(period(day(2020, 3, 5), day(2030, 12, 31)), {0.0, 306.0}), {306.0, 0.0}));
}

TEST(FiscalLinearProvisioning, AbsentWindowKeepsEveryAmountInItsPeriod) {
    TFiscalLinearProvisioning calculator(monthlyPeriods(2020, 1, 3));
    calculator.m_values = TMathVector{1.0, 0.0, 3.0};
    calculator.calculate();
    EXPECT_EQ(calculator.m_provisions, (TMathVector{1.0, 0.0, 3.0}));
    calculator.m_values = TMathVector{1.0};
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(); }), PERIOD_SIZE_ERROR);
}

// ---------------------------------------------------------------- kept calculators

TEST(KeptCalculator, IsKeptForTheSameRevisionAndBuiltAnewOnTheNewPeriodsWhenItChanges) {
    TKeptCalculator<TFiscalLinearProvisioning> kept;
    TFiscalLinearProvisioning& first = kept.on(monthlyPeriods(2020, 1, 3), 1);
    EXPECT_EQ(first.m_provisions, (TMathVector{0.0, 0.0, 0.0}));
    first.m_provisions = TMathVector{9.0, 9.0, 9.0};
    // The same revision: the same calculator, with what its last run left.
    TFiscalLinearProvisioning& again = kept.on(monthlyPeriods(2020, 1, 3), 1);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.m_provisions, (TMathVector{9.0, 9.0, 9.0}));
    // New periods: a new calculator on them, its series of their length.
    TFiscalLinearProvisioning& rebuilt = kept.on(yearlyPeriods(2020, 2), 2);
    EXPECT_EQ(rebuilt.m_periods, yearlyPeriods(2020, 2));
    EXPECT_EQ(rebuilt.m_provisions, (TMathVector{0.0, 0.0}));
    EXPECT_EQ(rebuilt.m_values, (TMathVector{0.0, 0.0}));
}
