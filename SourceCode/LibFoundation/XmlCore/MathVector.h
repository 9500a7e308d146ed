#pragma once

#include <cstddef>
#include <cstring>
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
    void assignZeros(std::size_t n) {
        resize(n);
        // All bits zero is +0.0.
        if (n != 0) {
            std::memset(data(), 0, n * sizeof(double));
        }
    }
};

// Raises std::runtime_error(text); out of line, so that the size checks inline to a compare.
[[noreturn]] void throwSizeError(const char* text);

// std::runtime_error(text) unless both have the same length.
inline void requireSameSize(const TMathVector& a, const TMathVector& b, const char* text) {
    if (a.size() != b.size()) {
        throwSizeError(text);
    }
}

namespace MathVectorDetail {

// a[i] := op(a[i], b[i]) for every i. Two distinct vectors never overlap, so their entries
// are walked as unaliased arrays two at a time, which the compiler turns into paired
// (SIMD) operations; each entry is still the one IEEE operation of op, so the results are
// those of the plain loop bit for bit. A vector combined with itself takes the plain loop.
// Inline: the series are short and the operations many.
template <class TOperation>
inline TMathVector& combineInPlace(TMathVector& a, const TMathVector& b, const char* sizeError, TOperation op) {
    requireSameSize(a, b, sizeError);
    const std::size_t n = a.size();
    if (a.data() == b.data()) {
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = op(a[i], b[i]);
        }
        return a;
    }
    double* __restrict x = a.data();
    const double* __restrict y = b.data();
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) {
        const double x0 = op(x[i], y[i]);
        const double x1 = op(x[i + 1], y[i + 1]);
        x[i] = x0;
        x[i + 1] = x1;
    }
    for (; i < n; ++i) {
        x[i] = op(x[i], y[i]);
    }
    return a;
}

}  // namespace MathVectorDetail

inline TMathVector& operator+=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, PLUS_ASSIGN_SIZE_ERROR, [](double x, double y) { return x + y; });
}
inline TMathVector& operator-=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, MINUS_ASSIGN_SIZE_ERROR, [](double x, double y) { return x - y; });
}
inline TMathVector& operator*=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, TIMES_ASSIGN_SIZE_ERROR, [](double x, double y) { return x * y; });
}
inline TMathVector& operator/=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, DIVIDE_ASSIGN_SIZE_ERROR, [](double x, double y) { return x / y; });
}
TMathVector operator-(const TMathVector& a, const TMathVector& b);
TMathVector operator*(const TMathVector& a, const TMathVector& b);
TMathVector operator/(const TMathVector& a, const TMathVector& b);
TMathVector operator/(double s, const TMathVector& b);
// Flips the sign bit of every entry: 0.0 becomes -0.0 and a NaN keeps its payload.
TMathVector operator-(const TMathVector& a);

// The not-a-number of the library (positive, quiet): the value of a figure that cannot be
// computed.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// True for an infinity or a NaN (all exponent bits set).
bool isNonFinite(double value);

// True when every entry is +0.0 (all bits zero); an empty vector included.
bool isPositiveZeros(const TMathVector& v);
// True when every factor is finite and without its sign bit: +0.0 times each is then +0.0, so
// that multiplying a vector of +0.0 by the factors leaves it as it is, bit for bit.
bool keepsPositiveZeros(const TMathVector& factors);

// Each zero entry takes the nearest non-zero value before it; leading zeros take
// the first non-zero value; a vector of zeros stays zeros.
TMathVector fillZeroGaps(const TMathVector& v);

}  // namespace Kestrava
