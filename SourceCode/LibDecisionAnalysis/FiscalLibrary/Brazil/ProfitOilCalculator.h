#pragma once

#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {
namespace Brazil {

class TProductionSharingRates;

// Cost oil and profit oil of a production-sharing block, month by month. Months run from
// the first period's first day, each from its first day to the day before the same day one
// month later, and the walk stops at the first month whose last day is after the day after
// the investment period's last day (an absent investment period gives no month). A month M
// that meets the timeline and the validity period, in period k with f = days(M) / days(k):
//   R = f G_k,   B := B + f cost_k                  (B: unrecovered balance, 0 at the start)
//   from S = max(commercial declaration, first production) on: limit lambda (below) and
//     C = B, B := 0 when B <= lambda R; otherwise C = lambda R, B := B - C
//   P = R - f royalty_k - C                         (profit oil, negative values included)
//   g = rates.getRate(oilPrice_k, wellProductivity_k) when P > 0, else 0
//   governmentShare_k += P g,  governmentPercentage_k = g,  recoveryPercentage_k = lambda
//   when C > 0 else 0,  recoveredCostOil_k += C,  unrecoveredBalance_k = B,  profitOil_k += P,
// and the balance is then carried into the next month as the round's rule says.
// The common fields of both rule sets; the calculators below add the rules.
struct TProfitOilCalculatorData {
    explicit TProfitOilCalculatorData(const std::vector<TDatePeriod>& periods);

    std::vector<TDatePeriod> m_periods;
    TDatePeriod m_validityPeriod;       // absent until set
    TDatePeriod m_investmentPeriod;     // absent until set; its last day ends the month walk
    TDate m_commercialDeclarationDate;  // absent until set
    TDate m_firstProductionDate;        // absent until set
    TMathVector m_oilPrice;             // per period, US dollars per barrel
    std::int32_t m_inflationMode = 1;   // the decision context's cash-flow inflation option
    TMathVector m_inflationRates;       // per period, annual rates
    TMathVector m_wellProductivity;     // per period, barrels per day per producing well
    TMathVector m_royalty;              // per period, the block's government royalty
    double m_firstLimit = 0.0;          // largest recoverable fraction of a month's gross revenue
    TMathVector m_grossRevenue;         // copy of calculate's argument
    TMathVector m_recoverableCost;      // copy of calculate's argument
    // Results, per period.
    TMathVector m_governmentPercentage;  // the share of the period's last month processed
    TMathVector m_recoveryPercentage;    // the limit of that month, 0 when it recovered nothing
    TMathVector m_recoveredCostOil;
    TMathVector m_unrecoveredBalance;  // after the period's last month processed
    TMathVector m_profitOil;
    TMathVector m_governmentShare;
};

// Common rules (every bidding round but "R1"): lambda = the first limit from S on; in
// inflation mode 0 the balance is indexed, B := B (1 + i_k)^(d / 365.25), d = days(M);
// in any other mode it is carried unchanged.
class TProfitOilCalculator : public TProfitOilCalculatorData {
public:
    explicit TProfitOilCalculator(const std::vector<TDatePeriod>& periods);

    // Per-period inputs must have one entry per period (else the size error).
    void calculate(const TMathVector& grossRevenue, const TMathVector& recoverableCost,
                   const TProductionSharingRates& rates);
};

// First-round rules ("R1"): lambda = the first limit for the months beginning up to the day
// before S + 24 months; later, while B > first limit x R, still the first limit, and from the
// first later month in which it is not, the second limit (0.3) for good. In inflation mode 1
// the balance is deflated, B := B (1 + i_k)^(-d / 365.25); in any other mode it is carried
// unchanged.
class TProfitOilR1Calculator : public TProfitOilCalculatorData {
public:
    explicit TProfitOilR1Calculator(const std::vector<TDatePeriod>& periods);

    void calculate(const TMathVector& grossRevenue, const TMathVector& recoverableCost,
                   const TProductionSharingRates& rates);

    double m_secondLimit;  // the limit after the switch
};

}  // namespace Brazil
}  // namespace Kestrava
