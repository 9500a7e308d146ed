#pragma once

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

// The first period (in list order) holding the day, or NO_PERIOD.
std::size_t findPeriod(const std::vector<TDatePeriod>& periods, TDate day);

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
