/*
 * Applies the per-period scaling to a whole line, as a sum, a lowest running sum or a filled
 * vector. Each of these checks the lengths once and then calls the unchecked at() for each period.
 */
#include "LineScaling.h"

#include <stdexcept>

namespace Kestrava {

void TLineScaling::requireLength(std::size_t n) const {
    if (m_weights.size() != n) {
        throw std::runtime_error(TIMES_ASSIGN_SIZE_ERROR);
    }
    if (m_pDivisor != nullptr && m_pDivisor->size() != n) {
        throw std::runtime_error(DIVIDE_ASSIGN_SIZE_ERROR);
    }
    if (m_pDiscountFactors != nullptr && m_pDiscountFactors->size() != n) {
        throw std::runtime_error(TIMES_ASSIGN_SIZE_ERROR);
    }
}

double TLineScaling::sum(const TMathVector& s) const {
    requireLength(s.size());
    double total = 0.0;
    for (std::size_t k = 0; k < s.size(); ++k) {
        total += at(s[k], k);
    }
    return total;
}

double TLineScaling::smallestRunningSum(const TMathVector& s) const {
    requireLength(s.size());
    if (s.empty()) {
        return 0.0;
    }
    // Starting from the first entry instead of 0.0 lets the result be positive: 5, 3 gives 5,
    // while -4, 1, -2 runs -4, -3, -5 and gives -5.
    double running = at(s[0], 0);
    double smallest = running;
    for (std::size_t k = 1; k < s.size(); ++k) {
        running += at(s[k], k);
        if (running < smallest) {
            smallest = running;
        }
    }
    return smallest;
}

void TLineScaling::fill(const TMathVector& s, TMathVector& line) const {
    requireLength(s.size());
    // Resized only after the length check, so a mismatch leaves the caller's line untouched.
    line.resize(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) {
        line[k] = at(s[k], k);
    }
}

}  // namespace Kestrava
