#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace Kestrava {

// A calendar day: the date library's Gregorian day number. The default value is
// not-a-date, the absent date, which compares greater than every real day.
using TDate = boost::gregorian::date;
// A period of days, both ends included: begin() is its first day, last() its last.
// Built from (begin, end) it runs from begin to the day before end.
using TDatePeriod = boost::gregorian::date_period;
// A cash instant: a date and time with microsecond resolution.
using TCashInstant = boost::posix_time::ptime;

// Day distances between cash instants are their whole seconds over the seconds of a day,
// so half days occur.
constexpr double SECONDS_PER_DAY = 86400.0;
// Days per year of every rate and exponent over days: discounting (1 + r)^-(d / 365.25),
// deflation and indexing (1 + i)^(d / 365.25), periods in years d / 365.25.
constexpr double DAYS_PER_YEAR = 365.25;

}  // namespace Kestrava
