/*
 * Checks two calculators that charge a rate on a base given per period, scaled by the days that
 * count. One takes those days from the overlap of each period with a validity period; the other
 * walks month by month through an investment period and accrues whole months once the later of two
 * start dates has passed. Each test sets the public fields first, then calls calculate with one
 * base value per period and compares m_result.
 */
#include <gtest/gtest.h>

#include "FiscalTestSupport.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProrationCalculators.h"

using Kestrava::TDate;
using Kestrava::TDatePeriod;
using Kestrava::TMathVector;
using Kestrava::Brazil::TAccruedProrationCalculator;
using Kestrava::Brazil::TPeriodProrationCalculator;
using KestravaTest::absentPeriod;
using KestravaTest::day;
using KestravaTest::isClose;
using KestravaTest::monthlyPeriods;
using KestravaTest::period;
using KestravaTest::quarterlyPeriods;
using KestravaTest::runtimeErrorOf;

namespace {
// The onerous-assignment validity: from 2010-12-22 to 9999-12-30.
const TDatePeriod VALIDITY = period(day(2010, 12, 22), day(9999, 12, 30));
}  // namespace

TEST(PeriodProration, ChargesTheShareOfEachPeriodInsideTheValidityPeriod) {
    // Quarters from 2010-07-01: Q3 2010 before the validity, Q4 2010 (92 days) with 10 days inside, Q1 2011.
    TPeriodProrationCalculator calculator(quarterlyPeriods(2010, 7, 3));
    calculator.m_validityPeriod = VALIDITY;
    calculator.m_rate = 0.1;
    calculator.calculate(TMathVector{1000.0, 1000.0, 1000.0});
    // December 22 to 31 is 10 days with both ends counted, so Q4 2010 owes 100 x 10 / 92, about
    // 10.87.
    EXPECT_TRUE(isClose(calculator.m_result, {0.0, 1000.0 * 0.1 * 10.0 / 92.0, 100.0}));
    // The base is kept whole, even for Q3 2010, which is charged nothing.
    EXPECT_EQ(calculator.m_base, (TMathVector{1000.0, 1000.0, 1000.0}));
}

TEST(PeriodProration, AbsentValidityChargesNothingAndAShortBaseIsTheSizeError) {
    TPeriodProrationCalculator calculator(quarterlyPeriods(2010, 7, 3));
    calculator.m_rate = 0.1;
    calculator.calculate(TMathVector{1000.0, 1000.0, 1000.0});
    EXPECT_EQ(calculator.m_result, (TMathVector{0.0, 0.0, 0.0}));
    // The length check does not depend on a validity period: it fails here although none is set.
    EXPECT_EQ(runtimeErrorOf([&] { calculator.calculate(TMathVector{1.0, 2.0}); }), "size mismatch in operator[]");
}

TEST(PeriodProration, ACalculatorUsedAgainFollowsItsNewValidityAndPeriods) {
    // One calculator used three times, as a kept one is: its shares follow each change.
    TPeriodProrationCalculator calculator(quarterlyPeriods(2010, 7, 3));
    calculator.m_rate = 0.1;
    calculator.m_validityPeriod = VALIDITY;
    calculator.calculate(TMathVector{1000.0, 1000.0, 1000.0});
    // From 2010-11-01: 61 of Q4 2010's 92 days are inside; Q3 2010 keeps the 0 it had.
    calculator.m_validityPeriod = period(day(2010, 11, 1), day(9999, 12, 30));
    // Zeroing the results by hand keeps values of the first run out of the comparison.
    calculator.m_result.assignZeros(3);
    calculator.calculate(TMathVector{1000.0, 1000.0, 1000.0});
    EXPECT_TRUE(isClose(calculator.m_result, {0.0, 1000.0 * 0.1 * 61.0 / 92.0, 100.0}));
    // Periods from 2010-10-01 (Q4 2010, Q1 and Q2 2011), same validity: 61 days of 92 again,
    // then whole quarters.
    calculator.m_periods = quarterlyPeriods(2010, 10, 3);
    calculator.m_result.assignZeros(3);
    // Shares left over from the former periods would be 0, 61 / 92 and 1, giving 0, about 132.6
    // and 300 instead of about 66.3, 200 and 300.
    calculator.calculate(TMathVector{1000.0, 2000.0, 3000.0});
    EXPECT_TRUE(isClose(calculator.m_result, {1000.0 * 0.1 * 61.0 / 92.0, 200.0, 300.0}));
}

namespace {
// The validity covers all of 2015, so only the start dates and the investment period decide what
// accrues. With a base of 100, a fully accrued period yields 1.0.
TAccruedProrationCalculator accrued(const std::vector<TDatePeriod>& periods, TDate firstStart, TDate secondStart) {
    TAccruedProrationCalculator calculator(periods);
    calculator.m_validityPeriod = VALIDITY;
    calculator.m_investmentPeriod = period(day(2015, 1, 1), day(2015, 12, 31));
    calculator.m_firstStartDate = firstStart;
    calculator.m_secondStartDate = secondStart;
    calculator.m_rate = 0.01;
    return calculator;
}
}  // namespace

TEST(AccruedProration, MonthsAccrueFromTheFirstMonthBeginningOnOrAfterTheLaterStartDate) {
    // The second date precedes every period, so the first decides; the next test swaps the roles.
    TAccruedProrationCalculator calculator = accrued(monthlyPeriods(2015, 1, 6), day(2015, 3, 15), day(2014, 1, 1));
    calculator.calculate(TMathVector(6, 100.0));
    // March begins before 2015-03-15: April, May and June accrue 100 x 0.01 each.
    EXPECT_TRUE(isClose(calculator.m_result, {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}));
}

TEST(AccruedProration, LongerPeriodsAccrueTheirQualifyingMonthsByDays) {
    // February begins before 2015-02-10 and is dropped whole. Counting its 19 remaining days would
    // give 50 days instead of 31.
    TAccruedProrationCalculator calculator = accrued(quarterlyPeriods(2015, 1, 2), day(2014, 1, 1), day(2015, 2, 10));
    calculator.calculate(TMathVector{100.0, 100.0});
    // Q1 2015 (90 days) accrues March only: 100 x 0.01 x 31 / 90; Q2 (91 days) 30 + 31 + 30 = 91 days of it.
    EXPECT_TRUE(isClose(calculator.m_result, {100.0 * 0.01 * 31.0 / 90.0, 1.0}));
}

TEST(AccruedProration, TheWalkEndsWithTheMonthEndingByTheDayAfterTheInvestmentPeriod) {
    // The day after 2015-04-29 is 2015-04-30: April is the last month; with 2015-04-28 March is.
    for (const auto& c : {std::make_pair(day(2015, 4, 29), 1.0), std::make_pair(day(2015, 4, 28), 0.0)}) {
        TAccruedProrationCalculator calculator = accrued(monthlyPeriods(2015, 1, 6), day(2014, 1, 1), day(2014, 1, 1));
        calculator.m_investmentPeriod = period(day(2015, 1, 1), c.first);
        calculator.calculate(TMathVector(6, 100.0));
        // April is all or nothing: ending on 2015-04-28 yields 0.0, not 28 / 30 of the month.
        EXPECT_TRUE(isClose(calculator.m_result, {1.0, 1.0, 1.0, c.second, 0.0, 0.0}));
    }
}

TEST(AccruedProration, AnAbsentStartDateOrWalkBoundAccruesNothing) {
    const TDate absent(boost::gregorian::not_a_date_time);
    struct Case {
        const char* name;
        TDate firstStart;
        TDatePeriod investment;
    };
    // In the last case the day after the end is 2015-05-02, which alone would still admit January
    // to April. The expected zeros therefore require reversed dates to count as no period.
    const Case cases[] = {
        {"first start date unset", absent, period(day(2015, 1, 1), day(2015, 12, 31))},
        {"investment period absent", day(2014, 1, 1), absentPeriod()},
        {"investment period without a last day", day(2014, 1, 1), TDatePeriod(day(2015, 1, 1), absent)},
        {"investment period ending before it begins", day(2014, 1, 1), period(day(2015, 6, 1), day(2015, 5, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TAccruedProrationCalculator calculator = accrued(monthlyPeriods(2015, 1, 6), c.firstStart, day(2014, 1, 1));
        calculator.m_investmentPeriod = c.investment;
        calculator.calculate(TMathVector(6, 100.0));
        EXPECT_EQ(calculator.m_result, TMathVector(6, 0.0));
    }
    // No periods at all: nothing to walk.
    TAccruedProrationCalculator empty = accrued({}, day(2014, 1, 1), day(2014, 1, 1));
    // The empty base matches the empty period list, so no size error arises.
    empty.calculate(TMathVector{});
    EXPECT_TRUE(empty.m_result.empty());
}
