#pragma once

#include <vector>

namespace Kestrava {

// A per-period series of doubles with element-wise arithmetic. Operands of
// different lengths are a std::runtime_error raised before anything changes;
// division follows IEEE arithmetic (a zero divisor gives an infinity or a NaN).
class TMathVector : public std::vector<double> {
public:
    using std::vector<double>::vector;
    TMathVector() = default;
    explicit TMathVector(const std::vector<double>& values) : std::vector<double>(values) {}

    // Sum of the entries in order (a NaN entry makes the sum NaN).
    double sum() const;
    // Every entry becomes value; the length is kept.
    void fill(double value);
    // Length n, every entry 0.0, reusing the storage when it is large enough.
    void assignZeros(std::size_t n);
};

TMathVector& operator+=(TMathVector& a, const TMathVector& b);
TMathVector& operator-=(TMathVector& a, const TMathVector& b);
TMathVector& operator*=(TMathVector& a, const TMathVector& b);
TMathVector& operator/=(TMathVector& a, const TMathVector& b);
TMathVector operator-(const TMathVector& a, const TMathVector& b);
TMathVector operator*(const TMathVector& a, const TMathVector& b);
TMathVector operator/(const TMathVector& a, const TMathVector& b);
TMathVector operator/(double s, const TMathVector& b);
// Flips the sign bit of every entry: 0.0 becomes -0.0 and a NaN keeps its payload.
TMathVector operator-(const TMathVector& a);

// True for an infinity or a NaN (all exponent bits set).
bool isNonFinite(double value);

// Each zero entry takes the nearest non-zero value before it; leading zeros take
// the first non-zero value; a vector of zeros stays zeros.
TMathVector fillZeroGaps(const TMathVector& v);

}  // namespace Kestrava
