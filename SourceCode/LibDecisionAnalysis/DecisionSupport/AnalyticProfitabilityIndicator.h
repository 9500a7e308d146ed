#pragma once

#include "../../LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

class TGenericCashflow;

// The internal rate of return of one calculated cash flow and the discounted sums
// from which the profitability indicator forms its unit profit and indices. No unit
// divisor is applied: money in the currency of the calculated series, volume in
// barrels of oil equivalent. With w the scope weights and DF the document's discount
// factors, each sum from 0.0 in period order:
//
//   net present value     = sum netCashflow(k) * w(k) * DF(k)
//   discounted investment = sum (investmentSignatureBonus + investmentExplorationPhase
//                                + investmentProductionPhase + investmentAbandonmentPhase)(k) * w(k) * DF(k)
//   discounted expense    = sum totalExpense(k) * w(k) * DF(k)
//   discounted volume     = sum economicMarketedTotalVolumeBoe(k) * w(k) * DF(k)
//
// The rate of return is the r (a yearly fraction) that zeroes
//
//   NPV(r)  = sum cf(k) * (1 + r)^-T(k),        cf(k) = netCashflow(k) * w(k)
//   NPV'(r) = sum cf(k) * -T(k) * (1 + r)^-(T(k) + 1)
//
// T(k) = t(k) / 365.25, t(k) the days from the evaluation date to the cash instant of
// period k (the decision context's time model). The search: not-a-number unless cf
// has an entry above and one below 0; from r = 0.2, while NPV > 0 step r by +0.1
// (repeated addition) until NPV <= 0 or r >= 3; then Newton r := r - NPV / NPV' while
// |NPV| > 0.1 (a tenth of a currency unit), at most 100 steps. The last r is the rate
// when its NPV is finite and -1 <= r <= 3; not-a-number otherwise, and also when
// NPV' is 0 or not finite, or when an evaluation fails.
class TAnalyticProfitabilityIndicator {
public:
    // A null cash flow: TException "pointer with null memory address" (line 24).
    explicit TAnalyticProfitabilityIndicator(TGenericCashflow* pGenericCashflow);

    // cf: netCashflow * w ("size mismatch in operator *=" for weights of another length).
    TMathVector getCashflow() const;
    double getNetPresentValue() const;
    double getDiscountedInvestment() const;
    double getDiscountedExpense() const;
    double getDiscountedVolume() const;

    // NPV(r) with the decision context's getDiscountFactors(r); factors of another
    // length: "size mismatch in operator* between TMathVector and TMathVector.".
    double npvAtRate(const TMathVector& cashflow, double rate) const;
    // NPV'(r) with the decision context's getDaysFromEvaluationDate; same size error.
    double npvDerivativeAtRate(const TMathVector& cashflow, double rate) const;
    // The search above; errors of getCashflow propagate, those of the evaluations give
    // not-a-number.
    double getInternalRateReturn() const;

private:
    double getDiscountedSum(const TMathVector& series) const;

    TGenericCashflow* m_pGenericCashflow;
};

}  // namespace Kestrava
