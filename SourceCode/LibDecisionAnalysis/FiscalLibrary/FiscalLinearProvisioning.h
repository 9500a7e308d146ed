#pragma once

#include <vector>

#include "FiscalCalendar.h"
#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

// Straight-line provisioning. An amount v of period k that begins after the month of the
// window's first day F is accrued evenly per day from the first day S of F's month up to
// the day before period k:
//   provisions[period of M] += days(M) x v / T for each calendar month M from S while M
//   begins before period k, T = (first day of period k) - S in days;
// any other amount stays in its own period (provisions[k] += v). An absent F is later
// than every day, so every amount then stays in its own period.
class TFiscalLinearProvisioning {
public:
    explicit TFiscalLinearProvisioning(const std::vector<TDatePeriod>& periods);

    // Adds the provision of every non-zero amount into m_provisions; m_values must have one
    // entry per period (else the size error).
    void calculate();

    std::vector<TDatePeriod> m_periods;
    // The calendar months of the periods when the caller holds them (the document's), else null:
    // the calculation then works them out itself.
    const FiscalCalendar::TMonthTable* m_pMonthTable = nullptr;
    TDatePeriod m_provisioningPeriod;  // window (F, L); only F is read
    TMathVector m_values;              // per period, the amounts to provision
    TMathVector m_provisions;          // result

private:
    // The calendar months from an accrual's first day S on, as far as an accrual has walked:
    // each month's first day (a day number), days and period. The walks of the amounts of one
    // window, and of a calculator kept between calculations, are prefixes of the same months,
    // so these are worked out again only when S, the periods or the month table differ.
    struct TAccrualMonth {
        long firstDay;
        long days;
        std::size_t period;  // or FiscalCalendar::NO_PERIOD
    };
    // The months of the walk from accrualFirst while they begin before the day periodFirst.
    const std::vector<TAccrualMonth>& accrualMonths(TDate accrualFirst, TDate periodFirst);

    std::vector<TAccrualMonth> m_accrualMonths;
    long m_accrualFirstDay = 0;
    std::vector<TDatePeriod> m_accrualPeriods;
    const FiscalCalendar::TMonthTable* m_pAccrualMonthTable = nullptr;
    FiscalCalendar::TMonthTable m_ownMonths;
};

}  // namespace Kestrava
