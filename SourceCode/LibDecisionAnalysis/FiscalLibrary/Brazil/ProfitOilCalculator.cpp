/*
 * Splits each month's gross revenue into royalty, recovered cost oil and profit oil, and gives the
 * government its share of the profit oil. Both calculate methods copy their arguments into the
 * shared data, check the series lengths and run the same month walk, which holds the recovery
 * arithmetic. They differ in the two callables they pass to it: one picks a month's recovery
 * limit, the other restates the unrecovered balance for the next month. Dates, limits and input
 * series are read from the object, so they must be set before calculate.
 */
#include "ProfitOilCalculator.h"

#include <algorithm>

#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ProductionSharingRates.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"

namespace Kestrava {
namespace Brazil {

namespace FC = FiscalCalendar;

namespace {
// First-round production-sharing contracts: cost oil is recoverable up to the first limit
// during the first 24 months from the start of recovery; the limit then falls to 30 % once
// the balance no longer exceeds what the first limit would recover.
constexpr long R1_FIRST_LIMIT_MONTHS = 24;
constexpr double R1_SECOND_LIMIT = 0.3;

// The inflation modes that carry the balance: the first-round rules deflate it in real
// terms, the common rules index it in nominal terms.
constexpr std::int32_t R1_DEFLATED_BALANCE_MODE = TCashflowInflationEnumType::REAL_TERMS;
constexpr std::int32_t INDEXED_BALANCE_MODE = TCashflowInflationEnumType::NOMINAL_TERMS;

// The walk indexes each series by period number without a bounds check, and m_periods can change
// apart from the series, so the results are checked here as well as the inputs. The inflation
// rates matter only in the mode that reads them.
void requireInputs(const TProfitOilCalculatorData& c, bool readsInflation) {
    const std::size_t n = c.m_periods.size();
    for (const TMathVector* pSeries :
         {&c.m_grossRevenue, &c.m_recoverableCost, &c.m_oilPrice, &c.m_wellProductivity, &c.m_royalty,
          &c.m_governmentPercentage, &c.m_recoveryPercentage, &c.m_recoveredCostOil, &c.m_unrecoveredBalance,
          &c.m_profitOil, &c.m_governmentShare}) {
        FC::requirePeriodSeries(*pSeries, n);
    }
    if (readsInflation) {
        FC::requirePeriodSeries(c.m_inflationRates, n);
    }
}

// The month walk. limitOf(monthFirst, balance, revenue) gives lambda of a month beginning on
// or after S; carry(balance, rate, days) the balance carried into the next month.
template <class LimitOf, class Carry>
void walkMonths(TProfitOilCalculatorData& c, const TProductionSharingRates& rates, LimitOf limitOf, Carry carry) {
    const std::vector<TDatePeriod>& periods = c.m_periods;
    if (periods.empty() || !FC::isRealPeriod(c.m_investmentPeriod) || !FC::isRealDate(periods.front().begin())) {
        return;
    }
    const TDatePeriod timeline = FC::makePeriod(periods.front().begin(), periods.back().last());
    const TDate recoveryStart = std::max(c.m_commercialDeclarationDate, c.m_firstProductionDate);
    const TDate walkBound = c.m_investmentPeriod.last() + boost::gregorian::days(1);
    double balance = 0.0;

    for (TDate first = periods.front().begin();;) {
        const TDate last = FC::lastDayOfMonthFrom(first);
        // With an investment period ending on 30 December, the month ending on 31 December is
        // still walked; with an end on 29 December it is not. The test comes before the skips
        // below, so skipped months cannot keep the loop running.
        if (walkBound < last) {
            break;
        }
        const TDate next = last + boost::gregorian::days(1);
        // A skipped month neither adds its cost nor restates the balance, which passes through
        // unchanged.
        if (!FC::overlaps(first, last, timeline) || !FC::overlaps(first, last, c.m_validityPeriod)) {
            first = next;
            continue;
        }
        // The whole month is booked to the period found for its first day, even when its last days
        // fall in the next period.
        const std::size_t k = FC::findPeriod(periods, first);
        if (k == FC::NO_PERIOD) {
            first = next;
            continue;
        }
        const double days = static_cast<double>(FC::daysOf(first, last));
        // For a 31-day month in a 365-day period f is about 0.085, so a period revenue of 1000
        // gives the month about 84.9.
        const double f = days / static_cast<double>(FC::daysOf(periods[k]));
        const double revenue = f * c.m_grossRevenue[k];
        balance += f * c.m_recoverableCost[k];

        double limit = 0.0;
        double recovered = 0.0;
        // Costs build up in the balance before recovery starts. A start on 15 March, with months
        // running from the 1st, makes April the first month that recovers.
        if (!(first < recoveryStart)) {
            limit = limitOf(first, balance, revenue);
            // With a balance of 100, a limit of 0.5 and revenue of 120, 60 is recovered and 40
            // stays; a balance of 50 is recovered whole.
            if (balance <= limit * revenue) {
                recovered = balance;
                balance = 0.0;
            } else {
                recovered = limit * revenue;
                balance -= recovered;
            }
        }
        const double profitOil = revenue - f * c.m_royalty[k] - recovered;
        double share = 0.0;
        // The rate table is not consulted without positive profit oil, but a negative amount still
        // reduces the period's profit oil total below.
        if (profitOil > 0.0) {
            share = rates.getRate(c.m_oilPrice[k], c.m_wellProductivity[k]);
            c.m_governmentShare[k] += profitOil * share;
        }
        // Percentages and balance are overwritten, so a period keeps those of its last month,
        // while the amounts add up over its months. The balance is stored before carry restates
        // it.
        c.m_governmentPercentage[k] = share;
        c.m_recoveryPercentage[k] = recovered > 0.0 ? limit : 0.0;
        c.m_recoveredCostOil[k] += recovered;
        c.m_unrecoveredBalance[k] = balance;
        c.m_profitOil[k] += profitOil;
        balance = carry(balance, k, days);
        first = next;
    }
}
}  // namespace

TProfitOilCalculatorData::TProfitOilCalculatorData(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_validityPeriod(FC::absentPeriod()),
      m_investmentPeriod(FC::absentPeriod()),
      m_commercialDeclarationDate(boost::gregorian::not_a_date_time),
      m_firstProductionDate(boost::gregorian::not_a_date_time),
      m_oilPrice(periods.size(), 0.0),
      m_inflationRates(periods.size(), 0.0),
      m_wellProductivity(periods.size(), 0.0),
      m_royalty(periods.size(), 0.0),
      m_grossRevenue(periods.size(), 0.0),
      m_recoverableCost(periods.size(), 0.0),
      m_governmentPercentage(periods.size(), 0.0),
      m_recoveryPercentage(periods.size(), 0.0),
      m_recoveredCostOil(periods.size(), 0.0),
      m_unrecoveredBalance(periods.size(), 0.0),
      m_profitOil(periods.size(), 0.0),
      m_governmentShare(periods.size(), 0.0) {}

TProfitOilCalculator::TProfitOilCalculator(const std::vector<TDatePeriod>& periods)
    : TProfitOilCalculatorData(periods) {}

void TProfitOilCalculator::calculate(const TMathVector& grossRevenue, const TMathVector& recoverableCost,
                                     const TProductionSharingRates& rates) {
    m_grossRevenue = grossRevenue;
    m_recoverableCost = recoverableCost;
    const bool indexed = m_inflationMode == INDEXED_BALANCE_MODE;
    // The check reads the members, so it has to follow the two copies above.
    requireInputs(*this, indexed);
    const double firstLimit = m_firstLimit;
    walkMonths(
        *this, rates, [firstLimit](TDate, double, double) { return firstLimit; },
        [this, indexed](double balance, std::size_t k, double days) {
            return indexed ? balance * FC::inflationFactor(m_inflationRates[k], days) : balance;
        });
}

TProfitOilR1Calculator::TProfitOilR1Calculator(const std::vector<TDatePeriod>& periods)
    : TProfitOilCalculatorData(periods), m_secondLimit(R1_SECOND_LIMIT) {}

void TProfitOilR1Calculator::calculate(const TMathVector& grossRevenue, const TMathVector& recoverableCost,
                                       const TProductionSharingRates& rates) {
    m_grossRevenue = grossRevenue;
    m_recoverableCost = recoverableCost;
    const bool deflated = m_inflationMode == R1_DEFLATED_BALANCE_MODE;
    requireInputs(*this, deflated);
    const TDate recoveryStart = std::max(m_commercialDeclarationDate, m_firstProductionDate);
    // Months beginning up to this day use the first limit unconditionally.
    const TDate firstLimitLast = FC::isRealDate(recoveryStart)
                                     ? FC::addMonths(recoveryStart, R1_FIRST_LIMIT_MONTHS) - boost::gregorian::days(1)
                                     : recoveryStart;
    // Captured by reference, so that closing the switch lasts from month to month; being local, it
    // is open again at the start of each call.
    bool switchOpen = true;
    walkMonths(
        *this, rates,
        [this, firstLimitLast, &switchOpen](TDate monthFirst, double balance, double revenue) {
            if (!(firstLimitLast < monthFirst)) {
                return m_firstLimit;
            }
            // The balance already includes this month's cost. With a first limit of 0.5 and
            // revenue of 120, a balance of 100 exceeds 60 and keeps the first limit. At 50 the
            // switch closes and the second limit applies in that same month: at 0.3 it recovers 36
            // and leaves 14.
            if (switchOpen && balance > m_firstLimit * revenue) {
                return m_firstLimit;
            }
            switchOpen = false;
            return m_secondLimit;
        },
        [this, deflated](double balance, std::size_t k, double days) {
            // The negated day count turns indexation into deflation: at a rate of 0.1, 31 days
            // take a balance of 100 to about 99.19.
            return deflated ? balance * FC::inflationFactor(m_inflationRates[k], -days) : balance;
        });
}

}  // namespace Brazil
}  // namespace Kestrava
