#include "FiscalCalendar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Kestrava {
namespace FiscalCalendar {

TDatePeriod makePeriod(TDate first, TDate last) {
    if (last.is_special()) {
        return TDatePeriod(first, last);
    }
    return TDatePeriod(first, last + boost::gregorian::days(1));
}

TDatePeriod absentPeriod() {
    const TDate absent(boost::gregorian::not_a_date_time);
    return TDatePeriod(absent, absent);
}

bool isRealPeriod(const TDatePeriod& period) {
    return isRealDate(period.begin()) && isRealDate(period.last()) && !(period.last() < period.begin());
}

long daysOf(TDate first, TDate last) {
    if (!isRealDate(first) || !isRealDate(last) || last < first) {
        return 0;
    }
    return static_cast<long>((last - first).days()) + 1;
}

long daysOf(const TDatePeriod& period) { return daysOf(period.begin(), period.last()); }

long intersectionDays(TDate first, TDate last, const TDatePeriod& period) {
    return daysOf(std::max(first, period.begin()), std::min(last, period.last()));
}

bool overlaps(TDate first, TDate last, const TDatePeriod& period) { return intersectionDays(first, last, period) > 0; }

std::size_t findPeriod(const std::vector<TDatePeriod>& periods, TDate day) {
    if (!isRealDate(day)) {
        return NO_PERIOD;
    }
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (!(day < periods[i].begin()) && !(periods[i].last() < day)) {
            return i;
        }
    }
    return NO_PERIOD;
}

TDate firstDayOfMonth(TDate day) { return TDate(day.year(), day.month(), 1); }

TDate lastDayOfMonth(TDate day) { return day.end_of_month(); }

TDate firstDayOfNextMonth(TDate day) { return day.end_of_month() + boost::gregorian::days(1); }

TDate addMonths(TDate day, long n) {
    const long monthIndex = static_cast<long>(day.year()) * 12 + (static_cast<long>(day.month()) - 1) + n;
    const long year = monthIndex / 12;
    const long month = monthIndex % 12 + 1;
    if (year < 1400 || year > 9999) {
        // Let the date library raise its own range error.
        return TDate(static_cast<unsigned short>(std::clamp(year, 0L, 65535L)), 1, 1);
    }
    const unsigned short lastDay = boost::gregorian::gregorian_calendar::end_of_month_day(
        static_cast<unsigned short>(year), static_cast<unsigned short>(month));
    const unsigned short dayOfMonth = std::min<unsigned short>(day.day(), lastDay);
    return TDate(static_cast<unsigned short>(year), static_cast<unsigned short>(month), dayOfMonth);
}

TDate lastDayOfMonthFrom(TDate first) { return addMonths(first, 1) - boost::gregorian::days(1); }

long monthsBetween(TDate from, TDate to) {
    return (static_cast<long>(to.year()) - static_cast<long>(from.year())) * 12 +
           (static_cast<long>(to.month()) - static_cast<long>(from.month()));
}

double inflationFactor(double rate, double exponentDays) { return std::pow(1.0 + rate, exponentDays / DAYS_PER_YEAR); }

void requirePeriodSeries(const TMathVector& series, std::size_t periodCount) {
    if (series.size() != periodCount) {
        throw std::runtime_error(INDEX_SIZE_ERROR);
    }
}

}  // namespace FiscalCalendar
}  // namespace Kestrava
