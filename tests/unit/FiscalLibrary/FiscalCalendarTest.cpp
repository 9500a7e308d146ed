// The calendar arithmetic of the fiscal calculators against the date library's own: month
// bounds, month arithmetic and month counts for days across the library's whole range, the
// range errors at its ends, and the period lookup against the linear search.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

using namespace Kestrava;
namespace FC = FiscalCalendar;
using boost::gregorian::days;

namespace {

// Every day of the years near the range's ends and of 1896-1904 and 1996-2104 (leap-year
// rules), and every 17th day elsewhere.
std::vector<TDate> sampleDays() {
    std::vector<TDate> sample;
    // Three century years fall in the daily spans: 1900 and 2100, which have no 29 February, and
    // 2000, which has one.
    const auto everyDay = [](int year) {
        return year <= 1405 || (year >= 1896 && year <= 1904) || (year >= 1996 && year <= 2104) || year >= 9995;
    };
    for (TDate day(1400, 1, 1); day <= TDate(9999, 12, 31);) {
        sample.push_back(day);
        const bool dense = everyDay(day.year());
        if (day == TDate(9999, 12, 31)) {
            break;
        }
        day = dense ? day + days(1) : std::min(day + days(17), TDate(9999, 12, 31));
    }
    return sample;
}

TEST(FiscalCalendar, MonthBoundsAndMonthArithmeticAreThoseOfTheDateLibrary) {
    const std::vector<TDate> sample = sampleDays();
    // About 47,000 days come from the daily spans and 182,000 from the 17-day step, so this guards
    // against a sampling loop that ends early and lets the comparisons below pass on a handful of
    // days.
    ASSERT_GT(sample.size(), 100000u);
    const TDate reference(2024, 2, 29);
    for (const TDate day : sample) {
        SCOPED_TRACE(day.day_number());
        const auto ymd = day.year_month_day();
        ASSERT_EQ(FC::lastDayOfMonth(day), day.end_of_month());
        ASSERT_EQ(FC::firstDayOfMonth(day), TDate(ymd.year, ymd.month, 1));
        // December 9999 has no following month in the library's range, so the comparison ends with
        // 9999-11-30, whose next month still starts on a valid day.
        if (day < TDate(9999, 12, 1)) {
            ASSERT_EQ(FC::firstDayOfNextMonth(day), day.end_of_month() + days(1));
        }
        // The count looks at calendar months and ignores the day: from 2024-02-29 to 2024-03-01 it
        // is 1, to 2024-02-01 it is 0, and to 2023-12-31 it is -12 + 10 = -2.
        ASSERT_EQ(FC::monthsBetween(reference, day), (static_cast<long>(ymd.year) - 2024) * 12 + (ymd.month - 2));
        for (const long n : {-13L, -1L, 1L, 3L, 12L}) {
            // Months are numbered from zero so that division and remainder give back the year and
            // month: January 2024 less 13 months is 24288 - 13 = 24275, which is year 2022 with
            // remainder 11, so December 2022.
            const long index = static_cast<long>(ymd.year) * 12 + (ymd.month - 1) + n;
            const long year = index / 12;
            const long month = index % 12 + 1;
            if (year < 1400 || year > 9999) {
                ASSERT_THROW(FC::addMonths(day, n), std::out_of_range);
                continue;
            }
            const unsigned short lastDay = boost::gregorian::gregorian_calendar::end_of_month_day(
                static_cast<unsigned short>(year), static_cast<unsigned short>(month));
            // The day is kept and only cut to the target month's length: 2024-01-31 plus one month
            // is 2024-02-29, but 2024-02-29 plus one month is 2024-03-29. Boost's own month
            // arithmetic differs here, as it moves a month's end to a month's end.
            const TDate expected(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                 std::min<unsigned short>(ymd.day, lastDay));
            ASSERT_EQ(FC::addMonths(day, n), expected);
        }
    }
}

TEST(FiscalCalendar, DaysOutsideTheRangeRaiseTheDateLibrarysRangeError) {
    const TDate afterRange = TDate(9999, 12, 31) + days(1);  // a day number past 9999-12-31
    const TDate absent(boost::gregorian::not_a_date_time);
    for (const TDate day : {afterRange, absent}) {
        EXPECT_THROW(FC::lastDayOfMonth(day), std::out_of_range);
        EXPECT_THROW(FC::firstDayOfMonth(day), std::out_of_range);
        EXPECT_THROW(FC::firstDayOfNextMonth(day), std::out_of_range);
        EXPECT_THROW(FC::addMonths(day, 1), std::out_of_range);
        EXPECT_THROW(FC::monthsBetween(TDate(2020, 1, 1), day), std::out_of_range);
    }
    // The month here runs from the given day to the day before the same day a month later, so
    // 11-15 gives 12-14. From 9999-12-01 it would end on 9999-12-31, itself a valid day, yet the
    // range error is expected: the same day a month later is past the range.
    EXPECT_THROW(FC::lastDayOfMonthFrom(TDate(9999, 12, 1)), std::out_of_range);
    EXPECT_EQ(FC::lastDayOfMonthFrom(TDate(9999, 11, 15)), TDate(9999, 12, 14));
}

TEST(FiscalCalendar, WalkBoundsBeforeTheLastYearAllowAnEarlyStop) {
    EXPECT_TRUE(FC::isBoundBeforeLastYear(TDate(2059, 1, 1)));
    EXPECT_TRUE(FC::isBoundBeforeLastYear(TDate(9998, 12, 31)));
    // The answer changes between 9998-12-31 and 9999-01-01; the days tested in 9999 give false
    // however early they fall, and so does a date that is not a date.
    EXPECT_FALSE(FC::isBoundBeforeLastYear(TDate(9999, 1, 1)));
    EXPECT_FALSE(FC::isBoundBeforeLastYear(TDate(9999, 12, 30)));
    EXPECT_FALSE(FC::isBoundBeforeLastYear(TDate(boost::gregorian::not_a_date_time)));
}

TEST(FiscalCalendar, PeriodLookupFindsWhatTheLinearSearchFinds) {
    const TDatePeriod absent = FC::absentPeriod();
    const auto period = [](int y1, int m1, int d1, int y2, int m2, int d2) {
        return FC::makePeriod(TDate(y1, m1, d1), TDate(y2, m2, d2));
    };
    const std::vector<std::vector<TDatePeriod>> lists = {
        {},  // no period
        {period(2020, 1, 1, 2020, 12, 31), period(2021, 1, 1, 2021, 12, 31),
         period(2022, 1, 1, 2022, 12, 31)},                                            // a time frame
        {period(2020, 1, 1, 2020, 3, 31), period(2020, 5, 1, 2020, 5, 31)},            // with a gap
        {period(2021, 1, 1, 2021, 12, 31), period(2020, 1, 1, 2020, 12, 31)},          // out of order
        {period(2020, 1, 1, 2020, 12, 31), period(2020, 6, 1, 2021, 5, 31)},           // overlapping
        {period(2020, 1, 1, 2020, 12, 31), absent, period(2021, 1, 1, 2021, 12, 31)},  // an absent one
        {period(2021, 1, 1, 2020, 1, 1), period(2020, 1, 1, 2020, 12, 31)},            // a reversed one
    };
    for (std::size_t l = 0; l < lists.size(); ++l) {
        SCOPED_TRACE(l);
        const FC::TPeriodLookup lookup(lists[l]);
        // The latest last day among the list's real periods. It stays special when there is none,
        // as for the empty list, and each day then counts as past every period.
        TDate lastHeld(boost::gregorian::not_a_date_time);
        for (const TDatePeriod& p : lists[l]) {
            // The maximum is kept, not the last element's day: in the list out of order 2021-12-31
            // comes first and must survive the 2020 period after it. The special start value needs
            // its own test because it does not order as an early day.
            if (FC::isRealPeriod(p) && (lastHeld.is_special() || lastHeld < p.last())) {
                lastHeld = p.last();
            }
        }
        for (TDate day(2019, 12, 25); day <= TDate(2022, 1, 7); day += days(1)) {
            ASSERT_EQ(lookup.find(day), FC::findPeriod(lists[l], day)) << day.day_number();
            ASSERT_EQ(lookup.isPastEveryPeriod(day), lastHeld.is_special() || lastHeld < day) << day.day_number();
        }
        EXPECT_EQ(lookup.find(TDate(boost::gregorian::not_a_date_time)), FC::NO_PERIOD);
    }
}

}  // namespace

namespace {

TEST(FiscalCalendar, DayIntervalsIntersectAsPeriodsDo) {
    using boost::gregorian::neg_infin;
    using boost::gregorian::not_a_date_time;
    using boost::gregorian::pos_infin;
    const TDate a(2020, 3, 10);
    const TDate b(2020, 4, 20);
    const TDate specials[] = {TDate(not_a_date_time), TDate(pos_infin), TDate(neg_infin)};
    std::vector<TDatePeriod> periods = {FC::makePeriod(a, b), FC::makePeriod(b, a), FC::absentPeriod()};
    for (const TDate s : specials) {
        periods.emplace_back(a, s);  // a special end
        periods.emplace_back(s, b);  // a special begin
        periods.emplace_back(s, s);
    }
    for (std::size_t p = 0; p < periods.size(); ++p) {
        SCOPED_TRACE(p);
        // One converted interval serves all the ranges below, so whatever dayIntervalOf makes of a
        // reversed or special period has to give the same count as the date version for each of
        // them.
        const FC::TDayInterval interval = FC::dayIntervalOf(periods[p]);
        // The ranges start before, inside and after 2020-03-10 to 2020-04-20. Length 0 makes first
        // and last the same day, and with length 40 the range from 2020-03-11 ends exactly on the
        // period's last day.
        for (TDate first(2020, 2, 25); first <= TDate(2020, 5, 5); first += days(3)) {
            for (const long length : {0L, 1L, 9L, 40L}) {
                const TDate last = first + days(length);
                ASSERT_EQ(FC::intersectionDays(FC::dayNumberOf(first), FC::dayNumberOf(last), interval),
                          FC::intersectionDays(first, last, periods[p]))
                    << first.day_number() << " " << length;
            }
        }
    }
}

}  // namespace

namespace {

TEST(FiscalCalendar, ForwardLookupsFindWhatTheLinearSearchFinds) {
    const auto period = [](int y1, int m1, int d1, int y2, int m2, int d2) {
        return FC::makePeriod(TDate(y1, m1, d1), TDate(y2, m2, d2));
    };
    const std::vector<TDatePeriod> periods = {period(2020, 1, 1, 2020, 3, 31), period(2020, 5, 1, 2020, 5, 31),
                                              period(2020, 6, 1, 2020, 12, 31)};
    const FC::TPeriodLookup lookup(periods);
    // Forward, then steps back and into the gap: each lookup as the linear search.
    std::size_t cursor = 0;
    for (TDate day(2019, 12, 30); day <= TDate(2021, 1, 2); day += days(1)) {
        ASSERT_EQ(lookup.findForward(day, cursor), FC::findPeriod(periods, day)) << day.day_number();
    }
    // The cursor is not reset here: it keeps whatever the walk past 2020-12-31 left in it, and a
    // stale position must not change an answer. The jumps include a day before all the periods and
    // end on the first day of the first one.
    for (const TDate day : {TDate(2020, 2, 1), TDate(2020, 4, 15), TDate(2020, 5, 2), TDate(2019, 1, 1),
                            TDate(2020, 12, 31), TDate(2020, 1, 1)}) {
        ASSERT_EQ(lookup.findForward(day, cursor), FC::findPeriod(periods, day)) << day.day_number();
    }
}

}  // namespace

namespace {

TEST(FiscalCalendar, CalendarMonthsStepAsTheMonthBoundsGo) {
    for (const TDate start : {TDate(1400, 1, 1), TDate(1899, 11, 17), TDate(2024, 2, 29), TDate(9998, 12, 31)}) {
        SCOPED_TRACE(start.day_number());
        FC::TCalendarMonths months(start);
        TDate month = FC::firstDayOfMonth(start);
        // The walk covers about ten years, and the first condition ends it sooner near the range's
        // end: from 9998-12-31 it checks December 9998 to November 9999, so firstDayOfNextMonth is
        // not asked for a month past the range.
        while (month < TDate(9999, 12, 1) && month < start + days(3660)) {
            ASSERT_EQ(months.first(), month);
            ASSERT_EQ(months.last(), FC::lastDayOfMonth(month));
            month = FC::firstDayOfNextMonth(month);
            months.next();
        }
    }
    // Past the library's last month the step raises nothing.
    FC::TCalendarMonths last(TDate(9999, 12, 5));
    EXPECT_EQ(last.last(), TDate(9999, 12, 31));
    EXPECT_NO_THROW(last.next());
    EXPECT_EQ(last.first(), TDate(9999, 12, 31) + days(1));
    EXPECT_THROW(FC::TCalendarMonths(TDate(boost::gregorian::not_a_date_time)), std::out_of_range);
}

}  // namespace

namespace {

// A month walk over the table of a period list gives, month by month, what the month bounds
// and the linear search give: from before the list's years to after them, for lists with and
// without a table (gaps, mid-month periods, a list out of order, an absent period).
TEST(FiscalCalendar, MonthWalksReadTheMonthsAndPeriodsTheArithmeticGives) {
    const auto period = [](int y1, int m1, int d1, int y2, int m2, int d2) {
        return FC::makePeriod(TDate(y1, m1, d1), TDate(y2, m2, d2));
    };
    const std::vector<std::vector<TDatePeriod>> lists = {
        {period(2020, 1, 1, 2020, 12, 31), period(2021, 1, 1, 2021, 12, 31)},                     // years
        {period(2020, 3, 1, 2020, 5, 31), period(2020, 6, 1, 2020, 8, 31)},                       // quarters
        {period(2020, 1, 15, 2020, 2, 14), period(2020, 2, 15, 2020, 3, 14)},                     // mid-month
        {period(2020, 1, 1, 2020, 3, 31), period(2020, 5, 1, 2021, 2, 28)},                       // a gap
        {period(2021, 1, 1, 2021, 12, 31), period(2020, 1, 1, 2020, 12, 31)},                     // out of order
        {period(2020, 1, 1, 2020, 12, 31), FC::absentPeriod(), period(2021, 1, 1, 2021, 1, 31)},  // absent
        {},
    };
    // Expected table sizes in months. A table spans whole calendar years, from the first period's
    // year to the last one's: six months of 2020 give 12, and 2020-01-01 to 2021-02-28 gives 24.
    // Zero marks a list without a table, where the cursor must still give the same answers.
    const std::size_t withTable[] = {24, 12, 12, 24, 0, 0, 0};
    for (std::size_t l = 0; l < lists.size(); ++l) {
        SCOPED_TRACE(l);
        const std::vector<TDatePeriod>& periods = lists[l];
        const FC::TMonthTable table(periods);
        EXPECT_EQ(table.size(), withTable[l]);
        const FC::TPeriodLookup lookup(periods);
        for (const TDate start : {TDate(2018, 11, 20), TDate(2020, 1, 1), TDate(2020, 7, 31)}) {
            FC::TMonthCursor months(table, lookup, start);
            TDate month = FC::firstDayOfMonth(start);
            // The expected month and the cursor must step together. The end lies past 2021, the
            // last year of the tables, so one walk can enter a table and leave it again.
            for (; month < TDate(2023, 3, 1); month = FC::firstDayOfNextMonth(month), months.next()) {
                SCOPED_TRACE(month.day_number());
                const TDate last = FC::lastDayOfMonth(month);
                ASSERT_EQ(months.first(), month);
                ASSERT_EQ(months.last(), last);
                ASSERT_EQ(months.lastDayAfterMonths(1), last);
                // The count includes the current month: from January 2020 the third month is
                // March, and the expected day is 2020-04-01 less one, 2020-03-31.
                ASSERT_EQ(months.lastDayAfterMonths(3), FC::addMonths(month, 3) - days(1));
                // The month's last and first days are looked up separately because the period can
                // change within a month: in the mid-month list February 2020 starts in period 0
                // and ends in period 1, while January starts in none.
                ASSERT_EQ(months.lastPeriod(), FC::findPeriod(periods, last));
                const std::size_t i = FC::findPeriod(periods, month);
                ASSERT_EQ(months.firstPeriod(), i);
                // NO_PERIOD must not be used as an index, so no share is compared for a month
                // starting outside the periods. Otherwise the whole month is set against the
                // period its first day lies in, even if that period ends before the month does.
                if (i != FC::NO_PERIOD) {
                    ASSERT_EQ(months.periodShare(), static_cast<double>(FC::daysOf(month, last)) /
                                                        static_cast<double>(FC::daysOf(periods[i])));
                }
            }
        }
    }
}

// Past the table the months are worked out: stepping past the library's last month raises
// nothing, the bounds of a month past it raise the library's range error.
TEST(FiscalCalendar, MonthWalksPastTheLibrarysLastMonthRaiseItsRangeError) {
    const std::vector<TDatePeriod> periods = {FC::makePeriod(TDate(9999, 1, 1), TDate(9999, 12, 31))};
    const FC::TMonthTable table(periods);
    ASSERT_EQ(table.size(), 12u);
    const FC::TPeriodLookup lookup(periods);
    FC::TMonthCursor months(table, lookup, TDate(9999, 10, 1));
    // Counted from October the third month is December, whose last day is valid; the error is
    // still expected, since three months on from October is January 10000.
    EXPECT_THROW(months.lastDayAfterMonths(3), std::out_of_range);
    EXPECT_EQ(months.lastDayAfterMonths(2), TDate(9999, 11, 30));
    months.next();
    months.next();
    EXPECT_EQ(months.last(), TDate(9999, 12, 31));
    EXPECT_NO_THROW(months.next());
    EXPECT_EQ(months.first(), TDate(9999, 12, 31) + days(1));
    EXPECT_THROW(months.last(), std::out_of_range);
}

}  // namespace
