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

void throwSizeError(const char* text) { throw std::runtime_error(text); }

double TMathVector::sum() const {
    // Added one entry after another, four to a loop step.
    const double* p = data();
    const std::size_t n = size();
    double total = 0.0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        total += p[i];
        total += p[i + 1];
        total += p[i + 2];
        total += p[i + 3];
    }
    for (; i < n; ++i) {
        total += p[i];
    }
    return total;
}

void TMathVector::fill(double value) {
    for (double& v : *this) {
        v = value;
    }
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

namespace {

std::uint64_t bitsOf(const double* p) {
    std::uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return bits;
}

}  // namespace

bool isPositiveZeros(const TMathVector& v) {
    // The bits of the entries or-ed together, four at a time without a branch per entry;
    // the first non-zero block of eight ends the scan.
    const double* p = v.data();
    const std::size_t n = v.size();
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    std::uint64_t c = 0;
    std::uint64_t d = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        a |= bitsOf(p + i) | bitsOf(p + i + 4);
        b |= bitsOf(p + i + 1) | bitsOf(p + i + 5);
        c |= bitsOf(p + i + 2) | bitsOf(p + i + 6);
        d |= bitsOf(p + i + 3) | bitsOf(p + i + 7);
        if ((a | b | c | d) != 0) {
            return false;
        }
    }
    for (; i < n; ++i) {
        a |= bitsOf(p + i);
    }
    return (a | b | c | d) == 0;
}

bool keepsPositiveZeros(const TMathVector& factors) {
    // Finite without the sign bit: the bits read as an integer lie below those of +infinity.
    constexpr std::uint64_t POSITIVE_INFINITY_BITS = UINT64_C(0x7ff0000000000000);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        if (!(bitsOf(factors.data() + i) < POSITIVE_INFINITY_BITS)) {
            return false;
        }
    }
    return true;
}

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
