#include "SurfaceRentalCalculator.h"

#include <algorithm>
#include <cmath>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

namespace {
// The concession surface rental prorates its yearly rates by days / 366.25.
constexpr double SURFACE_RENTAL_DAYS_PER_YEAR = 366.25;
// Results in this currency are converted from national currency with the exchange rate.
const char* const CONVERTED_CURRENCY_CODE = "USD";

// True when a phase of this rate and area can add anything: (days / 366.25) x rate x area is
// greater than 0 only when the rate and the area are both greater or both less than 0.
bool canCharge(double rate, double area) { return (rate > 0.0 && area > 0.0) || (rate < 0.0 && area < 0.0); }
}  // namespace

TSurfaceRentalCalculator::TSurfaceRentalCalculator(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_signatureDate(boost::gregorian::not_a_date_time),
      m_commercialDeclarationDate(boost::gregorian::not_a_date_time),
      m_investmentPeriod(FC::absentPeriod()),
      m_operationPeriod(FC::absentPeriod()),
      m_exchangeRate(periods.size(), 0.0),
      m_result(periods.size(), 0.0) {}

TDatePeriod TSurfaceRentalCalculator::getExplorationPeriod() const {
    if (m_periods.empty()) {
        return FC::absentPeriod();
    }
    const TDate explorationLast = FC::isRealDate(m_commercialDeclarationDate)
                                      ? m_commercialDeclarationDate - boost::gregorian::days(1)
                                      : m_investmentPeriod.last();
    const TDate first = std::max({m_periods.front().begin(), m_signatureDate, m_validityPeriod.begin()});
    const TDate last = std::min({m_periods.back().last(), explorationLast, m_validityPeriod.last()});
    return FC::makePeriod(first, last);
}

void TSurfaceRentalCalculator::calculate() {
    const std::size_t n = m_periods.size();
    FC::requirePeriodSeries(m_result, n);
    const TDatePeriod exploration = getExplorationPeriod();
    const TDate walkFirst = exploration.begin();
    // The walk needs a real first day and a real bound.
    if (FC::isRealDate(walkFirst) && FC::isRealPeriod(m_investmentPeriod)) {
        const TDate walkLast = m_investmentPeriod.last();
        // The phases' bounds in day numbers (the timeline bounds the exploration phase, whose
        // last day is then a real day).
        const long explorationLast = FC::dayNumberOf(exploration.last());
        const bool hasOperation = FC::isRealPeriod(m_operationPeriod);
        const long operationFirst = hasOperation ? FC::dayNumberOf(m_operationPeriod.begin()) : 0;
        const FC::TPeriodLookup lookup(m_periods);
        // Pieces that begin after every period add nothing.
        const bool stopPastPeriods = FC::isBoundBeforeLastYear(walkLast);
        // Nor does any piece when no phase can charge; the walk, which then raises no range
        // error either, is left out.
        const bool charges = canCharge(m_explorationSurfaceRentalRate, m_explorationFieldArea) ||
                             canCharge(m_developmentSurfaceRentalRate, m_developmentFieldArea) ||
                             canCharge(m_productionSurfaceRentalRate, m_productionFieldArea);
        const FC::TMonthTable ownMonths = m_pMonthTable != nullptr ? FC::TMonthTable() : FC::TMonthTable(m_periods);
        // The first piece ends with the month of the walk's first day; the next month begins the
        // day after the last day of this one.
        FC::TMonthCursor months(m_pMonthTable != nullptr ? *m_pMonthTable : ownMonths, lookup, walkFirst);
        for (bool firstPiece = true; charges || !stopPastPeriods; months.next(), firstPiece = false) {
            const TDate first = firstPiece ? walkFirst : months.first();
            if (stopPastPeriods && lookup.isPastEveryPeriod(first)) {
                break;
            }
            const TDate lastDay = months.last();
            if (walkLast < lastDay) {
                break;
            }
            const long last = FC::dayNumberOf(lastDay);
            double rate = m_productionSurfaceRentalRate;
            double area = m_productionFieldArea;
            if (!(explorationLast < last)) {
                rate = m_explorationSurfaceRentalRate;
                area = m_explorationFieldArea;
            } else if (!hasOperation || last < operationFirst) {
                rate = m_developmentSurfaceRentalRate;
                area = m_developmentFieldArea;
            }
            const long days = firstPiece ? FC::daysOf(first, lastDay) : months.days();
            const double value = static_cast<double>(days) / SURFACE_RENTAL_DAYS_PER_YEAR * rate * area;
            if (value > 0.0) {
                const std::size_t i = first == months.first() ? months.firstPeriod() : lookup.find(first);
                if (i != FC::NO_PERIOD) {
                    m_result[i] += value;
                }
            }
        }
    }
    if (m_currencyCode == CONVERTED_CURRENCY_CODE) {
        m_result /= m_exchangeRate;
        for (double& entry : m_result) {
            if (!std::isfinite(entry)) {
                entry = 0.0;
            }
        }
    }
}

}  // namespace Brazil
}  // namespace Kestrava
