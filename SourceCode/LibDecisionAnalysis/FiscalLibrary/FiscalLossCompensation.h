#pragma once

#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

// Loss compensation of the corporate income tax and social contribution. With the
// running loss balance B (0 at the start) and x = taxableBase[k], period by period:
//   c = max(0, min(0.3 x, B))                       offset: at most 30 % of the profit
//   x > 0:  taxable = x - c,  B := B - c
//   x <= 0: taxable = 0,      B := B - x            a loss adds to the balance
//   real terms (flag 1): B := B (1 + i_k)^(-d_k / 365.25), d_k the days of period k
//   lossCompensation = c, lossBalance = B (0.0 in a period whose x is exactly 0.0),
//   taxableProfit = taxable, incomeTax = taxable x incomeTaxRate,
//   socialContributionTax = taxable x socialContributionTaxRate.
// A value object: construct on the document's periods, set the inputs, calculate once.
class TFiscalLossCompensation {
public:
    explicit TFiscalLossCompensation(const std::vector<TDatePeriod>& periods);

    // Copies taxableBase (one entry per period, else the size error) and fills the results.
    void calculate(const TMathVector& taxableBase);

    std::vector<TDatePeriod> m_periods;
    std::int32_t m_realTerms = 1;  // REAL_TERMS of cashflowInflationEnumValue, or nominal terms
    TMathVector m_inflationRates;  // per period, read in real terms only
    TMathVector m_taxableBase;     // profit before compensation (negative = loss)
    double m_incomeTaxRate = 0.0;
    double m_socialContributionTaxRate = 0.0;
    TMathVector m_lossCompensation;       // result: loss offset against the period's profit
    TMathVector m_lossBalance;            // result: loss carried forward after the period
    TMathVector m_taxableProfit;          // result: profit after compensation
    TMathVector m_incomeTax;              // result
    TMathVector m_socialContributionTax;  // result
};

}  // namespace Kestrava
