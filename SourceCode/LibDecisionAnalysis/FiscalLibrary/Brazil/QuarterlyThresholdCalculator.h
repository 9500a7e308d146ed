#pragma once

#include <vector>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"
#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {
namespace Brazil {

// Research-and-development obligation of production-sharing contracts (common rules):
// owed for every quarter whose production exceeds a threshold that falls with the months
// of production. Quarters begin on 1 January of the year of the first period and span three
// months, while the quarter's first day is not after the investment period's last day.
// From the first quarter beginning on or after the first production date, the production
// clock K counts every month of every quarter. A month M meeting the timeline and the
// validity period, in period k with f = days(M) / days(k), adds f x volume_k to the quarter's
// volume V (barrels of oil equivalent) and f x revenue_k to its revenue Rq. When Rq > 0, K has
// begun and V x 0.000158987 (thousand m3) > 0, with n the whole months from K's first day to
// the day after its last day:
//   threshold = 1350 (n <= 12), 1050 (n <= 24), 750 (n <= 36), 450 (later), thousand m3,
//   result += Rq x rate in the period holding the quarter's last day when V exceeds it.
class TQuarterlyThresholdCalculator {
public:
    explicit TQuarterlyThresholdCalculator(const std::vector<TDatePeriod>& periods);

    // revenue and m_volume: one entry per period (else the size error).
    void calculate(const TMathVector& revenue);

    std::vector<TDatePeriod> m_periods;
    // The calendar months of the periods when the caller holds them (the document's), else null:
    // the calculation then works them out itself.
    const FiscalCalendar::TMonthTable* m_pMonthTable = nullptr;
    TDatePeriod m_validityPeriod;    // absent until set
    TDatePeriod m_investmentPeriod;  // absent until set; its last day ends the quarter walk
    TDate m_firstProductionDate;     // absent until set
    TMathVector m_volume;            // per period, energetic produced volume, barrels of oil equivalent
    TMathVector m_revenue;           // copy of calculate's argument
    double m_rate = 0.0;             // research-and-development rate
    TMathVector m_result;
};

}  // namespace Brazil
}  // namespace Kestrava
