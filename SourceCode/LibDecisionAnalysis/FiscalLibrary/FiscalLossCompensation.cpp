/*
 * Runs once through the periods in order, carrying a single loss balance from each to the next: a
 * loss raises it, a profit uses part of it, and both taxes are charged on what remains of the
 * profit. The results are zeroed on each call, so nothing accumulates between calls.
 */
#include "FiscalLossCompensation.h"

#include <algorithm>

#include "FiscalCalendar.h"

namespace Kestrava {

namespace {
// Corporate income tax and social contribution: losses carried forward offset at most
// 30 % of a later period's taxable profit (Law 9,065 of 1995, articles 15 and 16).
constexpr double LOSS_OFFSET_CAP = 0.3;
}  // namespace

TFiscalLossCompensation::TFiscalLossCompensation(const std::vector<TDatePeriod>& periods)
    : m_periods(periods),
      m_inflationRates(periods.size(), 0.0),
      m_taxableBase(periods.size(), 0.0),
      m_lossCompensation(periods.size(), 0.0),
      m_lossBalance(periods.size(), 0.0),
      m_taxableProfit(periods.size(), 0.0),
      m_incomeTax(periods.size(), 0.0),
      m_socialContributionTax(periods.size(), 0.0) {}

void TFiscalLossCompensation::calculate(const TMathVector& taxableBase) {
    const std::size_t n = m_periods.size();
    const bool realTerms = m_realTerms == TCashflowInflationEnumType::REAL_TERMS;
    FiscalCalendar::requirePeriodSeries(taxableBase, n);
    if (realTerms) {
        FiscalCalendar::requirePeriodSeries(m_inflationRates, n);
    }
    m_taxableBase = taxableBase;
    m_lossCompensation.assignZeros(n);
    m_lossBalance.assignZeros(n);
    m_taxableProfit.assignZeros(n);
    m_incomeTax.assignZeros(n);
    m_socialContributionTax.assignZeros(n);

    double balance = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x = m_taxableBase[k];
        // Bases of -100, 200 and 200 in nominal terms give offsets of 0, 60 (the cap) and 40 (all
        // that is left), hence taxable profits of 0, 140 and 160. The outer max keeps a loss from
        // giving a negative offset.
        const double compensation = std::max(0.0, std::min(LOSS_OFFSET_CAP * x, balance));
        double taxable = 0.0;
        if (x > 0.0) {
            taxable = x - compensation;
            balance -= compensation;
        } else {
            balance -= x;
        }
        // Deflated after the offset, so period k's own inflation first affects the offset of
        // period k + 1.
        if (realTerms) {
            const double days = static_cast<double>(FiscalCalendar::daysOf(m_periods[k]));
            balance *= FiscalCalendar::inflationFactor(m_inflationRates[k], -days);
        }
        m_lossCompensation[k] = compensation;
        // Only the reported figure is zero here; the running balance passes on to the next period.
        m_lossBalance[k] = x == 0.0 ? 0.0 : balance;
        m_taxableProfit[k] = taxable;
        m_incomeTax[k] = taxable * m_incomeTaxRate;
        m_socialContributionTax[k] = taxable * m_socialContributionTaxRate;
    }
}

}  // namespace Kestrava
