#include "MathVector.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Kestrava {

const char* const PLUS_ASSIGN_SIZE_ERROR = "size mismatch in operator +=";
const char* const MINUS_ASSIGN_SIZE_ERROR = "size mismatch in operator -=";
const char* const TIMES_ASSIGN_SIZE_ERROR = "size mismatch in operator *=";
const char* const DIVIDE_ASSIGN_SIZE_ERROR = "size mismatch in operator /=";
const char* const MINUS_SIZE_ERROR = "size mismatch in operator- between TMathVector and TMathVector.";
const char* const TIMES_SIZE_ERROR = "size mismatch in operator* between TMathVector and TMathVector.";
const char* const DIVIDE_SIZE_ERROR = "size mismatch in operator/ between TMathVector and TMathVector.";
const char* const INDEX_SIZE_ERROR = "size mismatch in operator[]";

void requireSameSize(const TMathVector& a, const TMathVector& b, const char* text) {
    if (a.size() != b.size()) {
        throw std::runtime_error(text);
    }
}

namespace {

// a[i] := op(a[i], b[i]) for every i. Two distinct vectors never overlap, so their entries
// are walked as unaliased arrays two at a time, which the compiler turns into paired
// (SIMD) operations; each entry is still the one IEEE operation of op, so the results are
// those of the plain loop bit for bit. A vector combined with itself takes the plain loop.
template <class TOperation>
void combineInPlace(TMathVector& a, const TMathVector& b, TOperation op) {
    const std::size_t n = a.size();
    if (a.data() == b.data()) {
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = op(a[i], b[i]);
        }
        return;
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
}

}  // namespace

double TMathVector::sum() const {
    double total = 0.0;
    for (double v : *this) {
        total += v;
    }
    return total;
}

void TMathVector::fill(double value) {
    for (double& v : *this) {
        v = value;
    }
}

void TMathVector::assignZeros(std::size_t n) {
    resize(n);
    // All bits zero is +0.0.
    if (n != 0) {
        std::memset(data(), 0, n * sizeof(double));
    }
}

TMathVector& operator+=(TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, PLUS_ASSIGN_SIZE_ERROR);
    combineInPlace(a, b, [](double x, double y) { return x + y; });
    return a;
}

TMathVector& operator-=(TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, MINUS_ASSIGN_SIZE_ERROR);
    combineInPlace(a, b, [](double x, double y) { return x - y; });
    return a;
}

TMathVector& operator*=(TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, TIMES_ASSIGN_SIZE_ERROR);
    combineInPlace(a, b, [](double x, double y) { return x * y; });
    return a;
}

TMathVector& operator/=(TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, DIVIDE_ASSIGN_SIZE_ERROR);
    combineInPlace(a, b, [](double x, double y) { return x / y; });
    return a;
}

TMathVector operator-(const TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, MINUS_SIZE_ERROR);
    TMathVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        result[i] = a[i] - b[i];
    }
    return result;
}

TMathVector operator*(const TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, TIMES_SIZE_ERROR);
    TMathVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        result[i] = a[i] * b[i];
    }
    return result;
}

TMathVector operator/(const TMathVector& a, const TMathVector& b) {
    requireSameSize(a, b, DIVIDE_SIZE_ERROR);
    TMathVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        result[i] = a[i] / b[i];
    }
    return result;
}

TMathVector operator/(double s, const TMathVector& b) {
    TMathVector result(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        result[i] = s / b[i];
    }
    return result;
}

TMathVector operator-(const TMathVector& a) {
    TMathVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, &a[i], sizeof bits);
        bits ^= UINT64_C(0x8000000000000000);
        std::memcpy(&result[i], &bits, sizeof bits);
    }
    return result;
}

bool isNonFinite(double value) { return !std::isfinite(value); }

TMathVector fillZeroGaps(const TMathVector& v) {
    TMathVector result(v);
    if (result.empty()) {
        return result;
    }
    double carry = result.front();
    for (double& entry : result) {
        if (entry == 0.0) {
            entry = carry;
        } else {
            carry = entry;
        }
    }
    carry = result.back();
    for (auto it = result.rbegin(); it != result.rend(); ++it) {
        if (*it == 0.0) {
            *it = carry;
        } else {
            carry = *it;
        }
    }
    return result;
}

}  // namespace Kestrava
