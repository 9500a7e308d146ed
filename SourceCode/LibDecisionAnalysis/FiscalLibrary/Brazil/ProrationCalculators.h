#pragma once

#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {
namespace Brazil {

// A rate applied to a per-period base for the share of each period inside the validity
// period (government royalty, land-surface-owner royalty):
//   result_i = base_i x rate x (days of (validity intersected with period i) / days of period i);
// periods outside the validity period keep 0.
class TPeriodProrationCalculator {
public:
    explicit TPeriodProrationCalculator(const std::vector<TDatePeriod>& periods);

    // base: one entry per period, else the size error.
    void calculate(const TMathVector& base);

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_validityPeriod;  // absent until set
    double m_rate = 0.0;
    TMathVector m_base;
    TMathVector m_result;

private:
    // The share of each period inside the validity period (negative for a period outside
    // it), worked out again only when the periods or the validity period differ from those
    // it was worked out for: a calculator kept between calculations reuses it.
    std::vector<double> m_shares;
    std::vector<TDatePeriod> m_sharesPeriods;
    TDatePeriod m_sharesValidityPeriod;
};

// A rate applied month by month from a start date on (research-and-development obligation
// from the later of two dates). Months run from the first period's first day, each from
// its first day to the day before the same day one month later, while the month's last
// day is not after the day after the investment period's last day. A month that meets the
// timeline and the validity period and begins on or after the later start date adds
//   result_i += base_i x rate x (days of the month / days of period i),
// i the period holding the month's first day. An absent start date is later than every
// day, so then nothing accrues; an absent investment period gives no month.
class TAccruedProrationCalculator {
public:
    explicit TAccruedProrationCalculator(const std::vector<TDatePeriod>& periods);

    // base: one entry per period, else the size error.
    void calculate(const TMathVector& base);

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_validityPeriod;    // absent until set
    TDatePeriod m_investmentPeriod;  // absent until set; bounds the month walk
    TDate m_firstStartDate;          // absent until set
    TDate m_secondStartDate;         // absent until set
    double m_rate = 0.0;
    TMathVector m_base;
    TMathVector m_result;
};

}  // namespace Brazil
}  // namespace Kestrava
