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

}  // namespace Kestrava
