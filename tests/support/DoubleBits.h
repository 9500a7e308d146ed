#pragma once

// The bits of a double as an integer and back, for tests that compare results bit for bit
// (signed zeros and NaN payloads included).

#include <cstdint>
#include <cstring>

namespace KestravaTest {

inline std::uint64_t bitsOf(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits) {
    double x = 0.0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

}  // namespace KestravaTest
