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

    const FiscalCalendar::TPeriodLookup lookup(m_periods);
    FiscalCalendar::TMonthTable ownMonths;
    for (std::size_t k = 0; k < n; ++k) {
        const double value = m_values[k];
        if (value == 0.0) {
            continue;
        }
        const TDate periodFirst = m_periods[k].begin();
        if (hasWindow && FiscalCalendar::isRealDate(periodFirst) &&
            FiscalCalendar::lastDayOfMonth(windowFirst) < periodFirst) {
            const TDate accrualFirst = FiscalCalendar::firstDayOfMonth(windowFirst);
            const double accrualDays = static_cast<double>((periodFirst - accrualFirst).days());
            if (m_pMonthTable == nullptr && ownMonths.size() == 0) {
                ownMonths = FiscalCalendar::TMonthTable(m_periods);
            }
            FiscalCalendar::TMonthCursor months(m_pMonthTable != nullptr ? *m_pMonthTable : ownMonths, lookup,
                                                accrualFirst);
            for (; months.first() < periodFirst; months.next()) {
                const std::size_t j = months.firstPeriod();
                if (j != FiscalCalendar::NO_PERIOD) {
                    const double days = static_cast<double>(months.days());
                    m_provisions[j] += days * value / accrualDays;
                }
            }
        } else {
            m_provisions[k] += value;
        }
    }
}

}  // namespace Kestrava
