#pragma once

#include <vector>

namespace Kestrava {

// Statistics of the scenario values of a Monte Carlo analysis (one value per scenario).

// Ascending, in a total order that puts every NaN after every number (equal values keep
// their order), so that a NaN among the values can never make the sort undefined.
void sortScenarioValues(std::vector<double>& values);

// The inclusive percentile P(p) of the ascending values s (n >= 1), by linear
// interpolation between order statistics:
//   p <= 0: s[0];  p >= 1: s[n-1];
//   otherwise h = (n - 1) p, k = trunc(h), P = s[k] + (s[k+1] - s[k])(h - k), and s[k]
//   when k + 1 >= n (so one value is its own percentile at every level).
// NaN for no values or a NaN level.
double getPercentile(const std::vector<double>& sortedValues, double p);

// The empirical distribution F(v) of the ascending values s, the inverse of the
// interpolation above:
//   s[0] >= v: 0;  no value >= v: 1;
//   otherwise, i the first index with s[i] >= v: (i - (s[i] - v) / (s[i] - s[i-1])) / (n - 1)
//   (always s[i-1] < v <= s[i], so equal neighbours never divide by zero).
// NaN for a NaN v, no values, or values that are all NaN.
double getEmpiricalProbability(const std::vector<double>& sortedValues, double v);

// The statistics of the net present values x of the scenarios (n = size of x >= 1), with
// m the mean, d = x - m and s the sorted values; sums in scenario order, every power by pow:
//   mean                     m = (sum x) / n
//   standardDeviation        sd = ((sum d^2) / (n - 1))^0.5            (sample)
//   skewness                 (sum d^3) / sd^3 n / ((n - 2)(n - 1))     (as a spreadsheet's SKEW)
//   kurtosis                 (sum d^4) / sd^4 (n + 1) n / ((n - 3)(n - 2)(n - 1))
//                            - 3 (n - 1)^2 / ((n - 3)(n - 2))          (excess, as KURT)
//   variationCoefficient     sd / m
//   mean -+ sd, the probability F(m + sd) - F(m - sd), F(0), F(deterministic value)
//   percentiles              P(0), P(0.1), P(0.5), P(0.9), P(1)
//   omegaRatio               sum max(x, 0) / sum max(-x, 0)
// Divisions by zero are not guarded: with few scenarios or equal values the moments are
// infinite or NaN, as computed.
struct TNpvStatistics {
    double mean;
    double standardDeviation;
    double skewness;
    double kurtosis;
    double variationCoefficient;
    double meanMinusStandardDeviation;
    double meanPlusStandardDeviation;
    double probabilityOneStandardDeviation;
    double probabilityLessThanZero;
    double probabilityLessThanDeterministic;
    double percentile0;
    double percentile10;
    double percentile50;
    double percentile90;
    double percentile100;
    double omegaRatio;
};
TNpvStatistics computeNpvStatistics(const std::vector<double>& netPresentValues, double deterministicNetPresentValue);

}  // namespace Kestrava
