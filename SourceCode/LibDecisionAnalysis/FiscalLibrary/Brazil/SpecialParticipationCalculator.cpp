/*
 * Sums monthly shares of volume and revenue into calendar quarters and books each quarter's charge
 * in the period holding the quarter's last day. Both calculators pass their inputs to one shared
 * walk, which calls back with the finished totals and the production year index. The first
 * callback carries a balance from quarter to quarter, while the second judges each quarter alone.
 * Series lengths are checked before the walk starts, since the walk and the callbacks rely on one
 * entry per period. Amounts are added to the result vectors, which the constructors fill with
 * zeros.
 */
#include "SpecialParticipationCalculator.h"

#include <algorithm>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeUnits.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

namespace {
// The production year index stops at the table's last row, the fourth year and later.
constexpr long LAST_PRODUCTION_YEAR_INDEX = static_cast<long>(TSpecialParticipationTable::PRODUCTION_YEARS) - 1;
constexpr long MONTHS_PER_QUARTER = 3;
constexpr long MONTHS_PER_YEAR = 12;

struct TQuarter {
    TDate first;
    TDate last;
    double volume;           // thousand m3
    double revenue;          // sum of the months' revenue shares
    bool hasProductionYear;  // the counter has counted days
    // Zero-based and capped at the table's last row; it stays 0 when hasProductionYear is false,
    // so test that flag first.
    int yearIndex;
    std::size_t lastPeriod;  // the period holding the quarter's last day, or NO_PERIOD
};

// Holds references to the calculator's members, so it must not outlive the call that builds it.
// Both callers fill it by position, so reordering the fields would mix up the two periods or the
// two series.
struct TQuarterWalkInputs {
    const std::vector<TDatePeriod>& periods;
    const TDatePeriod& validityPeriod;
    const TDatePeriod& investmentPeriod;
    TDate firstProductionDate;
    const std::vector<TDatePeriod>& operationPeriods;
    const TMathVector& production;
    const TMathVector& revenue;
};

// Calls onQuarter(quarter) at the end of every quarter of the walk.
template <class OnQuarter>
void walkQuarters(const TQuarterWalkInputs& in, OnQuarter onQuarter) {
    // Protects the front() and back() calls below; on this exit the callback never runs and the
    // results stay as they were.
    if (in.periods.empty() || !FC::isRealPeriod(in.investmentPeriod) || !FC::isRealDate(in.periods.front().begin())) {
        return;
    }
    const TDatePeriod timeline = FC::makePeriod(in.periods.front().begin(), in.periods.back().last());
    const TDate walkLast = in.investmentPeriod.last();

    TDate counterFirst(boost::gregorian::not_a_date_time);
    // Zero also means that the counter has not begun yet.
    long counterDays = 0;
    const FC::TPeriodLookup lookup(in.periods);
    // Shared by the month and quarter-end lookups, whose dates only move forward: the months'
    // first days, then the quarter's last day, then the next quarter.
    std::size_t cursor = 0;
    // The month loop's intersections in day numbers.
    const FC::TDayInterval timelineDays = FC::dayIntervalOf(timeline);
    const FC::TDayInterval validityDays = FC::dayIntervalOf(in.validityPeriod);
    std::vector<FC::TDayInterval> operationDays;
    operationDays.reserve(in.operationPeriods.size());
    for (const TDatePeriod& operation : in.operationPeriods) {
        operationDays.push_back(FC::dayIntervalOf(operation));
    }
    // Quarters that begin after every period hold no volume, no revenue and land nowhere.
    const bool stopPastPeriods = FC::isBoundBeforeLastYear(walkLast);

    const TDate walkFirst(in.periods.front().begin().year(), 1, 1);
    // The months of the quarters, one after another: each quarter begins with the month after
    // the last one of the quarter before.
    FC::TCalendarMonths months(walkFirst);
    for (TDate quarterFirst = walkFirst; !(walkLast < quarterFirst);) {
        if (stopPastPeriods && lookup.isPastEveryPeriod(quarterFirst)) {
            break;
        }
        const TDate quarterLast = FC::addMonths(quarterFirst, MONTHS_PER_QUARTER) - boost::gregorian::days(1);
        // Decided once per quarter: with production starting on 15 February, counting begins with
        // the quarter of 1 April. An absent date compares later than every real day, so nothing is
        // counted.
        const bool producing = !(quarterFirst < in.firstProductionDate);
        double volume = 0.0;
        double revenue = 0.0;
        // The month cursor is not reset between quarters; on leaving the loop it already stands on
        // the next quarter's first month.
        for (; !(quarterLast < months.first()); months.next()) {
            const TDate month = months.first();
            const TDate monthLast = months.last();
            const long first = FC::dayNumberOf(month);
            const long last = FC::dayNumberOf(monthLast);
            if (producing) {
                long days = 0;
                // Only the first matching interval counts, so overlapping projects do not count a
                // day twice. Intervals of 1-10 and 20-31 January, in that order, give 10 days.
                for (const FC::TDayInterval& operation : operationDays) {
                    const long inside = FC::intersectionDays(first, last, operation);
                    if (inside > 0) {
                        days = inside;
                        break;
                    }
                }
                // Until a day is counted the start moves along with the quarters, then it stays
                // fixed. Operation beginning on 10 May therefore sets it to 1 April.
                if (counterDays == 0) {
                    counterFirst = quarterFirst;
                }
                counterDays += days;
            }
            // Touching both intervals is enough: the weight below uses the whole month, not just
            // the days inside them.
            if (FC::intersectionDays(first, last, timelineDays) > 0 &&
                FC::intersectionDays(first, last, validityDays) > 0) {
                const std::size_t i = lookup.findForward(month, cursor);
                if (i != FC::NO_PERIOD) {
                    // In a 365-day period with a volume of 365000, January receives 31 / 365 of
                    // it, which is 31000.
                    const double weight =
                        static_cast<double>(last - first + 1) / static_cast<double>(FC::daysOf(in.periods[i]));
                    volume += weight * in.production[i];
                    revenue += weight * in.revenue[i];
                }
            }
        }
        TQuarter quarter{quarterFirst,    quarterLast, volume * THOUSAND_M3_PER_BARREL,        revenue,
                         counterDays > 0, 0,           lookup.findForward(quarterLast, cursor)};
        if (quarter.hasProductionYear) {
            // Counted days are laid end to end from the start date, so idle gaps do not age the
            // field. From 1 January 2021, 273 days reach 1 October, 9 months and index 0; 365 days
            // reach 1 January 2022, 12 months and index 1.
            const TDate counterEnd = counterFirst + boost::gregorian::days(counterDays);
            // This count hides the month cursor of the same name inside the block.
            const long months = FC::monthsBetween(counterFirst, counterEnd);
            quarter.yearIndex = static_cast<int>(std::min(months / MONTHS_PER_YEAR, LAST_PRODUCTION_YEAR_INDEX));
        }
        onQuarter(quarter);
        quarterFirst = quarterLast + boost::gregorian::days(1);
    }
}
}  // namespace

TSpecialParticipationCalculator::TSpecialParticipationCalculator(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_investmentPeriod(FC::absentPeriod()),
      m_firstProductionDate(boost::gregorian::not_a_date_time),
      m_energeticProduction(periods.size(), 0.0),
      m_netRevenue(periods.size(), 0.0),
      m_fiscalizedVolume(periods.size(), 0.0),
      m_productionYearNumber(periods.size(), 0.0),
      m_taxRate(periods.size(), 0.0),
      m_balanceNetRevenue(periods.size(), 0.0),
      m_deductionNetRevenue(periods.size(), 0.0),
      m_taxBase(periods.size(), 0.0),
      m_payment(periods.size(), 0.0) {}

void TSpecialParticipationCalculator::calculate(const TMathVector& grossRevenue, const TMathVector& deductions,
                                                const TSpecialParticipationTable& table) {
    const std::size_t n = m_periods.size();
    // Must precede the walk, which reads the net revenue through a reference.
    m_netRevenue = grossRevenue - deductions;
    FC::requirePeriodSeries(m_netRevenue, n);
    FC::requirePeriodSeries(m_energeticProduction, n);
    for (const TMathVector* pResult : {&m_fiscalizedVolume, &m_productionYearNumber, &m_taxRate, &m_balanceNetRevenue,
                                       &m_deductionNetRevenue, &m_taxBase, &m_payment}) {
        FC::requirePeriodSeries(*pResult, n);
    }

    // Lives outside the callback so that a loss survives from one quarter to the next: -30
    // followed by 100 leaves 70 to charge.
    double balance = 0.0;
    const TQuarterWalkInputs inputs{
        m_periods,          m_validityPeriod,      m_investmentPeriod, m_firstProductionDate,
        m_operationPeriods, m_energeticProduction, m_netRevenue};
    walkQuarters(inputs, [&](const TQuarter& quarter) {
        balance += quarter.revenue;
        if (!(balance > 0.0)) {
            return;
        }
        // The volume test also keeps the division below away from zero.
        if (quarter.hasProductionYear && quarter.volume > 0.0) {
            double deductionVolume = 0.0;
            const double rate = table.getRate(quarter.yearIndex, m_waterDepth, quarter.volume, deductionVolume);
            // Values the deduction volume at the quarter's average net revenue per unit of volume.
            // A balance of 200, a volume of 100 and a deduction volume of 40 give 80, leaving a
            // tax base of 120.
            const double deductionRevenue = deductionVolume * balance / quarter.volume;
            const double taxBase = balance - deductionRevenue;
            const std::size_t p = quarter.lastPeriod;
            if (p != FC::NO_PERIOD) {
                m_fiscalizedVolume[p] += quarter.volume;
                // Year number and rate are overwritten while the amounts around them add up. A
                // period holding several quarter ends keeps the last charged quarter's values, so
                // its payment need not equal its tax base times its rate.
                m_productionYearNumber[p] = static_cast<double>(quarter.yearIndex + 1);
                m_taxRate[p] = rate;
                m_balanceNetRevenue[p] += balance;
                m_deductionNetRevenue[p] += deductionRevenue;
                m_taxBase[p] += taxBase;
                m_payment[p] += taxBase * rate;
            }
        }
        // Reached only with a positive balance, which is dropped even if no charge was made; a
        // balance of 0 or less left through the return above.
        balance = 0.0;
    });
}

TConcessionResearchDevelopmentCalculator::TConcessionResearchDevelopmentCalculator(
    const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_investmentPeriod(FC::absentPeriod()),
      m_firstProductionDate(boost::gregorian::not_a_date_time),
      m_energeticProduction(periods.size(), 0.0),
      m_grossRevenue(periods.size(), 0.0),
      m_result(periods.size(), 0.0) {}

void TConcessionResearchDevelopmentCalculator::calculate(const TMathVector& grossRevenue,
                                                         const TSpecialParticipationTable& table) {
    const std::size_t n = m_periods.size();
    FC::requirePeriodSeries(grossRevenue, n);
    FC::requirePeriodSeries(m_energeticProduction, n);
    FC::requirePeriodSeries(m_result, n);
    m_grossRevenue = grossRevenue;

    const TQuarterWalkInputs inputs{
        m_periods,          m_validityPeriod,      m_investmentPeriod, m_firstProductionDate,
        m_operationPeriods, m_energeticProduction, m_grossRevenue};
    walkQuarters(inputs, [&](const TQuarter& quarter) {
        // A quarter with negative revenue is skipped and does not reduce later quarters, unlike
        // the balance in the special participation.
        if (!(quarter.revenue > 0.0) || !quarter.hasProductionYear || !(quarter.volume > 0.0)) {
            return;
        }
        double unusedDeduction = 0.0;
        // The table's rate only decides whether the quarter owes anything; the amount uses m_rate.
        // Revenue of 500 at an m_rate of 0.01 adds 5, however high the table's rate is.
        if (table.getRate(quarter.yearIndex, m_waterDepth, quarter.volume, unusedDeduction) > 0.0) {
            const std::size_t p = quarter.lastPeriod;
            if (p != FC::NO_PERIOD) {
                m_result[p] += quarter.revenue * m_rate;
            }
        }
    });
}

}  // namespace Brazil
}  // namespace Kestrava
