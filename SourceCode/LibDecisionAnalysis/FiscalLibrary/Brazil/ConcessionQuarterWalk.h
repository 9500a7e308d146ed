#pragma once

#include <vector>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeBandTable.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"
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
//
// TConcessionQuarterWalk holds what of this walk the dates alone decide: for each quarter the
// months that add to it (the period i each reads and its weight w, in month order), whether the
// counter has counted days, y and the period holding the quarter's last day. The calculators
// then add up w x production_i and w x revenue_i quarter by quarter, in the same order, so that
// a walk kept while its dates stay the same gives the bits of one walked again. The volumes of
// a production, and the table's bands they fall in, are worked out once for both
// (getQuarterVolumes).
class TConcessionQuarterWalk {
public:
    struct TMonthShare {
        std::size_t period;
        double weight;
    };
    struct TQuarter {
        std::size_t sharesEnd;  // the quarter's months are the shares from the previous quarter's end to this
        bool hasProductionYear;
        int yearIndex;
        std::size_t lastPeriod;  // or NO_PERIOD
    };

    // No quarter.
    TConcessionQuarterWalk() = default;
    // The walk over the periods (pMonths: their calendar months, or null to work them out) of
    // these dates.
    TConcessionQuarterWalk(const std::vector<TDatePeriod>& periods, const FiscalCalendar::TMonthTable* pMonths,
                           const TDatePeriod& validityPeriod, const TDatePeriod& investmentPeriod,
                           TDate firstProductionDate, const std::vector<TDatePeriod>& operationPeriods);

    // True when the walk was built from these dates (over the same periods, which the caller
    // keeps track of).
    bool isWalkOf(const TDatePeriod& validityPeriod, const TDatePeriod& investmentPeriod, TDate firstProductionDate,
                  const std::vector<TDatePeriod>& operationPeriods) const;

    const std::vector<TQuarter>& getQuarters() const { return m_quarters; }
    const std::vector<TMonthShare>& getMonthShares() const { return m_monthShares; }

    // What the two calculators read of a quarter besides its revenue: V, and for a quarter
    // whose counter has counted days and whose V > 0 the table's rate and deduction volume
    // Dv (table.getRateOfClass(y, depth class, V)).
    struct TQuarterVolume {
        double volume;  // V, thousand m3
        bool hasBand;   // days counted and V > 0
        double rate;
        double deductionVolume;
    };
    // The quarters' volumes of a production per period (of the period count, which the
    // caller checks), with the bands of this table and depth class. They are kept until a call
    // with another production (bit for bit), table or depth class: the research-and-development
    // charge and the special participation after it read the same production through one walk.
    const std::vector<TQuarterVolume>& getQuarterVolumes(const TMathVector& production,
                                                         const TSpecialParticipationTable& table,
                                                         std::size_t depthClass) const;

private:
    TDatePeriod m_validityPeriod{FiscalCalendar::absentPeriod()};
    TDatePeriod m_investmentPeriod{FiscalCalendar::absentPeriod()};
    TDate m_firstProductionDate;
    std::vector<TDatePeriod> m_operationPeriods;
    std::vector<TQuarter> m_quarters;
    std::vector<TMonthShare> m_monthShares;
    // The volumes of the last getQuarterVolumes call and what they were worked out from (no
    // table: none).
    mutable std::vector<TQuarterVolume> m_quarterVolumes;
    mutable TMathVector m_volumesProduction;
    mutable const TSpecialParticipationTable* m_pVolumesTable = nullptr;
    mutable std::size_t m_volumesDepthClass = 0;
};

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
    // The calendar months of the periods when the caller holds them (the document's), else null:
    // the calculation then works them out itself.
    const FiscalCalendar::TMonthTable* m_pMonthTable = nullptr;
    // The quarter walk of the dates below when the caller keeps one, else null; a walk of other
    // dates is not used, the calculation then walks the quarters itself.
    const TConcessionQuarterWalk* m_pQuarterWalk = nullptr;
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
    const FiscalCalendar::TMonthTable* m_pMonthTable = nullptr;  // as the calculator's above
    const TConcessionQuarterWalk* m_pQuarterWalk = nullptr;      // likewise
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
