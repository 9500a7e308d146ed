// The statistics of the scenario values: percentiles, the empirical distribution and the
// sixteen statistics of the net present value, on small vectors worked by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ScenarioStatistics.h"

using namespace Kestrava;

namespace {

const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
const double INF_VALUE = std::numeric_limits<double>::infinity();

}  // namespace

TEST(Statistics, FourScenariosWorkedByHand) {
    // x = (10, -10, 20, 0) in scenario order, s = (-10, 0, 10, 20), n = 4.
    //   m = 20 / 4 = 5; d = (5, -15, 15, -5); sum d^2 = 500; sd = (500 / 3)^0.5 = 12.909944487358056
    //   sum d^3 = 0: skewness 0
    //   sum d^4 = 102500, sd^4 = 250000 / 9: 3.69 x (5 x 4) / (1 x 2 x 3) - 3 x 9 / (1 x 2) = 12.3 - 13.5 = -1.2
    //   F(0): i = 1, (1 - (0 - 0) / 10) / 3 = 1/3; F(5): i = 2, (2 - 5 / 10) / 3 = 0.5
    //   F(m + sd) - F(m - sd) = [3 - (15 - sd) / 10] / 3 - [1 - (sd - 5) / 10] / 3 = sd / 15
    //   P(0.1): h = 0.3, -10 + 10 x 0.3 = -7; P(0.5): h = 1.5, 5; P(0.9): h = 2.7, 17
    //   omega = (10 + 20) / 10 = 3
    const double sd = 12.909944487358056;
    const TNpvStatistics st = computeNpvStatistics({10.0, -10.0, 20.0, 0.0}, 5.0);
    EXPECT_EQ(st.mean, 5.0);
    EXPECT_NEAR(st.standardDeviation, sd, 1e-15 * sd);
    EXPECT_NEAR(st.skewness, 0.0, 1e-15);
    EXPECT_NEAR(st.kurtosis, -1.2, 1e-12);
    EXPECT_NEAR(st.variationCoefficient, sd / 5.0, 1e-15);
    EXPECT_NEAR(st.meanMinusStandardDeviation, 5.0 - sd, 1e-14);
    EXPECT_NEAR(st.meanPlusStandardDeviation, 5.0 + sd, 1e-14);
    EXPECT_NEAR(st.probabilityOneStandardDeviation, sd / 15.0, 1e-12);
    EXPECT_NEAR(st.probabilityLessThanZero, 1.0 / 3.0, 1e-15);
    EXPECT_EQ(st.probabilityLessThanDeterministic, 0.5);
    EXPECT_EQ(st.percentile0, -10.0);
    EXPECT_NEAR(st.percentile10, -7.0, 1e-14);
    EXPECT_EQ(st.percentile50, 5.0);
    EXPECT_NEAR(st.percentile90, 17.0, 1e-14);
    EXPECT_EQ(st.percentile100, 20.0);
    EXPECT_EQ(st.omegaRatio, 3.0);
}

TEST(Statistics, SkewedScenariosWorkedByHand) {
    // x = (0, 0, 0, 4), n = 4: m = 1, d = (-1, -1, -1, 3); sum d^2 = 12, sd = 2;
    //   skewness = (-3 + 27) / 8 x 4 / (2 x 3) = 3 x 2/3 = 2
    //   kurtosis = (3 + 81) / 16 x 20 / 6 - 13.5 = 5.25 x 10/3 - 13.5 = 4
    //   omega: no negative value and a positive one: +inf
    const TNpvStatistics st = computeNpvStatistics({0.0, 0.0, 0.0, 4.0}, 1.0);
    EXPECT_EQ(st.standardDeviation, 2.0);
    EXPECT_NEAR(st.skewness, 2.0, 1e-15);
    EXPECT_NEAR(st.kurtosis, 4.0, 1e-14);
    EXPECT_EQ(st.probabilityLessThanZero, 0.0);  // s[0] = 0 >= 0
    // F(1): i = 3, (3 - (4 - 1) / 4) / 3 = 0.75
    EXPECT_EQ(st.probabilityLessThanDeterministic, 0.75);
    EXPECT_EQ(st.omegaRatio, INF_VALUE);
}

TEST(Statistics, OneScenario) {
    // sd = (0 / 0)^0.5 is NaN, and so is everything built on it; every percentile is the
    // value itself (no read past the single entry); F(0) is 0 or 1.
    const TNpvStatistics st = computeNpvStatistics({7.0}, 3.0);
    EXPECT_EQ(st.mean, 7.0);
    for (const double value :
         {st.standardDeviation, st.skewness, st.kurtosis, st.variationCoefficient, st.meanMinusStandardDeviation,
          st.meanPlusStandardDeviation, st.probabilityOneStandardDeviation}) {
        EXPECT_TRUE(std::isnan(value));
    }
    for (const double value : {st.percentile0, st.percentile10, st.percentile50, st.percentile90, st.percentile100}) {
        EXPECT_EQ(value, 7.0);
    }
    EXPECT_EQ(st.probabilityLessThanZero, 0.0);
    EXPECT_EQ(st.probabilityLessThanDeterministic, 0.0);
    EXPECT_EQ(computeNpvStatistics({-7.0}, 3.0).probabilityLessThanZero, 1.0);
    EXPECT_EQ(computeNpvStatistics({-7.0}, 3.0).omegaRatio, 0.0);
}

TEST(Statistics, FewScenariosGiveNonFiniteMoments) {
    const TNpvStatistics two = computeNpvStatistics({1.0, 3.0}, 0.0);
    EXPECT_FALSE(std::isfinite(two.skewness));  // n - 2 = 0
    EXPECT_FALSE(std::isfinite(two.kurtosis));
    EXPECT_EQ(two.standardDeviation, std::sqrt(2.0));
    const TNpvStatistics three = computeNpvStatistics({1.0, 2.0, 4.0}, 0.0);
    EXPECT_TRUE(std::isfinite(three.skewness));
    EXPECT_FALSE(std::isfinite(three.kurtosis));  // n - 3 = 0
}

TEST(Statistics, EqualScenarios) {
    // Four times 100: sd = 0, skewness and kurtosis 0 / 0, variation coefficient 0,
    // every percentile 100, F(0) = 0; omega 400 / 0 = +inf. All zero: omega 0 / 0.
    const TNpvStatistics st = computeNpvStatistics({100.0, 100.0, 100.0, 100.0}, 100.0);
    EXPECT_EQ(st.mean, 100.0);
    EXPECT_EQ(st.standardDeviation, 0.0);
    EXPECT_TRUE(std::isnan(st.skewness));
    EXPECT_TRUE(std::isnan(st.kurtosis));
    EXPECT_EQ(st.variationCoefficient, 0.0);
    EXPECT_EQ(st.percentile10, 100.0);
    EXPECT_EQ(st.percentile90, 100.0);
    EXPECT_EQ(st.probabilityLessThanZero, 0.0);
    EXPECT_EQ(st.probabilityOneStandardDeviation, 0.0);
    EXPECT_EQ(st.omegaRatio, INF_VALUE);
    EXPECT_TRUE(std::isnan(computeNpvStatistics({0.0, 0.0}, 0.0).omegaRatio));
}

TEST(Statistics, NotANumberSortsLast) {
    // A NaN among the values is ordered after every number instead of breaking the sort.
    std::vector<double> values{3.0, NAN_VALUE, 1.0, -INF_VALUE, NAN_VALUE, 2.0, INF_VALUE};
    sortScenarioValues(values);
    EXPECT_EQ(values[0], -INF_VALUE);
    EXPECT_EQ(values[1], 1.0);
    EXPECT_EQ(values[2], 2.0);
    EXPECT_EQ(values[3], 3.0);
    EXPECT_EQ(values[4], INF_VALUE);
    EXPECT_TRUE(std::isnan(values[5]));
    EXPECT_TRUE(std::isnan(values[6]));

    // s = (1, 2, 3, NaN): the percentiles below the top read numbers, F below 3 too.
    const std::vector<double> s{1.0, 2.0, 3.0, NAN_VALUE};
    EXPECT_EQ(getPercentile(s, 0.0), 1.0);
    EXPECT_EQ(getPercentile(s, 0.5), 2.5);  // h = 1.5
    EXPECT_TRUE(std::isnan(getPercentile(s, 1.0)));
    EXPECT_EQ(getEmpiricalProbability(s, 2.5), 0.5);  // i = 2: (2 - 0.5 / 1) / 3
    EXPECT_TRUE(std::isnan(getEmpiricalProbability(s, 10.0)));
    EXPECT_TRUE(std::isnan(getEmpiricalProbability({NAN_VALUE, NAN_VALUE}, 0.0)));
    EXPECT_TRUE(std::isnan(computeNpvStatistics({NAN_VALUE, 1.0, 2.0}, 0.0).mean));
}

TEST(Statistics, PercentileAndDistributionEdges) {
    const std::vector<double> s{1.0, 2.0, 2.0, 2.0, 5.0};
    EXPECT_EQ(getPercentile(s, -1.0), 1.0);
    EXPECT_EQ(getPercentile(s, 2.0), 5.0);
    EXPECT_EQ(getPercentile(s, 0.875), 3.5);  // h = 3.5: 2 + 3 x 0.5
    EXPECT_EQ(getPercentile({4.0}, 0.5), 4.0);
    EXPECT_TRUE(std::isnan(getPercentile({}, 0.5)));
    EXPECT_TRUE(std::isnan(getPercentile(s, NAN_VALUE)));
    // Equal neighbours: F(2) takes the first 2, i = 1: (1 - 0 / 1) / 4.
    EXPECT_EQ(getEmpiricalProbability(s, 2.0), 0.25);
    EXPECT_EQ(getEmpiricalProbability(s, 1.0), 0.0);
    EXPECT_EQ(getEmpiricalProbability(s, 6.0), 1.0);
    EXPECT_EQ(getEmpiricalProbability(s, 3.5), 0.875);  // i = 4: (4 - 1.5 / 3) / 4
    EXPECT_TRUE(std::isnan(getEmpiricalProbability(s, NAN_VALUE)));
    EXPECT_TRUE(std::isnan(getEmpiricalProbability({}, 0.0)));
}
