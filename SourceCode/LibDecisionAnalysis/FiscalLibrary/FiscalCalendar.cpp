#include "FiscalCalendar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Kestrava {
namespace FiscalCalendar {

namespace {
// The years of the date library's range.
constexpr long FIRST_YEAR = 1400;
constexpr long LAST_YEAR = 9999;

struct TCivilDay {
    long year;
    long month;
    long day;
};

// The date library's day number of 1970-01-01.
constexpr std::uint32_t UNIX_EPOCH_DAY_NUMBER = 2440588;
// The shift of Neri and Schneider's calendar algorithm: days and years counted from a March
// the first 82 x 400 years before 1970, so that every day of the range is a positive count.
constexpr std::uint32_t ERA_SHIFT = 82;
constexpr std::uint32_t SHIFTED_DAYS = 719468 + 146097 * ERA_SHIFT;
constexpr std::uint32_t SHIFTED_YEARS = 400 * ERA_SHIFT;

// The year, month and day of a real day whose year lies in the date library's range (Neri
// and Schneider's Euclidean affine algorithm, "Euclidean affine functions and their application
// to calendar algorithms", 2022: 32-bit multiplications and shifts in place of divisions);
// false for any other day, which the callers hand to the library so that it raises its range
// error as it always did.
bool civilDayOf(TDate date, TCivilDay& civil) {
    if (date.is_special()) {
        return false;
    }
    const std::uint32_t n = static_cast<std::uint32_t>(date.day_number() - UNIX_EPOCH_DAY_NUMBER) + SHIFTED_DAYS;
    const std::uint32_t n1 = 4 * n + 3;
    const std::uint32_t century = n1 / 146097;
    const std::uint32_t dayOfCentury = n1 % 146097 / 4;
    const std::uint32_t n2 = 4 * dayOfCentury + 3;
    const std::uint64_t p2 = std::uint64_t{2939745} * n2;
    const std::uint32_t yearOfCentury = static_cast<std::uint32_t>(p2 >> 32);
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(p2) / 2939745 / 4;
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t month = n3 >> 16;
    const std::uint32_t day = (n3 & 0xffff) / 2141;
    const std::uint32_t january = dayOfYear >= 306 ? 1 : 0;
    civil.year = static_cast<long>(100 * century + yearOfCentury + january) - static_cast<long>(SHIFTED_YEARS);
    civil.month = static_cast<long>(january != 0 ? month - 12 : month);
    civil.day = static_cast<long>(day) + 1;
    return civil.year >= FIRST_YEAR && civil.year <= LAST_YEAR;
}

bool isLeapYear(long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

long daysInMonth(long year, long month) {
    static constexpr long DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days from 0000-03-01 of the proleptic Gregorian calendar: only differences are used.
long daysFromCivil(long year, long month, long day) {
    year -= month <= 2 ? 1 : 0;
    const long era = year / 400;
    const long yearOfEra = year - era * 400;
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}
}  // namespace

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

TDayInterval dayIntervalOf(const TDatePeriod& period) {
    constexpr TDayInterval EMPTY{1, 0};
    // Days of the library's range bound every real day: a bound before the first of them is
    // before every day, one after the last after every day.
    const TDate firstDay(FIRST_YEAR, 1, 1);
    const TDate lastDay(LAST_YEAR, 12, 31);
    const TDate begin = period.begin();
    const TDate last = period.last();
    TDayInterval interval{};
    if (isRealDate(begin)) {
        interval.first = dayNumberOf(begin);
    } else if (begin < firstDay) {
        interval.first = std::numeric_limits<long>::min() / 2;
    } else {
        return EMPTY;
    }
    if (isRealDate(last)) {
        interval.last = dayNumberOf(last);
    } else if (lastDay < last) {
        interval.last = std::numeric_limits<long>::max() / 2;
    } else {
        return EMPTY;
    }
    return interval;
}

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

TPeriodLookup::TPeriodLookup(const std::vector<TDatePeriod>& periods) : m_periods(periods) {
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const TDatePeriod& period = periods[i];
        if (!isRealPeriod(period)) {
            // An absent or reversed period holds no day; only the linear search is sure to
            // skip it in list order.
            m_ordered = false;
            continue;
        }
        if (!m_hasRealPeriod || m_lastHeldDay < period.last()) {
            m_lastHeldDay = period.last();
        }
        if (i > 0 && !(periods[i - 1].last() < period.begin())) {
            m_ordered = false;
        }
        m_hasRealPeriod = true;
    }
}

std::size_t TPeriodLookup::find(TDate day) const {
    if (!m_ordered) {
        return findPeriod(m_periods, day);
    }
    if (!isRealDate(day)) {
        return NO_PERIOD;
    }
    // The periods are real, in order and disjoint: at most one holds the day, the last one
    // that begins on or before it.
    std::size_t low = 0;
    std::size_t high = m_periods.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (day < m_periods[middle].begin()) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    if (low == 0 || m_periods[low - 1].last() < day) {
        return NO_PERIOD;
    }
    return low - 1;
}

std::size_t TPeriodLookup::findForward(TDate day, std::size_t& cursor) const {
    if (!m_ordered || !isRealDate(day)) {
        return find(day);
    }
    const std::size_t n = m_periods.size();
    if (cursor >= n || day < m_periods[cursor].begin()) {
        // Past the periods, or before the cursor's period (a gap or a step back): the
        // search settles it.
        const std::size_t found = find(day);
        if (found != NO_PERIOD) {
            cursor = found;
        }
        return found;
    }
    while (cursor < n && m_periods[cursor].last() < day) {
        ++cursor;
    }
    if (cursor < n && !(day < m_periods[cursor].begin())) {
        return cursor;
    }
    return NO_PERIOD;
}

bool isBoundBeforeLastYear(TDate bound) {
    TCivilDay civil{};
    return civilDayOf(bound, civil) && civil.year < LAST_YEAR;
}

TDate firstDayOfMonth(TDate day) {
    TCivilDay civil{};
    if (!civilDayOf(day, civil)) {
        return TDate(day.year(), day.month(), 1);
    }
    return day - boost::gregorian::days(civil.day - 1);
}

TDate lastDayOfMonth(TDate day) {
    TCivilDay civil{};
    if (!civilDayOf(day, civil)) {
        return day.end_of_month();
    }
    return day + boost::gregorian::days(daysInMonth(civil.year, civil.month) - civil.day);
}

TDate firstDayOfNextMonth(TDate day) { return lastDayOfMonth(day) + boost::gregorian::days(1); }

TDate addMonths(TDate day, long n) {
    TCivilDay civil{};
    if (!civilDayOf(day, civil)) {
        civil = {static_cast<long>(day.year()), static_cast<long>(day.month()), static_cast<long>(day.day())};
    }
    const long monthIndex = civil.year * 12 + (civil.month - 1) + n;
    const long year = monthIndex / 12;
    const long month = monthIndex % 12 + 1;
    if (year < FIRST_YEAR || year > LAST_YEAR) {
        // Let the date library raise its own range error.
        return TDate(static_cast<unsigned short>(std::clamp(year, 0L, 65535L)), 1, 1);
    }
    const long dayOfMonth = std::min(civil.day, daysInMonth(year, month));
    return day + boost::gregorian::days(daysFromCivil(year, month, dayOfMonth) -
                                        daysFromCivil(civil.year, civil.month, civil.day));
}

TCalendarMonths::TCalendarMonths(TDate day) {
    TCivilDay civil{};
    if (!civilDayOf(day, civil)) {
        // Let the date library raise its own range error.
        civil = {static_cast<long>(day.year()), static_cast<long>(day.month()), static_cast<long>(day.day())};
    }
    m_year = civil.year;
    m_month = civil.month;
    m_first = day - boost::gregorian::days(civil.day - 1);
    m_last = m_first + boost::gregorian::days(daysInMonth(m_year, m_month) - 1);
}

void TCalendarMonths::next() {
    m_first = m_last + boost::gregorian::days(1);
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    m_last = m_first + boost::gregorian::days(daysInMonth(m_year, m_month) - 1);
}

TDate lastDayOfMonthFrom(TDate first) { return addMonths(first, 1) - boost::gregorian::days(1); }

TMonthTable::TMonthTable(const std::vector<TDatePeriod>& periods) {
    const TPeriodLookup lookup(periods);
    if (!lookup.isOrdered()) {
        return;
    }
    TCivilDay first{};
    TCivilDay last{};
    if (!civilDayOf(periods.front().begin(), first) || !civilDayOf(periods.back().last(), last)) {
        return;
    }
    m_firstYear = first.year;
    m_months.reserve(static_cast<std::size_t>((last.year - first.year + 1) * 12));
    TCalendarMonths months(TDate(static_cast<unsigned short>(first.year), 1, 1));
    for (long year = first.year; year <= last.year; ++year) {
        for (long month = 1; month <= 12; ++month, months.next()) {
            TMonth entry{months.first(),
                         months.last(),
                         daysOf(months.first(), months.last()),
                         lookup.find(months.first()),
                         lookup.find(months.last()),
                         0.0};
            if (entry.firstPeriod != NO_PERIOD) {
                entry.periodShare =
                    static_cast<double>(entry.days) / static_cast<double>(daysOf(periods[entry.firstPeriod]));
            }
            m_months.push_back(entry);
        }
    }
}

std::size_t TMonthTable::indexOf(TDate day) const {
    TCivilDay civil{};
    if (m_months.empty() || !civilDayOf(day, civil) || civil.year < m_firstYear) {
        return NO_MONTH;
    }
    const auto index = static_cast<std::size_t>((civil.year - m_firstYear) * 12 + (civil.month - 1));
    return index < m_months.size() ? index : NO_MONTH;
}

TMonthCursor::TMonthCursor(const TMonthTable& table, const TPeriodLookup& lookup, TDate day)
    : m_table(table), m_lookup(lookup), m_index(table.indexOf(day)) {
    if (m_index == TMonthTable::NO_MONTH) {
        m_first = firstDayOfMonth(day);
    }
}

const TMonthTable::TMonth& TMonthCursor::outside() const {
    if (!m_outsideKnown) {
        m_outside.first = m_first;
        m_outside.last = lastDayOfMonth(m_first);
        m_outside.days = daysOf(m_outside.first, m_outside.last);
        m_outside.firstPeriod = m_lookup.find(m_first);
        m_outside.lastPeriod = m_lookup.find(m_outside.last);
        m_outside.periodShare = 0.0;
        if (m_outside.firstPeriod != NO_PERIOD) {
            m_outside.periodShare = static_cast<double>(m_outside.days) /
                                    static_cast<double>(daysOf(m_lookup.getPeriods()[m_outside.firstPeriod]));
        }
        m_outsideKnown = true;
    }
    return m_outside;
}

TDate TMonthCursor::lastDayAfterMonths(long n) const {
    // From the table while it holds the month that addMonths reaches, so that a month past the
    // library's range still raises its error.
    if (m_index != TMonthTable::NO_MONTH && n >= 1 && m_index + static_cast<std::size_t>(n) < m_table.size()) {
        return m_table[m_index + static_cast<std::size_t>(n - 1)].last;
    }
    return addMonths(first(), n) - boost::gregorian::days(1);
}

void TMonthCursor::stepOutside() {
    const TDate following = last() + boost::gregorian::days(1);
    m_index = m_table.indexOf(following);
    m_first = following;
    m_outsideKnown = false;
}

long monthsBetween(TDate from, TDate to) {
    TCivilDay civilFrom{};
    TCivilDay civilTo{};
    if (!civilDayOf(from, civilFrom) || !civilDayOf(to, civilTo)) {
        return (static_cast<long>(to.year()) - static_cast<long>(from.year())) * 12 +
               (static_cast<long>(to.month()) - static_cast<long>(from.month()));
    }
    return (civilTo.year - civilFrom.year) * 12 + (civilTo.month - civilFrom.month);
}

double inflationFactor(double rate, double exponentDays) { return std::pow(1.0 + rate, exponentDays / DAYS_PER_YEAR); }

void requirePeriodSeries(const TMathVector& series, std::size_t periodCount) {
    if (series.size() != periodCount) {
        throw std::runtime_error(INDEX_SIZE_ERROR);
    }
}

}  // namespace FiscalCalendar
}  // namespace Kestrava
