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
