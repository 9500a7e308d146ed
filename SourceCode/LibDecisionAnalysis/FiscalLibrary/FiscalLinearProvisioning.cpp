/*
 * Distributes each amount either wholly to its own period or, when that period begins after the
 * month in which the window opens, evenly per day over the calendar months leading up to it.
 * calculate() chooses between the two and adds the shares into m_provisions without clearing it.
 * The months come from accrualMonths(), which keeps one growing list that the amounts of a window
 * share, so each amount reads a prefix of it.
 */
#include "FiscalLinearProvisioning.h"

#include "FiscalCalendar.h"

namespace Kestrava {

TFiscalLinearProvisioning::TFiscalLinearProvisioning(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_provisioningPeriod(FiscalCalendar::absentPeriod()),
      m_values(periods.size(), 0.0),
      m_provisions(periods.size(), 0.0) {}

void TFiscalLinearProvisioning::calculate() {
    const std::size_t n = m_periods.size();
    FiscalCalendar::requirePeriodSeries(m_values, n);
    FiscalCalendar::requirePeriodSeries(m_provisions, n);
    const TDate windowFirst = m_provisioningPeriod.begin();
    const bool hasWindow = FiscalCalendar::isRealDate(windowFirst);

    for (std::size_t k = 0; k < n; ++k) {
        const double value = m_values[k];
        if (value == 0.0) {
            continue;
        }
        const TDate periodFirst = m_periods[k].begin();
        // For a window opening on 10 March and a period beginning on 1 May, an amount of 610
        // accrues over 61 days from 1 March: 310 in March and 300 in April. The test also keeps
        // accrualDays at 28 or more, so the division below cannot meet zero.
        if (hasWindow && FiscalCalendar::isRealDate(periodFirst) &&
            FiscalCalendar::lastDayOfMonth(windowFirst) < periodFirst) {
            const TDate accrualFirst = FiscalCalendar::firstDayOfMonth(windowFirst);
            const double accrualDays = static_cast<double>((periodFirst - accrualFirst).days());
            const long periodFirstDay = FiscalCalendar::dayNumberOf(periodFirst);
            for (const TAccrualMonth& month : accrualMonths(accrualFirst, periodFirst)) {
                // The list may reach further than this amount needs, because an earlier amount of
                // a later period extended it.
                if (!(month.firstDay < periodFirstDay)) {
                    break;
                }
                if (month.period != FiscalCalendar::NO_PERIOD) {
                    const double days = static_cast<double>(month.days);
                    m_provisions[month.period] += days * value / accrualDays;
                }
            }
        } else {
            m_provisions[k] += value;
        }
    }
}

const std::vector<TFiscalLinearProvisioning::TAccrualMonth>& TFiscalLinearProvisioning::accrualMonths(
    TDate accrualFirst, TDate periodFirst) {
    const long accrualFirstDay = FiscalCalendar::dayNumberOf(accrualFirst);
    // The kept months hold only for the same first day, table and periods. m_ownMonths is dropped
    // with them, since it was built from the former periods.
    if (m_accrualMonths.empty() || m_accrualFirstDay != accrualFirstDay || m_pAccrualMonthTable != m_pMonthTable ||
        m_accrualPeriods != m_periods) {
        m_accrualMonths.clear();
        m_accrualFirstDay = accrualFirstDay;
        m_pAccrualMonthTable = m_pMonthTable;
        m_accrualPeriods = m_periods;
        m_ownMonths = FiscalCalendar::TMonthTable();
    }
    const long periodFirstDay = FiscalCalendar::dayNumberOf(periodFirst);
    if (!m_accrualMonths.empty() && !(m_accrualMonths.back().firstDay < periodFirstDay)) {
        return m_accrualMonths;  // the walk already reaches periodFirst
    }
    if (m_pMonthTable == nullptr && m_ownMonths.size() == 0) {
        m_ownMonths = FiscalCalendar::TMonthTable(m_periods);
    }
    // Walk on from the month after the last one kept (or from S) to the first month beginning
    // on or after periodFirst, kept too so that the walk's end is known.
    const FiscalCalendar::TPeriodLookup lookup(m_periods);
    FiscalCalendar::TMonthCursor months(m_pMonthTable != nullptr ? *m_pMonthTable : m_ownMonths, lookup,
                                        accrualFirst);
    // The cursor starts again at accrualFirst, so it first steps past the months already kept;
    // without this they would be appended twice.
    for (std::size_t i = 0; i < m_accrualMonths.size(); ++i) {
        months.next();
    }
    for (;; months.next()) {
        const long firstDay = FiscalCalendar::dayNumberOf(months.first());
        // Stored before the test, so the last entry can begin on or after periodFirst. The early
        // return above relies on that entry to know that the walk is long enough.
        m_accrualMonths.push_back(TAccrualMonth{firstDay, months.days(), months.firstPeriod()});
        if (!(firstDay < periodFirstDay)) {
            break;
        }
    }
    return m_accrualMonths;
}

}  // namespace Kestrava
