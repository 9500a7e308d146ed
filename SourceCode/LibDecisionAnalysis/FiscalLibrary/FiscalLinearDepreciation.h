#pragma once

#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

// Straight-line depreciation by useful life, month by month over calendar months.
// For an investment V made in period k, M0 the calendar month of the period's first day:
//   real terms, M0 before the month of F: V is first spread evenly per day over the months
//     from M0 up to the month of F, S = the first day of F's month, D0 = S - first day of M0,
//     V' = sum over those months of factor x (V / D0) x days(M), factor deflated by
//     (1 + i)^(-days(M) / 365.25) month by month; the schedule then starts in F's month;
//   N = 1 + trunc(12 x usefulLife) months, E = the first month's first day plus N months,
//   D = E - first day (days), a = V / (D + 1) per day;
//   each month M from the first while M begins before E and before the last day of the
//   month holding the day after L: depreciation[period of M] += days(M) x a x factor,
//   factor deflated month by month in real terms (flag 1).
// Without the window's bound the monthly amounts of one investment sum to V x D / (D + 1).
// Nothing is computed unless usefulLife > 0, F and L are real days with F <= L, and the
// result has entries.
class TFiscalLinearDepreciation {
public:
    explicit TFiscalLinearDepreciation(const std::vector<TDatePeriod>& periods);

    // Adds the schedule of every non-zero investment into m_depreciation. A carried month
    // outside every period fails with TException; series read by period must have one
    // entry per period (else the size error); an empty investment gives nothing.
    void calculate();

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_depreciationPeriod;  // window (F, L)
    double m_usefulLife = 0.0;         // years
    TMathVector m_investment;          // empty at construction: the caller gives it one entry per period
    std::int32_t m_realTerms = 1;      // REAL_TERMS of cashflowInflationEnumValue, or nominal terms
    TMathVector m_inflationRates;      // per period, read in real terms only
    TMathVector m_depreciation;        // result
};

}  // namespace Kestrava
