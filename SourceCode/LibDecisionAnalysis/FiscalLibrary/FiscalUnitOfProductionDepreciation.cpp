/*
 * Writes off investments in step with production: each period takes the share of the remaining
 * value that its production has in the production still to come. calculate() finds the starting
 * period of each investment, deflates in real terms and adds into m_depreciation without clearing
 * it, while depreciateInvestment() returns one plain schedule. Both draw their amounts from
 * forEachAmount(), which hands them over in period order.
 */
#include "FiscalUnitOfProductionDepreciation.h"

#include <algorithm>
#include <cmath>

#include "FiscalCalendar.h"

namespace Kestrava {

namespace {
// Accelerated depreciation of oil and gas production assets: from 2018 on the
// units-of-production rate is multiplied by 2.5 (Law 13,586 of 2017).
struct TAccelerationRule {
    int firstYear;
    unsigned short firstMonth;
    unsigned short firstDay;
    double factor;
};
constexpr TAccelerationRule ACCELERATED_DEPRECIATION{2018, 1, 1, 2.5};
}  // namespace

TFiscalUnitOfProductionDepreciation::TFiscalUnitOfProductionDepreciation(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_depreciationPeriod(FiscalCalendar::absentPeriod()),
      m_investment(periods.size(), 0.0),
      m_production(periods.size(), 0.0),
      m_inflationRates(periods.size(), 0.0),
      m_depreciation(periods.size(), 0.0) {}

void TFiscalUnitOfProductionDepreciation::calculate() {
    const std::size_t n = m_periods.size();
    if (m_production.empty() || m_depreciation.empty()) {
        return;
    }
    FiscalCalendar::requirePeriodSeries(m_production, n);
    FiscalCalendar::requirePeriodSeries(m_depreciation, n);
    // Without this test a profile of zeros would give 0/0 in the first period, which counts as a
    // full share, and the whole investment would be written off there.
    if (m_production.sum() <= 0.0) {
        return;
    }
    const TDate windowFirst = m_depreciationPeriod.begin();
    if (!FiscalCalendar::isRealDate(windowFirst)) {
        return;
    }
    FiscalCalendar::requirePeriodSeries(m_investment, n);
    const bool realTerms = m_realTerms == TCashflowInflationEnumType::REAL_TERMS;
    if (realTerms) {
        FiscalCalendar::requirePeriodSeries(m_inflationRates, n);
    }

    for (std::size_t k = 0; k < n; ++k) {
        if (m_investment[k] == 0.0) {
            continue;
        }
        double value = m_investment[k];
        std::size_t j = k;
        if (realTerms) {
            // Stops at the first period whose following day is F or later, or at the last period
            // so that j remains a valid index. Each period crossed deflates the value by its own
            // rate and length.
            while (m_periods[j].last() + boost::gregorian::days(1) < windowFirst && j + 1 < n) {
                const double days = static_cast<double>(FiscalCalendar::daysOf(m_periods[j]));
                value *= FiscalCalendar::inflationFactor(m_inflationRates[j], -days);
                ++j;
            }
        }
        // m_depreciation += the schedule (deflated period by period in real terms), entry by
        // entry without the schedule vector; the periods before j add its zeros.
        for (std::size_t m = 0; m < j && m < n; ++m) {
            m_depreciation[m] += 0.0;
        }
        double factor = 1.0;
        // The factor is applied before it is updated, so period j is not deflated and each later
        // amount carries the deflation of the periods between. This works only because the amounts
        // arrive in period order.
        forEachAmount(value, m_production, j, [&](std::size_t m, double amount) {
            if (realTerms) {
                amount *= factor;
                const double days = static_cast<double>(FiscalCalendar::daysOf(m_periods[m]));
                factor *= FiscalCalendar::inflationFactor(m_inflationRates[m], -days);
            }
            m_depreciation[m] += amount;
        });
    }
}

// Takes no account of the window, the inflation rates or m_investment; of the object's state it
// reads just the periods, whose dates decide the acceleration.
TMathVector TFiscalUnitOfProductionDepreciation::depreciateInvestment(double value, const TMathVector& production,
                                                                      std::size_t startIndex) const {
    const std::size_t n = m_periods.size();
    FiscalCalendar::requirePeriodSeries(production, n);
    TMathVector schedule(n, 0.0);
    forEachAmount(value, production, startIndex, [&schedule](std::size_t m, double amount) { schedule[m] = amount; });
    return schedule;
}

// Defined in this source file, so it can be instantiated only by the methods here.
template <class TEmit>
void TFiscalUnitOfProductionDepreciation::forEachAmount(double value, const TMathVector& production,
                                                        std::size_t startIndex, TEmit emit) const {
    const std::size_t n = m_periods.size();
    if (startIndex >= n) {
        return;
    }
    double remainingProduction = 0.0;
    for (std::size_t m = startIndex; m < n; ++m) {
        // Production before startIndex is left out, so the shares refer to what is still to come
        // when the write-off begins.
        remainingProduction += production[m];
    }
    const TDate accelerationStart(ACCELERATED_DEPRECIATION.firstYear, ACCELERATED_DEPRECIATION.firstMonth,
                                  ACCELERATED_DEPRECIATION.firstDay);
    // One pass per period: the ratio of period m depends only on the production still to
    // come, the amount on the ratio and the value still to write off.
    double remainingValue = value;
    for (std::size_t m = startIndex; m < n; ++m) {
        double ratio = 0.0;
        // Repeated subtraction can leave a tiny negative remainder; the ratio then stays 0 instead
        // of taking a meaningless sign.
        if (remainingProduction >= 0.0) {
            ratio = production[m] / remainingProduction;
        }
        remainingProduction -= production[m];
        // With production of 10, 40 and 50 from 2018 on, the first ratio is 0.1 x 2.5 = 0.25 and
        // the second 40/90 x 2.5 = 1.11, cut to 1. A value of 1000 is thus written off as 250, 750
        // and 0.
        if (!(m_periods[m].begin() < accelerationStart)) {
            ratio *= ACCELERATED_DEPRECIATION.factor;
        }
        // The NaN case is tested apart because std::min(ratio, 1.0) would return the NaN, which
        // would then spread through remainingValue to the later periods.
        const double share = std::isnan(ratio) ? 1.0 : std::min(ratio, 1.0);
        const double amount = share * remainingValue;
        emit(m, amount);
        remainingValue -= amount;
    }
}

}  // namespace Kestrava
