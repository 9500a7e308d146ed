/*
 * Turns a concession's dates into a list of quarters with weighted month shares, then computes two
 * quarterly charges from per-period series. The dates are walked once in a constructor; both
 * calculators then replay the stored quarters through one shared template, which pairs each
 * quarter with its volume, rate band and revenue and passes them to a callback. The volumes are
 * cached inside the walk, so the second calculator can reuse those of the first when production,
 * table and depth class match. A calculator falls back on a walk of its own when the supplied one
 * is missing or has other dates.
 */
#include "ConcessionQuarterWalk.h"

#include <algorithm>
#include <cstring>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeUnits.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

namespace {
// The production year index stops at the table's last row, the fourth year and later.
constexpr long LAST_PRODUCTION_YEAR_INDEX = static_cast<long>(TSpecialParticipationTable::PRODUCTION_YEARS) - 1;
constexpr std::size_t MONTHS_PER_QUARTER = 3;
constexpr long MONTHS_PER_YEAR = 12;

using TMonthShare = TConcessionQuarterWalk::TMonthShare;

// The sum of w x values_i over the month shares [first, last), added one after another from 0.0.
inline double sumShares(const TMonthShare* shares, std::size_t first, std::size_t last, const double* values) {
    double sum = 0.0;
    // A quarter holds fewer than three shares when some months fall outside the timeline or
    // validity period, and none gives 0.0. The unrolled branch adds in the same order as the loop,
    // so both round alike.
    if (last - first == MONTHS_PER_QUARTER) {
        // A quarter of three months, the common case, without the loop.
        const TMonthShare* m = shares + first;
        sum += m[0].weight * values[m[0].period];
        sum += m[1].weight * values[m[1].period];
        sum += m[2].weight * values[m[2].period];
        return sum;
    }
    for (std::size_t s = first; s < last; ++s) {
        sum += shares[s].weight * values[shares[s].period];
    }
    return sum;
}

// Calls onQuarter(quarter, volume, revenue) at the end of every quarter of the walk, with the
// quarter's volume (getQuarterVolumes) and its revenue summed from the revenue of the periods
// its months read. Both series hold an entry for every period (checked by the callers).
template <class OnQuarter>
void walkQuarters(const TConcessionQuarterWalk& walk, const TMathVector& production, const TMathVector& revenue,
                  const TSpecialParticipationTable& table, std::size_t depthClass, OnQuarter onQuarter) {
    const std::vector<TConcessionQuarterWalk::TQuarterVolume>& volumes =
        walk.getQuarterVolumes(production, table, depthClass);
    const std::vector<TConcessionQuarterWalk::TQuarter>& quarters = walk.getQuarters();
    const TMonthShare* shares = walk.getMonthShares().data();
    // Each quarter's shares start where the previous quarter's ended. With sharesEnd values 3, 5
    // and 8, the second quarter reads shares 3 and 4.
    std::size_t first = 0;
    for (std::size_t q = 0; q < quarters.size(); ++q) {
        const double quarterRevenue = sumShares(shares, first, quarters[q].sharesEnd, revenue.data());
        first = quarters[q].sharesEnd;
        onQuarter(quarters[q], volumes[q], quarterRevenue);
    }
}

bool haveSameBits(const TMathVector& a, const TMathVector& b) {
    // Comparing bytes lets a NaN match itself and tells 0.0 from -0.0, neither of which == would
    // do. The empty test keeps a possibly null data pointer away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The calculator's own walk unless the caller's is the walk of the same dates.
const TConcessionQuarterWalk& walkOf(const TConcessionQuarterWalk* pWalk, const std::vector<TDatePeriod>& periods,
                                     const FC::TMonthTable* pMonths, const TDatePeriod& validityPeriod,
                                     const TDatePeriod& investmentPeriod, TDate firstProductionDate,
                                     const std::vector<TDatePeriod>& operationPeriods, TConcessionQuarterWalk& own) {
    // The match covers the dates only, so the caller must supply a walk built over the same
    // periods. On the fallback the returned reference points at own, which has to outlive its use.
    if (pWalk != nullptr && pWalk->isWalkOf(validityPeriod, investmentPeriod, firstProductionDate, operationPeriods)) {
        return *pWalk;
    }
    own = TConcessionQuarterWalk(periods, pMonths, validityPeriod, investmentPeriod, firstProductionDate,
                                 operationPeriods);
    return own;
}

// Day numbers are compared directly, so two dates that are both not_a_date_time count as the same
// day.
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
    // The emptiness test comes first because the last test reads the first period. After this
    // return the walk has no quarters, yet its dates are already stored, so isWalkOf still
    // recognises it.
    if (periods.empty() || !FC::isRealPeriod(investmentPeriod) || !FC::isRealDate(periods.front().begin())) {
        return;
    }
    // Taking the first begin and the last end relies on the periods being in date order.
    const TDatePeriod timeline = FC::makePeriod(periods.front().begin(), periods.back().last());
    const TDate walkLast = investmentPeriod.last();

    TDate counterFirst(boost::gregorian::not_a_date_time);
    // Zero also means that the production-year counter has not started; counterFirst is meaningful
    // only once this is positive.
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

    // The table is worked out only when the caller passes none. Declared before the cursor, it
    // also outlives it.
    const FC::TMonthTable ownMonths = pMonths != nullptr ? FC::TMonthTable() : FC::TMonthTable(periods);
    // With a first period beginning on 15 May 2020 the walk starts on 1 January 2020. The early
    // quarters add no shares, but their operation days can already advance the production-year
    // counter.
    const TDate walkFirst(periods.front().begin().year(), 1, 1);
    // The months of the quarters, one after another: each quarter begins with the month after
    // the last one of the quarter before, and ends with the last day of its third month.
    FC::TMonthCursor months(pMonths != nullptr ? *pMonths : ownMonths, lookup, walkFirst);
    // Only the quarter's first day is tested, so an investment period ending on 10 February still
    // gets the whole January to March quarter.
    for (TDate quarterFirst = walkFirst; !(walkLast < quarterFirst);) {
        if (stopPastPeriods && lookup.isPastEveryPeriod(quarterFirst)) {
            break;
        }
        // This must be asked while the cursor stands on the quarter's first month, before the
        // inner loop moves it on.
        const TDate quarterLast = months.lastDayAfterMonths(MONTHS_PER_QUARTER);
        // Production starting on 15 February leaves the January to March quarter uncounted;
        // counting can begin on 1 April.
        const bool producing = !(quarterFirst < firstProductionDate);
        TQuarter quarter{0, false, 0, FC::NO_PERIOD};
        for (; !(quarterLast < months.first()); months.next()) {
            const long first = FC::dayNumberOf(months.first());
            const long last = FC::dayNumberOf(months.last());
            if (producing) {
                long days = 0;
                for (const FC::TDayInterval& operation : operationDays) {
                    // The search stops at the first operation period that meets the month, so two
                    // projects both open for all of March add 31 days, not 62.
                    const long inside = FC::intersectionDays(first, last, operation);
                    if (inside > 0) {
                        days = inside;
                        break;
                    }
                }
                // Tested before the days are added, so the start keeps moving forward through
                // quarters without operation days. With production from 1 January and the first
                // operation day on 10 May, the counter starts on 1 April.
                if (counterDays == 0) {
                    counterFirst = quarterFirst;
                }
                counterDays += days;
            }
            // One shared day with each period is enough, and the month then counts with its full
            // weight. January in a yearly period of 365 days weighs 31/365.
            if (FC::intersectionDays(first, last, timelineDays) > 0 &&
                FC::intersectionDays(first, last, validityDays) > 0) {
                const std::size_t i = months.firstPeriod();
                // A month can meet the timeline although its first day lies before it, as May does
                // when the first period begins on 15 May. No period holds that first day, so the
                // month adds no share.
                if (i != FC::NO_PERIOD) {
                    // w = days of the month / days of period i
                    m_monthShares.push_back(TMonthShare{i, months.periodShare()});
                }
            }
            // The quarter's last month ends on its last day.
            quarter.lastPeriod = months.lastPeriod();
        }
        // Set even when no share was added; it then equals the previous quarter's end and marks an
        // empty range.
        quarter.sharesEnd = m_monthShares.size();
        // The counter never shrinks, so once true this stays true for later quarters, even those
        // without operation days.
        quarter.hasProductionYear = counterDays > 0;
        if (quarter.hasProductionYear) {
            // The end date is the start plus the counted days, so idle gaps do not age the field.
            // From 1 January 2021, 365 counted days reach 1 January 2022: 12 months, index 1. With
            // 48 months the quotient 4 is capped at the last index.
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
    // Periods are compared position by position. The same periods in another order are no match,
    // since list order decides which one supplies a month's days.
    for (std::size_t i = 0; i < operationPeriods.size(); ++i) {
        if (!isSamePeriod(m_operationPeriods[i], operationPeriods[i])) {
            return false;
        }
    }
    return true;
}

const std::vector<TConcessionQuarterWalk::TQuarterVolume>& TConcessionQuarterWalk::getQuarterVolumes(
    const TMathVector& production, const TSpecialParticipationTable& table, std::size_t depthClass) const {
    // The table is recognised by its address, so the kept bands hold only while the table there is
    // unchanged. Although const, the method rewrites the mutable cache: a call with other inputs
    // overwrites what an earlier returned reference shows, and threads sharing a walk need outside
    // locking.
    if (m_pVolumesTable == &table && m_volumesDepthClass == depthClass && haveSameBits(m_volumesProduction, production)) {
        return m_quarterVolumes;
    }
    m_pVolumesTable = nullptr;  // until the volumes below are whole
    m_quarterVolumes.resize(m_quarters.size());
    std::size_t first = 0;
    for (std::size_t q = 0; q < m_quarters.size(); ++q) {
        const TQuarter& quarter = m_quarters[q];
        TQuarterVolume& volume = m_quarterVolumes[q];
        // A quarter of 1,000,000 barrels becomes 158.987 thousand m3, the unit in which the table
        // is asked for its band.
        volume.volume = sumShares(m_monthShares.data(), first, quarter.sharesEnd, production.data()) *
                        THOUSAND_M3_PER_BARREL;
        first = quarter.sharesEnd;
        // The positive volume required here is what lets the special participation divide by it
        // later.
        volume.hasBand = quarter.hasProductionYear && volume.volume > 0.0;
        volume.rate = 0.0;
        volume.deductionVolume = 0.0;
        if (volume.hasBand) {
            volume.rate = table.getRateOfClass(quarter.yearIndex, depthClass, volume.volume, volume.deductionVolume);
        }
    }
    m_volumesProduction = production;
    m_volumesDepthClass = depthClass;
    // Set last, because copying the production can throw; a null pointer then makes the next call
    // work everything out again.
    m_pVolumesTable = &table;
    return m_quarterVolumes;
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

// Amounts are added to what the result vectors already hold, so calling this again on the same
// object adds to the earlier run. Net revenue is replaced, and the year number and rate are
// overwritten.
void TSpecialParticipationCalculator::calculate(const TMathVector& grossRevenue, const TMathVector& deductions,
                                                const TSpecialParticipationTable& table) {
    const std::size_t n = m_periods.size();
    m_netRevenue = grossRevenue - deductions;
    FC::requirePeriodSeries(m_netRevenue, n);
    FC::requirePeriodSeries(m_energeticProduction, n);
    // The result vectors are public and can be resized by a caller, so their lengths are checked
    // before the walk writes to them by index.
    for (const TMathVector* pResult : {&m_fiscalizedVolume, &m_productionYearNumber, &m_taxRate, &m_balanceNetRevenue,
                                       &m_deductionNetRevenue, &m_taxBase, &m_payment}) {
        FC::requirePeriodSeries(*pResult, n);
    }

    double balance = 0.0;
    const std::size_t depthClass = TSpecialParticipationTable::getDepthClass(m_waterDepth);
    TConcessionQuarterWalk ownWalk;
    const TConcessionQuarterWalk& walk = walkOf(m_pQuarterWalk, m_periods, m_pMonthTable, m_validityPeriod,
                                                m_investmentPeriod, m_firstProductionDate, m_operationPeriods, ownWalk);
    // The results of the quarters that end in one period are added up in locals, from the
    // period's entries, and stored once the walk moves to another period: the same additions
    // in the same order.
    std::size_t p = FC::NO_PERIOD;
    double fiscalizedVolume = 0.0;
    double productionYearNumber = 0.0;
    double taxRate = 0.0;
    double balanceNetRevenue = 0.0;
    double deductionNetRevenue = 0.0;
    double taxBase = 0.0;
    double payment = 0.0;
    const auto store = [&] {
        if (p != FC::NO_PERIOD) {
            m_fiscalizedVolume[p] = fiscalizedVolume;
            m_productionYearNumber[p] = productionYearNumber;
            m_taxRate[p] = taxRate;
            m_balanceNetRevenue[p] = balanceNetRevenue;
            m_deductionNetRevenue[p] = deductionNetRevenue;
            m_taxBase[p] = taxBase;
            m_payment[p] = payment;
        }
    };
    walkQuarters(walk, m_energeticProduction, m_netRevenue, table, depthClass,
                 [&](const TConcessionQuarterWalk::TQuarter& quarter,
                     const TConcessionQuarterWalk::TQuarterVolume& volume, double revenue) {
        // Quarters of -40 and then 100 charge nothing at first and then a balance of 60, because
        // the early return below skips the reset and carries the loss forward.
        balance += revenue;
        if (!(balance > 0.0)) {
            return;
        }
        if (volume.hasBand && quarter.lastPeriod != FC::NO_PERIOD) {
            // Quarters ending in the same period share the locals. Moving to another period stores
            // the old sums first, then loads that period's entries so that the additions continue
            // from them.
            if (quarter.lastPeriod != p) {
                store();
                p = quarter.lastPeriod;
                fiscalizedVolume = m_fiscalizedVolume[p];
                productionYearNumber = m_productionYearNumber[p];
                taxRate = m_taxRate[p];
                balanceNetRevenue = m_balanceNetRevenue[p];
                deductionNetRevenue = m_deductionNetRevenue[p];
                taxBase = m_taxBase[p];
                payment = m_payment[p];
            }
            // With Dv 50, V 200 and a balance of 1000, the deduction is 250 and the base 750; at a
            // rate of 0.1 the payment is 75.
            const double deductionRevenue = volume.deductionVolume * balance / volume.volume;
            const double quarterBase = balance - deductionRevenue;
            fiscalizedVolume += volume.volume;
            // In a yearly period the volumes and amounts of its quarters add up, while the year
            // number and rate are those of the last charged quarter.
            productionYearNumber = static_cast<double>(quarter.yearIndex + 1);
            taxRate = volume.rate;
            balanceNetRevenue += balance;
            deductionNetRevenue += deductionRevenue;
            taxBase += quarterBase;
            payment += quarterBase * volume.rate;
        }
        // Also reached by a positive balance without a band or a period, which is dropped rather
        // than carried on.
        balance = 0.0;
    });
    // The last period's sums are still only in the locals, since no later period came to trigger
    // their storing.
    store();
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

// Adds to m_result as it stands, so a repeated call accumulates. The rate is 0.0 until the caller
// sets it, and the result then gains nothing.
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
    walkQuarters(walk, m_energeticProduction, m_grossRevenue, table, depthClass,
                 [&](const TConcessionQuarterWalk::TQuarter& quarter,
                     const TConcessionQuarterWalk::TQuarterVolume& volume, double revenue) {
        // Each quarter stands alone here: after a quarter of -40, one of 100 is charged on the
        // full 100, not on 60.
        if (!(revenue > 0.0) || !volume.hasBand) {
            return;
        }
        // The table's rate only decides whether the quarter is charged; the amount uses m_rate.
        // Revenue of 1000 at an m_rate of 0.01 adds 10, whether the table gives 0.1 or 0.4.
        if (volume.rate > 0.0) {
            const std::size_t p = quarter.lastPeriod;
            if (p != FC::NO_PERIOD) {
                m_result[p] += revenue * m_rate;
            }
        }
    });
}

}  // namespace Brazil
}  // namespace Kestrava
