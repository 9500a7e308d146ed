#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "DoubleBits.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"

using Kestrava::TMathVector;
namespace SeriesOperations = Kestrava::SeriesOperations;

using KestravaTest::bitsOf;

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// n entries cycling through signed zeros, infinities, a NaN and plain numbers.
TMathVector cycled(std::size_t n) {
    const double entries[] = {2.0, -0.0, 0.0, INF, -INF, NaN, -1.5, 1e308};
    TMathVector v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = entries[i % 8];
    }
    return v;
}

}  // namespace

// Both work several entries to a step: every entry, the leftover ones included, must be what the
// one scalar operation gives it.
TEST(SeriesOperations, ScaleAndReplaceNonFiniteTreatEveryEntryAlikeAtEveryLength) {
    for (const std::size_t n : {0u, 3u, 8u, 13u, 40u}) {
        SCOPED_TRACE(n);
        TMathVector scaled = cycled(n);
        SeriesOperations::scale(scaled, -4.0);
        TMathVector replaced = cycled(n);
        SeriesOperations::replaceNonFinite(replaced);
        ASSERT_EQ(scaled.size(), n);
        ASSERT_EQ(replaced.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            volatile double x = cycled(n)[i];
            EXPECT_EQ(bitsOf(scaled[i]), bitsOf(x * -4.0));
            // Non-finite entries become +0.0; the others, -0.0 included, stay as they are.
            EXPECT_EQ(bitsOf(replaced[i]), bitsOf(std::isfinite(x) ? x : 0.0));
        }
    }
    // By hand: 2 x -4 = -8, -0 x -4 = +0, inf x -4 = -inf; NaN, inf and -inf become +0.
    TMathVector v = cycled(8);
    SeriesOperations::scale(v, -4.0);
    EXPECT_EQ(v[0], -8.0);
    EXPECT_FALSE(std::signbit(v[1]));
    EXPECT_EQ(v[3], -INF);
    TMathVector w = cycled(9);
    SeriesOperations::replaceNonFinite(w);
    EXPECT_EQ(w, (TMathVector{2.0, -0.0, 0.0, 0.0, 0.0, 0.0, -1.5, 1e308, 2.0}));
    EXPECT_TRUE(std::signbit(w[1]));
    EXPECT_FALSE(std::signbit(w[3]));
}
