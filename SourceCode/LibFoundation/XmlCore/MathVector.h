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
    TMathVector(const TMathVector&) = default;
    TMathVector(TMathVector&&) = default;
    TMathVector& operator=(TMathVector&&) = default;
    // A copy into a vector of the same length copies the entries in place, inline (the series
    // are short, and a reset copies many of them); other lengths take std::vector's copy.
    TMathVector& operator=(const TMathVector& other);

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

// x[i] := entry(i, x[i]) for i < n, eight entries at a time: the eight results are formed
// before any is stored, which the compiler turns into paired (SIMD) operations. Each entry
// is still the one IEEE operation of entry, so the results are those of the plain loop bit
// for bit. entry must read no x[j] but through its argument, and nothing it reads may
// overlap x.
template <class TEntry>
inline __attribute__((always_inline)) void updateEntries(double* __restrict x, std::size_t n, TEntry entry) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const double x0 = entry(i, x[i]);
        const double x1 = entry(i + 1, x[i + 1]);
        const double x2 = entry(i + 2, x[i + 2]);
        const double x3 = entry(i + 3, x[i + 3]);
        const double x4 = entry(i + 4, x[i + 4]);
        const double x5 = entry(i + 5, x[i + 5]);
        const double x6 = entry(i + 6, x[i + 6]);
        const double x7 = entry(i + 7, x[i + 7]);
        x[i] = x0;
        x[i + 1] = x1;
        x[i + 2] = x2;
        x[i + 3] = x3;
        x[i + 4] = x4;
        x[i + 5] = x5;
        x[i + 6] = x6;
        x[i + 7] = x7;
    }
    for (; i < n; ++i) {
        x[i] = entry(i, x[i]);
    }
}

// The element-wise kernels of the in-place operators and of the copy into a vector of the same
// length: x[i] := x[i] op y[i] (x[i] := y[i]) for i < n, x and y not overlapping. Out of line,
// through updateEntries. Each has a baseline form and, where GCC builds for x86-64 ELF, a form
// for processors with AVX2, used where the processor has it. Each entry is the same single
// IEEE operation in both forms, with the operands in the same order, so the results have the
// same bits.
struct TEntryKernels {
    using TKernel = void (*)(double* __restrict x, const double* __restrict y, std::size_t n);
    TKernel add;
    TKernel subtract;
    TKernel multiply;
    TKernel divide;
    TKernel copy;
};
// The baseline forms, and the forms the functions below call (for the tests, which compare them).
const TEntryKernels& baselineEntryKernels();
const TEntryKernels& activeEntryKernels();
void addEntries(double* __restrict x, const double* __restrict y, std::size_t n);
void subtractEntries(double* __restrict x, const double* __restrict y, std::size_t n);
void multiplyEntries(double* __restrict x, const double* __restrict y, std::size_t n);
void divideEntries(double* __restrict x, const double* __restrict y, std::size_t n);
void copyEntries(double* __restrict x, const double* __restrict y, std::size_t n);

// The four operations, for the kernels and for a vector combined with itself.
struct TAdd {
    double operator()(double x, double y) const { return x + y; }
};
struct TSubtract {
    double operator()(double x, double y) const { return x - y; }
};
struct TMultiply {
    double operator()(double x, double y) const { return x * y; }
};
struct TDivide {
    double operator()(double x, double y) const { return x / y; }
};

// a[i] := op(a[i], b[i]) for every i. Two distinct vectors never overlap: their entries go
// through the kernel. A vector combined with itself takes the plain loop.
template <class TOperation>
inline TMathVector& combineInPlace(TMathVector& a, const TMathVector& b, const char* sizeError, TOperation op,
                                   TEntryKernels::TKernel kernel) {
    requireSameSize(a, b, sizeError);
    const std::size_t n = a.size();
    if (a.data() == b.data()) {
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = op(a[i], b[i]);
        }
        return a;
    }
    kernel(a.data(), b.data(), n);
    return a;
}

}  // namespace MathVectorDetail

inline TMathVector& TMathVector::operator=(const TMathVector& other) {
    if (this == &other) {
        return *this;
    }
    if (size() != other.size()) {
        std::vector<double>::operator=(other);
        return *this;
    }
    MathVectorDetail::copyEntries(data(), other.data(), size());
    return *this;
}

inline TMathVector& operator+=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, PLUS_ASSIGN_SIZE_ERROR, MathVectorDetail::TAdd(),
                                            MathVectorDetail::addEntries);
}
inline TMathVector& operator-=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, MINUS_ASSIGN_SIZE_ERROR, MathVectorDetail::TSubtract(),
                                            MathVectorDetail::subtractEntries);
}
inline TMathVector& operator*=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, TIMES_ASSIGN_SIZE_ERROR, MathVectorDetail::TMultiply(),
                                            MathVectorDetail::multiplyEntries);
}
inline TMathVector& operator/=(TMathVector& a, const TMathVector& b) {
    return MathVectorDetail::combineInPlace(a, b, DIVIDE_ASSIGN_SIZE_ERROR, MathVectorDetail::TDivide(),
                                            MathVectorDetail::divideEntries);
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
