/*
 * Checks the two ways of turning levels from 0 to 1 into samples: the standard normal quantile for
 * a list of levels and the inverse of a triangular distribution for one level. Expected values
 * come from exact quantiles or from the closed formulas written out in the rows. Both refuse
 * levels outside the interval with out_of_range. The triangular object also validates its
 * parameters, and a refused change must leave the earlier ones in force.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorText.h"
#include "LibFoundation/XmlCore/Sampling.h"

using namespace Kestrava;
using KestravaTest::errorText;

TEST(Sampling, StandardNormalSampleFollowsTheNormalQuantile) {
    // Expected: the exact quantiles (Python's statistics.NormalDist().inv_cdf); the
    // approximation is within 3e-9 of them over the whole range.
    struct Case {
        double level;
        double quantile;
    };
    // The branch depends on q = level - 0.5. For 0.9, |q| = 0.4 stays below 0.42; for 0.05, |q| =
    // 0.45 is in the tail. Levels on both sides of the median cover the sign handling.
    const Case cases[] = {
        {0.5, 0.0},
        {0.975, 1.9599639845400536},  // tail branch (|q| = 0.475 >= 0.42)
        {0.9, 1.2815515655446008},    // centre branch
        {0.1, -1.2815515655446008},
        {0.3, -0.5244005127080407},
        {1.0 / 3.0, -0.43072729929545744},
        {0.05, -1.6448536269514726},  // lower tail
        {0.02, -2.0537489106318225},
    };
    std::vector<double> levels;
    for (const Case& c : cases) {
        levels.push_back(c.level);
    }
    const std::vector<double> sample = getStandardNormalSample(levels);
    ASSERT_EQ(sample.size(), levels.size());
    for (std::size_t i = 0; i < sample.size(); ++i) {
        SCOPED_TRACE(cases[i].level);
        EXPECT_NEAR(sample[i], cases[i].quantile, 1e-8);
    }
    // At the median q is 0 and the result has to be exactly 0, not merely within the tolerance
    // used above.
    EXPECT_EQ(sample[0], 0.0);
}

TEST(Sampling, LevelsZeroAndOneGiveFiniteOppositeValues) {
    // 0 is taken as 2^-52 and 1 as 1 - 2^-52, whose tail argument is 2^-52 again.
    const std::vector<double> sample = getStandardNormalSample({0.0, 1.0});
    EXPECT_TRUE(std::isfinite(sample[0]));
    // Exact equality holds because both levels lead to the same tail argument and differ only in
    // sign.
    EXPECT_EQ(sample[0], -sample[1]);
    EXPECT_NEAR(sample[0], -8.125890664701906, 1e-6);  // the quantile of 2^-52
}

TEST(Sampling, LevelsOutsideTheUnitIntervalAreRefused) {
    // The last level is the next double above 1, so no rounding allowance is made at the bound.
    // The bad level stands second in the list, which shows that checking only the first would not
    // do.
    for (const double level : {1.5, -0.1, 1.0000000000000002}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(errorText<std::out_of_range>([&] {
                      getStandardNormalSample({0.5, level});
                  }),
                  "getStandardNormalSample: argument out of range u~[0,1]");
    }
    // NaN is not reported as out of range; it passes through to the result.
    EXPECT_TRUE(std::isnan(getStandardNormalSample({std::nan("")})[0]));
    EXPECT_TRUE(getStandardNormalSample({}).empty());
}

TEST(Sampling, TriangularInverseRisesFromMinimumThroughModeToMaximum) {
    const TTriangularDistribution d(0.0, 1.0, 4.0);  // mode level F = 1/4
    EXPECT_EQ(d.getInverseCdf(0.0), 0.0);
    EXPECT_EQ(d.getInverseCdf(0.25), 1.0);  // 0 + sqrt(4 x 1) x sqrt(0.25)
    EXPECT_EQ(d.getInverseCdf(1.0), 4.0);   // 4 - sqrt(0 x 4 x 3)
    double previous = -1.0;
    for (int k = 0; k <= 1000; ++k) {
        // Dividing the counter avoids accumulated rounding, so the last level is exactly 1. The
        // walk crosses the mode level at k = 250, where the two formulas must join without a step
        // down.
        const double x = d.getInverseCdf(k / 1000.0);
        EXPECT_GE(x, previous) << k;
        previous = x;
    }
}

TEST(Sampling, TriangularInverseOfMultipliers) {
    struct Case {
        double a, b, c, u, x;
    };
    // With a = c the mode level is 0 / 0. Both formulas then take the square root of zero, so each
    // gives the common value. In the last row, sqrt(0.64 x 2.25) = 1.2 and 2.0 - 1.2 = 0.8.
    const Case cases[] = {
        {0.8, 1.0, 1.2, 0.5, 1.0},                               // F = 0.2 / 0.4 = 0.5: the mode
        {0.8, 1.0, 1.2, 0.1, 0.8 + std::sqrt(0.4 * 0.2 * 0.1)},  // 0.88944271909999159
        {0.8, 1.0, 1.2, 0.9, 1.2 - std::sqrt(0.1 * 0.4 * 0.2)},  // 1.1105572809000084
        {1.0, 1.0, 1.0, 0.3, 1.0},                               // a = c: F is NaN, x = c
        {0.0, 0.0, 0.0, 0.7, 0.0},
        {0.5, 0.5, 2.0, 0.36, 2.0 - std::sqrt(0.64 * 1.5 * 1.5)},  // mode at the minimum: 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b) + " " + std::to_string(c.c) + " " +
                     std::to_string(c.u));
        EXPECT_NEAR(TTriangularDistribution(c.a, c.b, c.c).getInverseCdf(c.u), c.x, 1e-15);
    }
}

TEST(Sampling, TriangularRefusesInvalidParametersAndLevels) {
    TTriangularDistribution d(0.0, 0.5, 1.0);
    EXPECT_EQ(errorText<std::logic_error>([&] { d.setParameters(1.0, 0.9, 2.0); }),
              "TTriangularDistribution: invalid parameters, a > b or b > c");
    EXPECT_EQ(errorText<std::logic_error>([&] { d.setParameters(0.0, 2.1, 2.0); }),
              "TTriangularDistribution: invalid parameters, a > b or b > c");
    // The check comes before the assignment, so two refused calls leave the mode from the
    // constructor.
    EXPECT_EQ(d.getMode(), 0.5);  // unchanged
    // Equal parameters are allowed, since only a > b or b > c is refused.
    d.setParameters(2.0, 2.0, 2.0);
    EXPECT_EQ(d.getInverseCdf(0.5), 2.0);
    EXPECT_EQ(errorText<std::out_of_range>([&] { d.getInverseCdf(1.1); }),
              "TTriangularDistribution: argument out of range u~[0,1]");
    EXPECT_EQ(errorText<std::out_of_range>([&] { d.getInverseCdf(-0.0001); }),
              "TTriangularDistribution: argument out of range u~[0,1]");
}
