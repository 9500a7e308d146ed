#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace Kestrava {

// The std::runtime_error texts of operations on series of different lengths: those of
// the element-wise operators below, also raised by the loops elsewhere that do in place
// what an operator would do with a temporary.
extern const char* const PLUS_ASSIGN_SIZE_ERROR;    // "size mismatch in operator +="
extern const char* const MINUS_ASSIGN_SIZE_ERROR;   // "size mismatch in operator -="
extern const char* const TIMES_ASSIGN_SIZE_ERROR;   // "size mismatch in operator *="
extern const char* const DIVIDE_ASSIGN_SIZE_ERROR;  // "size mismatch in operator /="
extern const char* const MINUS_SIZE_ERROR;          // "size mismatch in operator- between TMathVector and TMathVector."
extern const char* const TIMES_SIZE_ERROR;          // "size mismatch in operator* between TMathVector and TMathVector."
extern const char* const DIVIDE_SIZE_ERROR;         // "size mismatch in operator/ between TMathVector and TMathVector."
// A per-period list read by a period index it does not reach.
extern const char* const INDEX_SIZE_ERROR;  // "size mismatch in operator[]"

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

// The not-a-number of the library (positive, quiet): the value of a figure that cannot be
// computed.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// std::runtime_error(text) unless both have the same length.
void requireSameSize(const TMathVector& a, const TMathVector& b, const char* text);

// True for an infinity or a NaN (all exponent bits set).
bool isNonFinite(double value);

// Each zero entry takes the nearest non-zero value before it; leading zeros take
// the first non-zero value; a vector of zeros stays zeros.
TMathVector fillZeroGaps(const TMathVector& v);

}  // namespace Kestrava
