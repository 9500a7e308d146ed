#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

// Units-of-production depreciation. Each investment V made in period k is written off
// over the periods from j on in proportion to the remaining production:
//   r_m = P_m / (P_j + ... + P_{n-1}) shares of the production still to come,
//         times 2.5 for periods beginning on or after 2018-01-01 (accelerated depreciation);
//   d_m = min(r_m, 1) x V_remaining (a 0/0 ratio once production is exhausted counts as 1),
//   V_remaining := V_remaining - d_m.
// In nominal terms j = k. In real terms (flag 1) an investment made before the window's
// first day F is first carried to the period in which depreciation may begin, deflated by
// (1 + i)^(-d / 365.25) for each period it crosses, and the schedule of each investment is
// deflated period by period from j on. Nothing is depreciated when the production is empty
// or sums to 0.0 or less, or when F is absent.
class TFiscalUnitOfProductionDepreciation {
public:
    explicit TFiscalUnitOfProductionDepreciation(const std::vector<TDatePeriod>& periods);

    // Adds the schedule of every non-zero investment into m_depreciation. Series read by
    // period must have one entry per period (else the size error).
    void calculate();
    // The schedule of one investment of value V from period startIndex on, for the
    // production profile P (one entry per period); zeros when startIndex is past the end.
    TMathVector depreciateInvestment(double value, const TMathVector& production, std::size_t startIndex) const;

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_depreciationPeriod;  // window (F, L); only F is read
    TMathVector m_investment;          // per period
    TMathVector m_production;          // per period, the production profile
    std::int32_t m_realTerms = 1;      // REAL_TERMS of cashflowInflationEnumValue, or nominal terms
    TMathVector m_inflationRates;      // per period, read in real terms only
    TMathVector m_depreciation;        // result

private:
    // emit(m, d_m) for m from startIndex on, in period order (nothing when startIndex is past
    // the end); production has one entry per period.
    template <class TEmit>
    void forEachAmount(double value, const TMathVector& production, std::size_t startIndex, TEmit emit) const;
};

}  // namespace Kestrava
