#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

// Calendar arithmetic shared by the fiscal calculators. Every period is a (first day,
// last day) pair with both days included; the absent date (not-a-date) compares
// greater than every real day, so a minimum or maximum of dates keeps that rule.
namespace Kestrava {
namespace FiscalCalendar {

// Returned by findPeriod when no period holds the day.
constexpr std::size_t NO_PERIOD = static_cast<std::size_t>(-1);

// Days per year of the deflation and indexing exponents: (1 + i)^(d / 365.25) (Dates.h).
using Kestrava::DAYS_PER_YEAR;

// A period from its first and its last day (both included).
TDatePeriod makePeriod(TDate first, TDate last);
// The absent period (not-a-date, not-a-date).
TDatePeriod absentPeriod();

// True for a real calendar day (not the absent date nor an infinity).
inline bool isRealDate(TDate day) { return !day.is_special(); }
// True when the period has real bounds and its last day is not before its first.
bool isRealPeriod(const TDatePeriod& period);

// last - first + 1; 0 for a period without real bounds or whose last day is before its first.
long daysOf(TDate first, TDate last);
long daysOf(const TDatePeriod& period);

// Days of the intersection of [first, last] with the period (0 when they do not meet).
long intersectionDays(TDate first, TDate last, const TDatePeriod& period);
// True when [first, last] and the period share at least one day.
bool overlaps(TDate first, TDate last, const TDatePeriod& period);

// A period as a closed interval of day numbers, for intersections with real days in inner
// loops: a bound that is not a real day stands for what it is in the order of days (the
// absent date after every day, an infinity beyond every day), and a period that can meet
// no real day is empty (first > last).
struct TDayInterval {
    long first;
    long last;
};
TDayInterval dayIntervalOf(const TDatePeriod& period);
// The day number of a real day.
inline long dayNumberOf(TDate day) { return static_cast<long>(day.day_number()); }
// intersectionDays(first, last, period) for real days first and last given as day numbers.
inline long intersectionDays(long first, long last, const TDayInterval& interval) {
    const long days = std::min(last, interval.last) - std::max(first, interval.first) + 1;
    return days > 0 ? days : 0;
}

// The first period (in list order) holding the day, or NO_PERIOD.
std::size_t findPeriod(const std::vector<TDatePeriod>& periods, TDate day);

// findPeriod over one period list, for walks that look up many days: built once (linear in
// the periods), each lookup a binary search when the periods have real bounds and follow
// one another without overlapping (the time frame's periods do), else findPeriod itself.
class TPeriodLookup {
public:
    explicit TPeriodLookup(const std::vector<TDatePeriod>& periods);

    std::size_t find(TDate day) const;
    // find(day) for a walk that meets its days in increasing order: the search goes on from
    // the cursor (0 at the walk's start), which it leaves at the period found.
    std::size_t findForward(TDate day, std::size_t& cursor) const;
    // True when no period holds the day or any later day: every real period ends before it.
    // A walk forward in time may stop at such a day, since nothing it meets later lands in
    // a period.
    bool isPastEveryPeriod(TDate day) const { return !m_hasRealPeriod || m_lastHeldDay < day; }
    // True when the periods have real bounds and follow one another without overlapping.
    bool isOrdered() const { return m_ordered && m_hasRealPeriod; }
    const std::vector<TDatePeriod>& getPeriods() const { return m_periods; }

private:
    const std::vector<TDatePeriod>& m_periods;
    bool m_ordered = true;
    bool m_hasRealPeriod = false;
    TDate m_lastHeldDay;
};

// True when a walk forward in time bounded by this day stays inside the date library's
// range, whatever it computes up to a quarter past the bound: the bound lies before the
// year 9999. A walk whose bound lies in 9999 (or is not a real day) runs in full, so that it
// raises the date library's range error exactly where it always did.
bool isBoundBeforeLastYear(TDate bound);

TDate firstDayOfMonth(TDate day);
TDate lastDayOfMonth(TDate day);
TDate firstDayOfNextMonth(TDate day);
// The same day of the month n calendar months later, clipped to the length of that month
// (2020-01-31 plus one month is 2020-02-29). Outside the years 1400 to 9999 the date
// library raises its range error.
TDate addMonths(TDate day, long n);
// The day before the same day one calendar month later: the last day of a month that
// begins on the given day.
TDate lastDayOfMonthFrom(TDate first);
// The calendar months one after another from the month of a day: the first and the last day
// of each, as firstDayOfNextMonth and lastDayOfMonth give them, counted on from one month to
// the next rather than worked out from each day. Stepping past the library's last month
// raises nothing (the days are then past its range, as firstDayOfNextMonth leaves them).
class TCalendarMonths {
public:
    // The month of the day, which must be a real day of the library's range (else the
    // library's range error).
    explicit TCalendarMonths(TDate day);

    TDate first() const { return m_first; }
    TDate last() const { return m_last; }
    void next();

private:
    TDate m_first;
    TDate m_last;
    long m_year = 0;
    long m_month = 0;
};

// The calendar months of the years over which a list of periods lies (1 January of the first
// period's year to 31 December of the last period's year), worked out once so that the month
// walks of the calculators read each month's bounds and periods instead of computing them:
// the first and the last day of the month, the periods holding them, and the month's days over
// the days of the period holding its first day. Only a list of real periods that follow one
// another without overlapping (the time frame's) has months; for any other list the table is
// empty.
class TMonthTable {
public:
    struct TMonth {
        TDate first;
        TDate last;
        long days;                // last - first + 1
        std::size_t firstPeriod;  // the period holding the first day, or NO_PERIOD
        std::size_t lastPeriod;   // the period holding the last day, or NO_PERIOD
        // days of the month / days of firstPeriod (0 without a period)
        double periodShare;
    };
    // Returned by indexOf for a day outside the table.
    static constexpr std::size_t NO_MONTH = static_cast<std::size_t>(-1);

    TMonthTable() = default;
    explicit TMonthTable(const std::vector<TDatePeriod>& periods);

    std::size_t size() const { return m_months.size(); }
    const TMonth& operator[](std::size_t i) const { return m_months[i]; }
    // The month holding the day, or NO_MONTH.
    std::size_t indexOf(TDate day) const;

private:
    std::vector<TMonth> m_months;
    long m_firstYear = 0;
};

// The calendar months one after another from the month of a day, as the walks step through
// them (each month's last day as lastDayOfMonth gives it, the next month beginning the day
// after): read from a month table of the walk's periods while they lie in it, worked out past
// it (where, as always, a month past the date library's range raises its range error once its
// last day is asked for). The periods of a month are those the lookup finds.
class TMonthCursor {
public:
    TMonthCursor(const TMonthTable& table, const TPeriodLookup& lookup, TDate day);

    TDate first() const { return m_index != TMonthTable::NO_MONTH ? m_table[m_index].first : m_first; }
    TDate last() const { return m_index != TMonthTable::NO_MONTH ? m_table[m_index].last : outside().last; }
    // The days of the month.
    long days() const { return m_index != TMonthTable::NO_MONTH ? m_table[m_index].days : outside().days; }
    // The period holding first() (or last()), or NO_PERIOD.
    std::size_t firstPeriod() const {
        return m_index != TMonthTable::NO_MONTH ? m_table[m_index].firstPeriod : outside().firstPeriod;
    }
    std::size_t lastPeriod() const {
        return m_index != TMonthTable::NO_MONTH ? m_table[m_index].lastPeriod : outside().lastPeriod;
    }
    // days of the month / days of firstPeriod(), when there is one.
    double periodShare() const {
        return m_index != TMonthTable::NO_MONTH ? m_table[m_index].periodShare : outside().periodShare;
    }
    // addMonths(first(), n) minus one day, for n >= 1: the last day of the month n - 1 months on.
    TDate lastDayAfterMonths(long n) const;
    void next() {
        if (m_index != TMonthTable::NO_MONTH && m_index + 1 < m_table.size()) {
            ++m_index;
        } else {
            stepOutside();
        }
    }

private:
    const TMonthTable::TMonth& outside() const;
    // next() from the table's last month or from a month outside the table.
    void stepOutside();

    const TMonthTable& m_table;
    const TPeriodLookup& m_lookup;
    std::size_t m_index;
    // Outside the table: the month's first day, and the rest once asked for.
    TDate m_first;
    mutable TMonthTable::TMonth m_outside{};
    mutable bool m_outsideKnown = false;
};

// Whole calendar months from one day to another: year difference x 12 + month difference,
// the days of the month ignored.
long monthsBetween(TDate from, TDate to);

// (1 + rate)^(exponentDays / 365.25): a negative day count deflates, a positive one indexes.
double inflationFactor(double rate, double exponentDays);

// A per-period series read by index must have one entry per period: otherwise the
// system's size error (std::runtime_error "size mismatch in operator[]").
void requirePeriodSeries(const TMathVector& series, std::size_t periodCount);

}  // namespace FiscalCalendar
}  // namespace Kestrava
