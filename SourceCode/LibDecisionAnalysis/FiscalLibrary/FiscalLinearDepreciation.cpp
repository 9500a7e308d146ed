/*
 * Writes off each non-zero investment over its useful life at a constant amount per day, one
 * calendar month at a time, and adds each amount to the period that holds the month. In real terms
 * an investment made before the window's month is first carried forward to it, and both the
 * carried value and the schedule are deflated month by month. calculate() adds into m_depreciation
 * without clearing it, so a caller that reuses the object has to zero that series first.
 */
#include "FiscalLinearDepreciation.h"

#include <cmath>

#include "FiscalCalendar.h"
#include "LibFoundation/XmlCore/Exception.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\FiscalLibrary\\FiscalLinearDepreciation";
const TErrorSite CARRIED_MONTH_OUTSIDE_PERIODS{157, nullptr};
const char* const CARRIED_MONTH_OUTSIDE_PERIODS_TEXT =
    "The monthly period analyzed should not be outside the cash flow periods";

// Months of a straight-line schedule: one more than the useful life in months.
constexpr double EXTRA_SCHEDULE_MONTHS = 1.0;
// A longer schedule reaches past the calendar's last year, where the date library raises
// its range error; the bound only keeps the month count an integer.
constexpr double MAXIMUM_SCHEDULE_MONTHS = 1.0e7;
}  // namespace

TFiscalLinearDepreciation::TFiscalLinearDepreciation(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_depreciationPeriod(FiscalCalendar::absentPeriod()),
      m_inflationRates(periods.size(), 0.0),
      m_depreciation(periods.size(), 0.0) {}

void TFiscalLinearDepreciation::calculate() {
    using FiscalCalendar::NO_PERIOD;
    const std::size_t n = m_periods.size();
    const TDate windowFirst = m_depreciationPeriod.begin();
    const TDate windowLast = m_depreciationPeriod.last();
    // Written as a negated comparison so that a NaN useful life also ends the calculation here,
    // with the result left as it was.
    if (!(m_usefulLife > 0.0) || m_depreciation.empty() || m_investment.empty()) {
        return;
    }
    if (!FiscalCalendar::isRealDate(windowFirst) || !FiscalCalendar::isRealDate(windowLast) ||
        windowLast < windowFirst) {
        return;
    }
    FiscalCalendar::requirePeriodSeries(m_depreciation, n);
    FiscalCalendar::requirePeriodSeries(m_investment, n);
    const bool realTerms = m_realTerms == TCashflowInflationEnumType::REAL_TERMS;
    if (realTerms) {
        FiscalCalendar::requirePeriodSeries(m_inflationRates, n);
    }

    const TDate windowMonthFirst = FiscalCalendar::firstDayOfMonth(windowFirst);
    const TDate windowMonthLast = FiscalCalendar::lastDayOfMonth(windowFirst);
    const TDate scheduleBound = FiscalCalendar::lastDayOfMonth(windowLast + boost::gregorian::days(1));
    // Part months of the useful life are dropped: 2.6 years is 31.2 months, so 31, and the extra
    // month makes a schedule of 32.
    double scheduleMonths = EXTRA_SCHEDULE_MONTHS + std::trunc(12.0 * m_usefulLife);
    if (scheduleMonths > MAXIMUM_SCHEDULE_MONTHS) {
        scheduleMonths = MAXIMUM_SCHEDULE_MONTHS;
    }

    for (std::size_t k = 0; k < n; ++k) {
        if (m_investment[k] == 0.0) {
            continue;
        }
        double value = m_investment[k];
        TDate month = FiscalCalendar::firstDayOfMonth(m_periods[k].begin());

        if (realTerms && FiscalCalendar::lastDayOfMonth(month) < windowMonthLast) {
            // With a window opening on 15 March 2020 and an investment of 600 in January 2020,
            // this is 60 days (31 + 29), so January takes 310 and February 290 before deflation.
            const double spreadDays = static_cast<double>((windowMonthFirst - month).days());
            double carried = 0.0;
            double factor = 1.0;
            for (; month < windowMonthFirst; month = FiscalCalendar::firstDayOfNextMonth(month)) {
                const double days =
                    static_cast<double>(FiscalCalendar::daysOf(month, FiscalCalendar::lastDayOfMonth(month)));
                // Added before the factor moves on, so the first month is carried without
                // deflation.
                carried += factor * (value / spreadDays) * days;
                const std::size_t j = FiscalCalendar::findPeriod(m_periods, month);
                // The carry needs the inflation rate of each month it crosses, so a month in no
                // period is an error here, while the schedule below tolerates one.
                if (j == NO_PERIOD) {
                    throw TException(CARRIED_MONTH_OUTSIDE_PERIODS_TEXT, SOURCE_FILE, CARRIED_MONTH_OUTSIDE_PERIODS);
                }
                factor *= FiscalCalendar::inflationFactor(m_inflationRates[j], -days);
            }
            value = carried;
            month = windowMonthFirst;
        }

        // One year of useful life from 1 January 2021 gives 13 months, an end on 1 February 2022
        // and 396 days; a value of 3970 is then written off at 10 per day.
        const TDate scheduleEnd = FiscalCalendar::addMonths(month, static_cast<long>(scheduleMonths));
        const double scheduleDays = static_cast<double>((scheduleEnd - month).days());
        const double dailyAmount = value / (scheduleDays + 1.0);
        double factor = 1.0;
        for (; month < scheduleEnd && month < scheduleBound; month = FiscalCalendar::firstDayOfNextMonth(month)) {
            const double days =
                static_cast<double>(FiscalCalendar::daysOf(month, FiscalCalendar::lastDayOfMonth(month)));
            const double amount = days * dailyAmount * factor;
            const std::size_t j = FiscalCalendar::findPeriod(m_periods, month);
            // The amount of a month outside the periods is dropped, but the walk goes on so that
            // later months keep their own deflation.
            if (j != NO_PERIOD) {
                m_depreciation[j] += amount;
            }
            if (realTerms) {
                // Without a period to read, the last period's rate stands in. back() has an entry
                // here because the size check gave the series n entries and this loop runs only
                // when n > 0.
                const double rate = j != NO_PERIOD ? m_inflationRates[j] : m_inflationRates.back();
                factor *= FiscalCalendar::inflationFactor(rate, -days);
            }
        }
    }
}

}  // namespace Kestrava
