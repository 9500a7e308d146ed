/*
 * Works entry by entry on series in their own storage, and applies locks, factors and
 * reserve-analysis cuts to lists of series properties, one property after another. The functions
 * that combine vectors test the sizes before they write, so a mismatch leaves the target as it
 * was; the list functions leave the lock rules to the property.
 */
#include "SeriesOperations.h"

#include <cmath>
#include <stdexcept>

namespace Kestrava {

namespace SeriesOperations {

void requireAtLeast(const TMathVector& v, std::size_t n, const char* text) {
    if (v.size() < n) {
        throw std::runtime_error(text);
    }
}

// The grouping matters for rounding: with a = 1e16 and b = c = 1 this gives 1e16 + 2, while adding
// b and then c would leave 1e16.
void addSum(TMathVector& a, const TMathVector& b, const TMathVector& c) {
    requireSameSize(b, c, PLUS_ASSIGN_SIZE_ERROR);
    requireSameSize(a, b, PLUS_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] += b[i] + c[i];
    }
}

void assignDifference(TMathVector& result, const TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, MINUS_SIZE_ERROR);
    // Resized only after the size check, so that a mismatch leaves the old result whole.
    result.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        result[i] = a[i] - b[i];
    }
}

void scale(TMathVector& v, double factor) {
    MathVectorDetail::updateEntries(v.data(), v.size(), [factor](std::size_t, double entry) { return entry * factor; });
}

void replaceNonFinite(TMathVector& v) {
    MathVectorDetail::updateEntries(v.data(), v.size(),
                                    [](std::size_t, double entry) { return std::isfinite(entry) ? entry : 0.0; });
}

void setLocked(std::initializer_list<TMathVectorProperty*> series, bool locked) {
    for (TMathVectorProperty* pSeries : series) {
        pSeries->setLocked(locked);
    }
}

void multiplyValues(std::initializer_list<TMathVectorProperty*> series, const TMathVector& factors) {
    for (TMathVectorProperty* pSeries : series) {
        pSeries->getValueForUpdate() *= factors;
    }
}

void clearValuesFrom(std::initializer_list<TMathVectorProperty*> series, std::size_t k) {
    for (TMathVectorProperty* pSeries : series) {
        pSeries->clearValuesFromIgnoringLock(k);
    }
}

void foldValuesFrom(std::initializer_list<TMathVectorProperty*> series, std::size_t k) {
    for (TMathVectorProperty* pSeries : series) {
        pSeries->foldValuesFromIgnoringLock(k);
    }
}

}  // namespace SeriesOperations

}  // namespace Kestrava
