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

namespace MathVectorDetail {

namespace {

// x[i] := op(x[i], y[i]) through updateEntries, inlined into each form below.
template <class TOperation>
inline __attribute__((always_inline)) void combineEntries(double* __restrict x, const double* __restrict y,
                                                          std::size_t n, TOperation op) {
    updateEntries(x, n, [y, op](std::size_t i, double entry) { return op(entry, y[i]); });
}

struct TCopy {
    double operator()(double, double y) const { return y; }
};

// The same source compiled twice: for the baseline x86-64 (or any other target), and where
// GCC builds for x86-64 ELF, for processors with AVX2, whose four-entry operations take half
// the instructions. The Windows build keeps the baseline form alone.
#define KESTRAVA_ENTRY_KERNEL(name, operation, suffix, attributes)                                  \
    attributes void name##suffix(double* __restrict x, const double* __restrict y, std::size_t n) { \
        combineEntries(x, y, n, operation());                                                       \
    }
#define KESTRAVA_ENTRY_KERNELS(suffix, attributes)                 \
    KESTRAVA_ENTRY_KERNEL(add, TAdd, suffix, attributes)           \
    KESTRAVA_ENTRY_KERNEL(subtract, TSubtract, suffix, attributes) \
    KESTRAVA_ENTRY_KERNEL(multiply, TMultiply, suffix, attributes) \
    KESTRAVA_ENTRY_KERNEL(divide, TDivide, suffix, attributes)     \
    KESTRAVA_ENTRY_KERNEL(copy, TCopy, suffix, attributes)

KESTRAVA_ENTRY_KERNELS(Baseline, )
const TEntryKernels BASELINE_KERNELS = {addBaseline, subtractBaseline, multiplyBaseline, divideBaseline, copyBaseline};

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__ELF__)
#define KESTRAVA_HAS_WIDE_ENTRY_KERNELS 1
KESTRAVA_ENTRY_KERNELS(Wide, __attribute__((target("avx2"))))
const TEntryKernels WIDE_KERNELS = {addWide, subtractWide, multiplyWide, divideWide, copyWide};
#endif

#undef KESTRAVA_ENTRY_KERNELS
#undef KESTRAVA_ENTRY_KERNEL

}  // namespace

const TEntryKernels& baselineEntryKernels() { return BASELINE_KERNELS; }

#ifdef KESTRAVA_HAS_WIDE_ENTRY_KERNELS

namespace {
// Whether the processor has AVX2. The loader's resolvers below call it before any sanitizer is
// set up, so it is left uninstrumented.
__attribute__((no_sanitize_address, no_sanitize_thread, no_sanitize_undefined)) bool hasWideEntryKernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
}  // namespace

const TEntryKernels& activeEntryKernels() { return hasWideEntryKernels() ? WIDE_KERNELS : BASELINE_KERNELS; }

// The loader's choice of each kernel, made once as the library is loaded (GNU indirect
// functions): no state of the library's own, and nothing to initialize before the first use.
// The resolvers, like hasWideEntryKernels, are left uninstrumented and read no memory of the
// library's.
#define KESTRAVA_ENTRY_KERNEL_RESOLVER(name)                                                   \
    extern "C" __attribute__((no_sanitize_address, no_sanitize_thread, no_sanitize_undefined)) \
    TEntryKernels::TKernel kestravaResolve_##name() {                                          \
        return hasWideEntryKernels() ? name##Wide : name##Baseline;                            \
    }                                                                                          \
    void name##Entries(double* __restrict, const double* __restrict, std::size_t)              \
        __attribute__((ifunc("kestravaResolve_" #name)));

KESTRAVA_ENTRY_KERNEL_RESOLVER(add)
KESTRAVA_ENTRY_KERNEL_RESOLVER(subtract)
KESTRAVA_ENTRY_KERNEL_RESOLVER(multiply)
KESTRAVA_ENTRY_KERNEL_RESOLVER(divide)
KESTRAVA_ENTRY_KERNEL_RESOLVER(copy)

#undef KESTRAVA_ENTRY_KERNEL_RESOLVER

#else

const TEntryKernels& activeEntryKernels() { return BASELINE_KERNELS; }

void addEntries(double* __restrict x, const double* __restrict y, std::size_t n) { addBaseline(x, y, n); }
void subtractEntries(double* __restrict x, const double* __restrict y, std::size_t n) { subtractBaseline(x, y, n); }
void multiplyEntries(double* __restrict x, const double* __restrict y, std::size_t n) { multiplyBaseline(x, y, n); }
void divideEntries(double* __restrict x, const double* __restrict y, std::size_t n) { divideBaseline(x, y, n); }
void copyEntries(double* __restrict x, const double* __restrict y, std::size_t n) { copyBaseline(x, y, n); }

#endif

}  // namespace MathVectorDetail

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
