#pragma once

#include <cstddef>

#include "../../LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

// The divisor of every reported volume: volumes are reported in millions of their unit
// (barrels, cubic metres, barrels of oil equivalent).
constexpr double VOLUME_UNIT_DIVISOR = 1e6;

// The per-period scaling of a reported line s, shared by the analytic cores and the
// reports:
//
//   x(k) = ((s(k) * w(k)) / d(k)) * f(k)
//
// w the scope weights (document's evaluation weights), d a per-period divisor (money
// unit or 1e6; the step is skipped without one), f the discount factors (the step is
// skipped without them). Each step is rounded to double exactly as the element-wise
// vector operation (copy, *= w, /= d, *= f) would round it, so the in-place loops
// here give the bits of that sequence without its temporaries.
class TLineScaling {
public:
    // pDivisor and pDiscountFactors may be null (step skipped). The vectors must
    // outlive the scaling.
    TLineScaling(const TMathVector& weights, const TMathVector* pDivisor, const TMathVector* pDiscountFactors)
        : m_weights(weights), m_pDivisor(pDivisor), m_pDiscountFactors(pDiscountFactors) {}

    // The errors the element-wise steps would raise on a line of n entries, in their
    // order: weights "size mismatch in operator *=", divisor "size mismatch in
    // operator /=", discount factors "size mismatch in operator *=".
    void requireLength(std::size_t n) const;

    // x(k) of the value s (no bounds test: requireLength first).
    double at(double s, std::size_t k) const {
        double x = s * m_weights[k];
        if (m_pDivisor != nullptr) {
            x /= (*m_pDivisor)[k];
        }
        if (m_pDiscountFactors != nullptr) {
            x *= (*m_pDiscountFactors)[k];
        }
        return x;
    }

    // 0.0 + x(0) + x(1) + ... in period order.
    double sum(const TMathVector& s) const;
    // The smallest running sum c(k) = c(k-1) + x(k), c(0) = x(0), the first one among
    // equal values (as std::min_element picks it); 0.0 for an empty line.
    double smallestRunningSum(const TMathVector& s) const;
    // line := x, one entry per entry of s (the line's storage is reused).
    void fill(const TMathVector& s, TMathVector& line) const;

private:
    const TMathVector& m_weights;
    const TMathVector* m_pDivisor;
    const TMathVector* m_pDiscountFactors;
};

}  // namespace Kestrava
