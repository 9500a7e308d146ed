#include "QuarterlyThresholdCalculator.h"

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeUnits.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

namespace {
constexpr long MONTHS_PER_QUARTER = 3;

// Production-sharing research-and-development obligation: quarterly production (thousand
// m3) above which a quarter owes it, by months of production (the special-participation
// exemption limits of fields deeper than 400 m).
struct TProductionThreshold {
    long monthsUpTo;
    double threshold;
};
constexpr TProductionThreshold PRODUCTION_THRESHOLDS[] = {{12, 1350.0}, {24, 1050.0}, {36, 750.0}};
constexpr double LATER_PRODUCTION_THRESHOLD = 450.0;

double thresholdAfter(long productionMonths) {
    for (const TProductionThreshold& band : PRODUCTION_THRESHOLDS) {
        if (productionMonths <= band.monthsUpTo) {
            return band.threshold;
        }
    }
    return LATER_PRODUCTION_THRESHOLD;
}
}  // namespace

TQuarterlyThresholdCalculator::TQuarterlyThresholdCalculator(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_investmentPeriod(FC::absentPeriod()),
      m_firstProductionDate(boost::gregorian::not_a_date_time),
      m_volume(periods.size(), 0.0),
      m_revenue(periods.size(), 0.0),
      m_result(periods.size(), 0.0) {}

void TQuarterlyThresholdCalculator::calculate(const TMathVector& revenue) {
    const std::size_t n = m_periods.size();
    FC::requirePeriodSeries(revenue, n);
    FC::requirePeriodSeries(m_volume, n);
    FC::requirePeriodSeries(m_result, n);
    m_revenue = revenue;
    if (n == 0 || !FC::isRealPeriod(m_investmentPeriod) || !FC::isRealDate(m_periods.front().begin())) {
        return;
    }
    const TDatePeriod timeline = FC::makePeriod(m_periods.front().begin(), m_periods.back().last());
    const TDate walkLast = m_investmentPeriod.last();
    TDate clockFirst(boost::gregorian::not_a_date_time);
    long clockDays = 0;
    const FC::TPeriodLookup lookup(m_periods);
    // Quarters that begin after every period hold no volume and charge nothing.
    const bool stopPastPeriods = FC::isBoundBeforeLastYear(walkLast);
    // The month intersections in day numbers.
    const FC::TDayInterval timelineDays = FC::dayIntervalOf(timeline);
    const FC::TDayInterval validityDays = FC::dayIntervalOf(m_validityPeriod);

    const FC::TMonthTable ownMonths = m_pMonthTable != nullptr ? FC::TMonthTable() : FC::TMonthTable(m_periods);
    const TDate walkFirst(m_periods.front().begin().year(), 1, 1);
    // The months of the quarters, one after another: each quarter begins with the month after
    // the last one of the quarter before, and ends with the last day of its third month.
    FC::TMonthCursor months(m_pMonthTable != nullptr ? *m_pMonthTable : ownMonths, lookup, walkFirst);
    for (TDate quarterFirst = walkFirst; !(walkLast < quarterFirst);) {
        if (stopPastPeriods && lookup.isPastEveryPeriod(quarterFirst)) {
            break;
        }
        const TDate quarterLast = months.lastDayAfterMonths(MONTHS_PER_QUARTER);
        const bool producing = !(quarterFirst < m_firstProductionDate);
        double volume = 0.0;
        double quarterRevenue = 0.0;
        std::size_t lastPeriod = FC::NO_PERIOD;
        for (; !(quarterLast < months.first()); months.next()) {
            const long first = FC::dayNumberOf(months.first());
            const long last = FC::dayNumberOf(months.last());
            if (producing) {
                if (clockDays == 0) {
                    clockFirst = quarterFirst;
                }
                clockDays += last - first + 1;
            }
            if (FC::intersectionDays(first, last, timelineDays) > 0 &&
                FC::intersectionDays(first, last, validityDays) > 0) {
                const std::size_t k = months.firstPeriod();
                if (k != FC::NO_PERIOD) {
                    // f = days of the month / days of period k
                    const double f = months.periodShare();
                    volume += f * m_volume[k];
                    quarterRevenue += f * m_revenue[k];
                }
            }
            // The quarter's last month ends on its last day.
            lastPeriod = months.lastPeriod();
        }
        const double thousandM3 = volume * THOUSAND_M3_PER_BARREL;
        if (quarterRevenue > 0.0 && clockDays > 0 && thousandM3 > 0.0) {
            const TDate clockEnd = clockFirst + boost::gregorian::days(clockDays);
            if (thousandM3 > thresholdAfter(FC::monthsBetween(clockFirst, clockEnd))) {
                if (lastPeriod != FC::NO_PERIOD) {
                    m_result[lastPeriod] += quarterRevenue * m_rate;
                }
            }
        }
        quarterFirst = quarterLast + boost::gregorian::days(1);
    }
}

}  // namespace Brazil
}  // namespace Kestrava
