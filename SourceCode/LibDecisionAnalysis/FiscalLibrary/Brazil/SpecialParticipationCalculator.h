#pragma once

#include <vector>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/SpecialParticipationTable.h"
#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {
namespace Brazil {

// The concession's quarter walk, shared by the two calculators below. Quarters begin on
// 1 January of the year of the first period and span three calendar months, while the
// quarter's first day is not after the investment period's last day (an absent investment
// period gives no quarter). Per calendar month of a quarter:
//  - once the first production date is on or before the quarter's first day, the
//    production-year counter grows by the month's days inside the first operation period
//    (list order) that meets the month; the counter begins on the first day of the first
//    quarter in which it counts days;
//  - a month meeting the timeline and the validity period adds w x production_i to the
//    quarter's volume and w x revenue_i to its revenue, w = days of month / days of period i,
//    i the period holding the month's first day.
// After the quarter's months the production year index is y = min(3, trunc(m / 12)), m the
// whole months from the counter's first day to the day after its last day, and the
// quarterly volume is V = volume (barrels of oil equivalent) x 0.000158987 thousand m3.

// Special participation on each quarter's net revenue (gross revenue G - deductions D).
// The quarter's net revenue is a running balance B: at the end of a quarter with B > 0,
// when the counter has counted days and V > 0,
//   (rate, deduction volume Dv) = table.getRate(y, water depth, V),
//   deduction revenue = Dv x B / V, tax base = B - deduction revenue,
//   payment = tax base x rate, stored in the period holding the quarter's last day;
// then B := 0 (also when nothing was stored). A balance of 0 or less is carried into the
// next quarter, so a loss reduces the following quarters' base.
class TSpecialParticipationCalculator {
public:
    explicit TSpecialParticipationCalculator(const std::vector<TDatePeriod>& periods);

    // G and D per period: different lengths are the TMathVector size error, a length
    // other than the period count the size error "size mismatch in operator[]".
    void calculate(const TMathVector& grossRevenue, const TMathVector& deductions,
                   const TSpecialParticipationTable& table);

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_validityPeriod;                 // absent until set
    TDatePeriod m_investmentPeriod;               // absent until set; bounds the quarter walk
    TDate m_firstProductionDate;                  // absent until set
    double m_waterDepth = 0.0;                    // metres
    std::vector<TDatePeriod> m_operationPeriods;  // operation intervals of the field's projects
    TMathVector m_energeticProduction;            // per period, barrels of oil equivalent
    // Results, per period.
    TMathVector m_netRevenue;            // G - D
    TMathVector m_fiscalizedVolume;      // V, thousand m3
    TMathVector m_productionYearNumber;  // y + 1
    TMathVector m_taxRate;
    TMathVector m_balanceNetRevenue;  // B
    TMathVector m_deductionNetRevenue;
    TMathVector m_taxBase;
    TMathVector m_payment;
};

// Research-and-development obligation of concession fields that pay special participation:
// at the end of each quarter with gross revenue R > 0 (revenue and volume start from 0 in
// every quarter), days counted by the production-year counter and V > 0, when
// table.getRate(y, water depth, V) > 0: result += R x rate in the period holding the
// quarter's last day.
class TConcessionResearchDevelopmentCalculator {
public:
    explicit TConcessionResearchDevelopmentCalculator(const std::vector<TDatePeriod>& periods);

    // G per period (else the size error).
    void calculate(const TMathVector& grossRevenue, const TSpecialParticipationTable& table);

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_validityPeriod;
    TDatePeriod m_investmentPeriod;
    TDate m_firstProductionDate;
    double m_waterDepth = 0.0;
    std::vector<TDatePeriod> m_operationPeriods;
    TMathVector m_energeticProduction;
    TMathVector m_grossRevenue;
    double m_rate = 0.0;  // research-and-development rate
    TMathVector m_result;
};

}  // namespace Brazil
}  // namespace Kestrava
