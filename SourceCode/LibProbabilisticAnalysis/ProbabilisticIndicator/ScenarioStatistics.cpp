/*
 * Turns one value per scenario into percentiles, probabilities and the summary of the net present
 * values. getPercentile and getEmpiricalProbability read one piecewise linear curve in opposite
 * directions, and neither checks that its input is sorted: an unsorted vector gives a wrong
 * number, not an error. computeNpvStatistics therefore sorts a copy and passes that to both, while
 * its sums run over the input as given. No state is kept between calls.
 */
#include "ScenarioStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kestrava {

namespace {

const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// The levels of the five percentiles.
constexpr double P0 = 0.0;
constexpr double P10 = 0.1;
constexpr double P50 = 0.5;
constexpr double P90 = 0.9;
constexpr double P100 = 1.0;

// The threshold of the omega ratio.
constexpr double OMEGA_THRESHOLD = 0.0;

}  // namespace

void sortScenarioValues(std::vector<double>& values) {
    // A number precedes a NaN and two NaNs tie, which gives the strict weak ordering that the sort
    // requires; a plain a < b would not.
    std::stable_sort(values.begin(), values.end(),
                     [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); });
}

double getPercentile(const std::vector<double>& sortedValues, double p) {
    const std::vector<double>& s = sortedValues;
    const std::size_t n = s.size();
    if (n == 0 || std::isnan(p)) {
        return NOT_A_NUMBER;
    }
    if (p <= 0.0) {
        return s[0];
    }
    if (p >= 1.0) {
        return s[n - 1];
    }
    // h is a fractional index: for 10, 20, 30, 40, 50 and p = 0.1, h = 0.4 and k = 0, so the
    // result is 10 + 10 * 0.4 = 14.
    const double h = static_cast<double>(n - 1) * p;
    const std::size_t k = static_cast<std::size_t>(h);
    // Keeps s[k + 1] inside the vector, for a single value (h = 0) and for an h that rounds up to
    // n - 1.
    if (k + 1 >= n) {
        return s[k];
    }
    return s[k] + (s[k + 1] - s[k]) * (h - static_cast<double>(k));
}

double getEmpiricalProbability(const std::vector<double>& sortedValues, double v) {
    const std::vector<double>& s = sortedValues;
    const std::size_t n = s.size();
    if (n == 0 || std::isnan(v)) {
        return NOT_A_NUMBER;
    }
    if (s[0] >= v) {
        return 0.0;
    }
    // The values below v come first: every NaN sorts after them.
    const std::size_t i = static_cast<std::size_t>(std::lower_bound(s.begin(), s.end(), v) - s.begin());
    if (i == n) {
        return 1.0;
    }
    if (i == 0) {
        return NOT_A_NUMBER;  // s[0] is NaN: every value is
    }
    // Undoes the percentile example: v = 14 gives i = 1 and (1 - (20 - 14) / 10) / 4 = 0.1.
    return (static_cast<double>(i) - (s[i] - v) / (s[i] - s[i - 1])) / static_cast<double>(n - 1);
}

TNpvStatistics computeNpvStatistics(const std::vector<double>& netPresentValues, double deterministicNetPresentValue) {
    const std::vector<double>& x = netPresentValues;
    std::vector<double> s = x;
    sortScenarioValues(s);
    // As a double, so that n - 1 and the like cannot wrap as unsigned values would; no scenarios
    // give 0 / 0, a NaN mean.
    const double n = static_cast<double>(x.size());

    double sum = 0.0;
    for (const double value : x) {
        sum += value;
    }
    const double m = sum / n;
    double sumD2 = 0.0;
    double sumD3 = 0.0;
    double sumD4 = 0.0;
    double gains = 0.0;
    double losses = 0.0;
    for (const double value : x) {
        const double d = value - m;
        sumD2 += std::pow(d, 2.0);
        sumD3 += std::pow(d, 3.0);
        sumD4 += std::pow(d, 4.0);
        gains += std::max(value - OMEGA_THRESHOLD, 0.0);
        losses += std::max(OMEGA_THRESHOLD - value, 0.0);
    }
    const double sd = std::pow(sumD2 / (n - 1.0), 0.5);

    TNpvStatistics statistics{};
    statistics.mean = m;
    statistics.standardDeviation = sd;
    statistics.skewness = sumD3 / std::pow(sd, 3.0) * n / ((n - 2.0) * (n - 1.0));
    statistics.kurtosis = sumD4 / std::pow(sd, 4.0) * ((n + 1.0) * n) / ((n - 3.0) * (n - 2.0) * (n - 1.0)) -
                          3.0 * std::pow(n - 1.0, 2.0) / ((n - 3.0) * (n - 2.0));
    statistics.variationCoefficient = sd / m;
    statistics.meanMinusStandardDeviation = m - sd;
    statistics.meanPlusStandardDeviation = m + sd;
    // For 10, 20, 30, 40, 50 the mean is 30 and sd about 15.81, so this is about 0.895 - 0.105 =
    // 0.79.
    statistics.probabilityOneStandardDeviation =
        getEmpiricalProbability(s, m + sd) - getEmpiricalProbability(s, m - sd);
    statistics.probabilityLessThanZero = getEmpiricalProbability(s, 0.0);
    statistics.probabilityLessThanDeterministic = getEmpiricalProbability(s, deterministicNetPresentValue);
    statistics.percentile0 = getPercentile(s, P0);
    statistics.percentile10 = getPercentile(s, P10);
    statistics.percentile50 = getPercentile(s, P50);
    statistics.percentile90 = getPercentile(s, P90);
    statistics.percentile100 = getPercentile(s, P100);
    // Without a loss this is infinite, or NaN when there is no gain either.
    statistics.omegaRatio = gains / losses;
    return statistics;
}

}  // namespace Kestrava
