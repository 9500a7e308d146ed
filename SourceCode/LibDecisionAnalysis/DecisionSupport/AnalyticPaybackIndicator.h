#pragma once

#include "../../LibFoundation/XmlCore/Dates.h"
#include "../../LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

class TGenericCashflow;
class TGenericContext;

// The payback of one calculated cash flow: the day on which its cumulative
// discounted net cash flow has paid back its deepest deficit, and the discounted
// economic volume produced up to that day. With w the scope weights, m the money-unit
// factors and DF the discount factors of the document:
//
//   x(k) = ((netCashflow(k) * w(k)) / m(k)) * DF(k)
//   v(k) = ((economicMarketedTotalVolumeBoe(k) * w(k)) / 1e6) * DF(k)      (millions)
//   c(k) = c(k-1) + x(k), c(0) = x(0)
//
// No payback unless some x(k) > 0 and some x(k) < 0. i := the first smallest c, j :=
// the first largest c; the payback period k is the first p in i..j with c(p) > 0 (none:
// no payback). The deficit carried into k, |c(k-1)|, is recovered after the fraction
// |c(k-1)| / x(k) of its D = last + 1 - first days:
//
//   payback date = first day of period k + trunc(fraction * D) days.
//
// When the smallest c is itself positive no deficit is ever carried: no payback.
// The break-even point adds v(k) of every period that ends before the payback date
// and (payback date - first day) / D of v in the period holding it; it is not a
// number without payback.
//
// All the work is done at construction; the results are then read.
class TAnalyticPaybackIndicator {
public:
    // A null cash flow: TException "pointer with null memory address" (line 24); no
    // child of the cash flow that is a TGenericContext: the same text (line 26).
    // Vectors of different lengths: "size mismatch in operator *=" / "... /="; a
    // period list shorter than the series: "size mismatch in operator[]".
    explicit TAnalyticPaybackIndicator(TGenericCashflow* pGenericCashflow);

    const TMathVector& getDiscountedCashflow() const { return m_discountedCashflow; }
    const TMathVector& getDiscountedVolume() const { return m_discountedVolume; }
    // Not-a-date without payback.
    TDate getPaybackDate() const { return m_paybackDate; }
    // Millions of barrels of oil equivalent; not-a-number without payback.
    double getProductionBreakevenPoint() const { return m_productionBreakevenPoint; }
    TGenericCashflow* getGenericCashflow() const { return m_pGenericCashflow; }
    TGenericContext* getGenericContext() const { return m_pGenericContext; }

private:
    void computePaybackDate();
    void computeProductionBreakeven();

    TMathVector m_discountedCashflow;
    TMathVector m_discountedVolume;
    TDate m_paybackDate;
    double m_productionBreakevenPoint;
    TGenericCashflow* m_pGenericCashflow;
    TGenericContext* m_pGenericContext = nullptr;
};

}  // namespace Kestrava
