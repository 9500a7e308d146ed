/*
 * Applies a rate to a per-period base and scales the outcome by the part of each period that
 * counts. One calculator takes that part from the days a period shares with the validity period
 * and keeps the fractions between calls. The other walks month by month and adds up whole months
 * that begin on or after the later of two start dates. Both read the rate and dates from the
 * object, so these must be set before calculate.
 */
#include "ProrationCalculators.h"

#include <algorithm>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

TPeriodProrationCalculator::TPeriodProrationCalculator(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_base(periods.size(), 0.0),
      m_result(periods.size(), 0.0),
      m_sharesValidityPeriod(FC::absentPeriod()) {}

void TPeriodProrationCalculator::calculate(const TMathVector& base) {
    const std::size_t n = m_periods.size();
    FC::requirePeriodSeries(base, n);
    FC::requirePeriodSeries(m_result, n);
    m_base = base;
    // The fractions depend on the periods and the validity period alone, so they are rebuilt when
    // either differs from the stored copies; a new rate or base needs no rebuild.
    if (m_shares.size() != n || !(m_sharesValidityPeriod == m_validityPeriod) || m_sharesPeriods != m_periods) {
        // -1 marks a period with no day inside the validity period; the loop at the end skips it
        // and leaves its result as it stands.
        m_shares.assign(n, -1.0);
        for (std::size_t i = 0; i < n; ++i) {
            const long insideDays =
                FC::intersectionDays(m_periods[i].begin(), m_periods[i].last(), m_validityPeriod);
            if (insideDays > 0) {
                m_shares[i] = static_cast<double>(insideDays) / static_cast<double>(FC::daysOf(m_periods[i]));
            }
        }
        m_sharesPeriods = m_periods;
        m_sharesValidityPeriod = m_validityPeriod;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (m_shares[i] > 0.0) {
            // With 73 of 365 days inside, the fraction is 0.2, so a base of 1000 at a rate of 0.1
            // gives 20.
            m_result[i] = m_base[i] * m_rate * m_shares[i];
        }
    }
}

TAccruedProrationCalculator::TAccruedProrationCalculator(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_investmentPeriod(FC::absentPeriod()),
      m_firstStartDate(boost::gregorian::not_a_date_time),
      m_secondStartDate(boost::gregorian::not_a_date_time),
      m_base(periods.size(), 0.0),
      m_result(periods.size(), 0.0) {}

void TAccruedProrationCalculator::calculate(const TMathVector& base) {
    const std::size_t n = m_periods.size();
    FC::requirePeriodSeries(base, n);
    FC::requirePeriodSeries(m_result, n);
    m_base = base;
    // The walk needs a real first day and a real bound.
    if (n == 0 || !FC::isRealPeriod(m_investmentPeriod) || !FC::isRealDate(m_periods.front().begin())) {
        return;
    }
    const TDatePeriod timeline = FC::makePeriod(m_periods.front().begin(), m_periods.back().last());
    const TDate start = std::max(m_firstStartDate, m_secondStartDate);
    const TDate walkBound = m_investmentPeriod.last() + boost::gregorian::days(1);
    std::size_t cursor = 0;
    const FC::TPeriodLookup lookup(m_periods);
    // Months that begin after every period add nothing.
    const bool stopPastPeriods = FC::isBoundBeforeLastYear(walkBound);

    for (TDate first = m_periods.front().begin();;) {
        if (stopPastPeriods && lookup.isPastEveryPeriod(first)) {
            break;
        }
        const TDate last = FC::lastDayOfMonthFrom(first);
        if (walkBound < last) {
            break;
        }
        // A month beginning before the start date adds nothing, even if the date falls within it;
        // one that passes counts with all its days.
        if (FC::overlaps(first, last, timeline) && FC::overlaps(first, last, m_validityPeriod) && !(first < start)) {
            const std::size_t i = lookup.findForward(first, cursor);
            if (i != FC::NO_PERIOD) {
                const double share =
                    static_cast<double>(FC::daysOf(first, last)) / static_cast<double>(FC::daysOf(m_periods[i]));
                // Months of one period add up: a 31-day month in a 365-day period, with base 1000
                // and rate 0.1, adds about 8.49, and twelve calendar months reach 100.
                m_result[i] += m_base[i] * m_rate * share;
            }
        }
        first = last + boost::gregorian::days(1);
    }
}

}  // namespace Brazil
}  // namespace Kestrava
