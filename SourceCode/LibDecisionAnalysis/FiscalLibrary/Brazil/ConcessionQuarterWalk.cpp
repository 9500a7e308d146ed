#include "ConcessionQuarterWalk.h"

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
    double volume;           // thousand m3
    double revenue;          // sum of the months' revenue shares
    bool hasProductionYear;  // the counter has counted days
    int yearIndex;
    std::size_t lastPeriod;  // the period holding the quarter's last day, or NO_PERIOD
};

// Calls onQuarter(quarter) at the end of every quarter of the walk, with the quarter's volume
// and revenue summed from the production and revenue of the periods its months read.
template <class OnQuarter>
void walkQuarters(const TConcessionQuarterWalk& walk, const TMathVector& production, const TMathVector& revenue,
                  OnQuarter onQuarter) {
    const std::vector<TConcessionQuarterWalk::TMonthShare>& shares = walk.getMonthShares();
    std::size_t s = 0;
    for (const TConcessionQuarterWalk::TQuarter& q : walk.getQuarters()) {
        double volume = 0.0;
        double quarterRevenue = 0.0;
        for (; s < q.sharesEnd; ++s) {
            volume += shares[s].weight * production[shares[s].period];
            quarterRevenue += shares[s].weight * revenue[shares[s].period];
        }
        onQuarter(
            TQuarter{volume * THOUSAND_M3_PER_BARREL, quarterRevenue, q.hasProductionYear, q.yearIndex, q.lastPeriod});
    }
}

// The calculator's own walk unless the caller's is the walk of the same dates.
const TConcessionQuarterWalk& walkOf(const TConcessionQuarterWalk* pWalk, const std::vector<TDatePeriod>& periods,
                                     const FC::TMonthTable* pMonths, const TDatePeriod& validityPeriod,
                                     const TDatePeriod& investmentPeriod, TDate firstProductionDate,
                                     const std::vector<TDatePeriod>& operationPeriods, TConcessionQuarterWalk& own) {
    if (pWalk != nullptr && pWalk->isWalkOf(validityPeriod, investmentPeriod, firstProductionDate, operationPeriods)) {
        return *pWalk;
    }
    own = TConcessionQuarterWalk(periods, pMonths, validityPeriod, investmentPeriod, firstProductionDate,
                                 operationPeriods);
    return own;
}

bool isSameDay(TDate a, TDate b) { return a.day_number() == b.day_number(); }
bool isSamePeriod(const TDatePeriod& a, const TDatePeriod& b) {
    return isSameDay(a.begin(), b.begin()) && isSameDay(a.last(), b.last());
}
}  // namespace

TConcessionQuarterWalk::TConcessionQuarterWalk(const std::vector<TDatePeriod>& periods,
                                               const FiscalCalendar::TMonthTable* pMonths,
                                               const TDatePeriod& validityPeriod, const TDatePeriod& investmentPeriod,
                                               TDate firstProductionDate,
                                               const std::vector<TDatePeriod>& operationPeriods)
    : m_validityPeriod(validityPeriod),
      m_investmentPeriod(investmentPeriod),
      m_firstProductionDate(firstProductionDate),
      m_operationPeriods(operationPeriods) {
    if (periods.empty() || !FC::isRealPeriod(investmentPeriod) || !FC::isRealDate(periods.front().begin())) {
        return;
    }
    const TDatePeriod timeline = FC::makePeriod(periods.front().begin(), periods.back().last());
    const TDate walkLast = investmentPeriod.last();

    TDate counterFirst(boost::gregorian::not_a_date_time);
    long counterDays = 0;
    const FC::TPeriodLookup lookup(periods);
    // The month loop's intersections in day numbers.
    const FC::TDayInterval timelineDays = FC::dayIntervalOf(timeline);
    const FC::TDayInterval validityDays = FC::dayIntervalOf(validityPeriod);
    std::vector<FC::TDayInterval> operationDays;
    operationDays.reserve(operationPeriods.size());
    for (const TDatePeriod& operation : operationPeriods) {
        operationDays.push_back(FC::dayIntervalOf(operation));
    }
    // Quarters that begin after every period hold no volume, no revenue and land nowhere.
    const bool stopPastPeriods = FC::isBoundBeforeLastYear(walkLast);

    const FC::TMonthTable ownMonths = pMonths != nullptr ? FC::TMonthTable() : FC::TMonthTable(periods);
    const TDate walkFirst(periods.front().begin().year(), 1, 1);
    // The months of the quarters, one after another: each quarter begins with the month after
    // the last one of the quarter before, and ends with the last day of its third month.
    FC::TMonthCursor months(pMonths != nullptr ? *pMonths : ownMonths, lookup, walkFirst);
    for (TDate quarterFirst = walkFirst; !(walkLast < quarterFirst);) {
        if (stopPastPeriods && lookup.isPastEveryPeriod(quarterFirst)) {
            break;
        }
        const TDate quarterLast = months.lastDayAfterMonths(MONTHS_PER_QUARTER);
        const bool producing = !(quarterFirst < firstProductionDate);
        TQuarter quarter{0, false, 0, FC::NO_PERIOD};
        for (; !(quarterLast < months.first()); months.next()) {
            const long first = FC::dayNumberOf(months.first());
            const long last = FC::dayNumberOf(months.last());
            if (producing) {
                long days = 0;
                for (const FC::TDayInterval& operation : operationDays) {
                    const long inside = FC::intersectionDays(first, last, operation);
                    if (inside > 0) {
                        days = inside;
                        break;
                    }
                }
                if (counterDays == 0) {
                    counterFirst = quarterFirst;
                }
                counterDays += days;
            }
            if (FC::intersectionDays(first, last, timelineDays) > 0 &&
                FC::intersectionDays(first, last, validityDays) > 0) {
                const std::size_t i = months.firstPeriod();
                if (i != FC::NO_PERIOD) {
                    // w = days of the month / days of period i
                    m_monthShares.push_back(TMonthShare{i, months.periodShare()});
                }
            }
            // The quarter's last month ends on its last day.
            quarter.lastPeriod = months.lastPeriod();
        }
        quarter.sharesEnd = m_monthShares.size();
        quarter.hasProductionYear = counterDays > 0;
        if (quarter.hasProductionYear) {
            const TDate counterEnd = counterFirst + boost::gregorian::days(counterDays);
            const long monthCount = FC::monthsBetween(counterFirst, counterEnd);
            quarter.yearIndex = static_cast<int>(std::min(monthCount / MONTHS_PER_YEAR, LAST_PRODUCTION_YEAR_INDEX));
        }
        m_quarters.push_back(quarter);
        quarterFirst = quarterLast + boost::gregorian::days(1);
    }
}

bool TConcessionQuarterWalk::isWalkOf(const TDatePeriod& validityPeriod, const TDatePeriod& investmentPeriod,
                                      TDate firstProductionDate,
                                      const std::vector<TDatePeriod>& operationPeriods) const {
    if (!isSamePeriod(m_validityPeriod, validityPeriod) || !isSamePeriod(m_investmentPeriod, investmentPeriod) ||
        !isSameDay(m_firstProductionDate, firstProductionDate) ||
        m_operationPeriods.size() != operationPeriods.size()) {
        return false;
    }
    for (std::size_t i = 0; i < operationPeriods.size(); ++i) {
        if (!isSamePeriod(m_operationPeriods[i], operationPeriods[i])) {
            return false;
        }
    }
    return true;
}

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
    m_netRevenue = grossRevenue - deductions;
    FC::requirePeriodSeries(m_netRevenue, n);
    FC::requirePeriodSeries(m_energeticProduction, n);
    for (const TMathVector* pResult : {&m_fiscalizedVolume, &m_productionYearNumber, &m_taxRate, &m_balanceNetRevenue,
                                       &m_deductionNetRevenue, &m_taxBase, &m_payment}) {
        FC::requirePeriodSeries(*pResult, n);
    }

    double balance = 0.0;
    const std::size_t depthClass = TSpecialParticipationTable::getDepthClass(m_waterDepth);
    TConcessionQuarterWalk ownWalk;
    const TConcessionQuarterWalk& walk = walkOf(m_pQuarterWalk, m_periods, m_pMonthTable, m_validityPeriod,
                                                m_investmentPeriod, m_firstProductionDate, m_operationPeriods, ownWalk);
    walkQuarters(walk, m_energeticProduction, m_netRevenue, [&](const TQuarter& quarter) {
        balance += quarter.revenue;
        if (!(balance > 0.0)) {
            return;
        }
        if (quarter.hasProductionYear && quarter.volume > 0.0) {
            double deductionVolume = 0.0;
            const double rate = table.getRateOfClass(quarter.yearIndex, depthClass, quarter.volume, deductionVolume);
            const double deductionRevenue = deductionVolume * balance / quarter.volume;
            const double taxBase = balance - deductionRevenue;
            const std::size_t p = quarter.lastPeriod;
            if (p != FC::NO_PERIOD) {
                m_fiscalizedVolume[p] += quarter.volume;
                m_productionYearNumber[p] = static_cast<double>(quarter.yearIndex + 1);
                m_taxRate[p] = rate;
                m_balanceNetRevenue[p] += balance;
                m_deductionNetRevenue[p] += deductionRevenue;
                m_taxBase[p] += taxBase;
                m_payment[p] += taxBase * rate;
            }
        }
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

    const std::size_t depthClass = TSpecialParticipationTable::getDepthClass(m_waterDepth);
    TConcessionQuarterWalk ownWalk;
    const TConcessionQuarterWalk& walk = walkOf(m_pQuarterWalk, m_periods, m_pMonthTable, m_validityPeriod,
                                                m_investmentPeriod, m_firstProductionDate, m_operationPeriods, ownWalk);
    walkQuarters(walk, m_energeticProduction, m_grossRevenue, [&](const TQuarter& quarter) {
        if (!(quarter.revenue > 0.0) || !quarter.hasProductionYear || !(quarter.volume > 0.0)) {
            return;
        }
        double unusedDeduction = 0.0;
        if (table.getRateOfClass(quarter.yearIndex, depthClass, quarter.volume, unusedDeduction) > 0.0) {
            const std::size_t p = quarter.lastPeriod;
            if (p != FC::NO_PERIOD) {
                m_result[p] += quarter.revenue * m_rate;
            }
        }
    });
}

}  // namespace Brazil
}  // namespace Kestrava
