/*
 * Turns probability levels into samples by inverting two distributions, the standard normal and
 * the triangular. A normal level outside [0, 1] throws partway through the vector, so the caller
 * then gets no sample at all. The triangular half keeps three parameters between calls, and
 * setParameters tests their order before storing any of them.
 */
#include "Sampling.h"

#include <cmath>
#include <stdexcept>

namespace Kestrava {

namespace {

// Beasley-Springer-Moro coefficients: the centre's numerator and denominator, the tails' polynomial.
constexpr double A[] = {2.50662823884, -18.61500062529, 41.39119773534, -25.44106049637};
constexpr double B[] = {-8.4735109309, 23.08336743743, -21.06224101826, 3.13082909833};
constexpr double C[] = {0.337475482272615,  0.976169019091719,  0.160797971491821,
                        0.0276438810333863, 0.0038405729373609, 0.0003951896511919,
                        3.21767881768e-5,   2.888167364e-7,     3.960315187e-7};

constexpr double CENTRE_HALF_WIDTH = 0.42;
// The levels 0 and 1 are moved inside the open interval by 2^-52.
constexpr double SMALLEST_LEVEL = 2.220446049250313e-16;
constexpr double LARGEST_LEVEL = 0.9999999999999998;

double standardNormalQuantile(double u) {
    // A NaN level fails both comparisons and so passes this check; it then runs through the tail
    // polynomial and comes out as NaN.
    if (u < 0.0 || u > 1.0) {
        throw std::out_of_range("getStandardNormalSample: argument out of range u~[0,1]");
    }
    // Without the two replacements the tail's nested logarithms would make the quantile infinite
    // at 0 and 1.
    if (u == 0.0) {
        u = SMALLEST_LEVEL;
    } else if (u == 1.0) {
        u = LARGEST_LEVEL;
    }
    const double q = u - 0.5;
    if (std::fabs(q) < CENTRE_HALF_WIDTH) {
        const double r = q * q;
        const double numerator = ((A[3] * r + A[2]) * r + A[1]) * r + A[0];
        const double denominator = (((B[3] * r + B[2]) * r + B[1]) * r + B[0]) * r + 1.0;
        return q * numerator / denominator;
    }
    // The tail is computed from the smaller of the two tail probabilities and the sign restored at
    // the end. For u = 0.05, q = -0.45, r = 0.05, -ln r is about 2.996 and s about 1.097; the
    // polynomial gives about 1.645, returned as -1.645.
    const double r = q <= 0.0 ? u : 1.0 - u;
    const double s = std::log(-std::log(r));
    double x = C[8];
    for (int i = 7; i >= 0; --i) {
        x = x * s + C[i];
    }
    return q <= 0.0 ? -x : x;
}

}  // namespace

std::vector<double> getStandardNormalSample(const std::vector<double>& probabilityLevels) {
    std::vector<double> sample;
    sample.reserve(probabilityLevels.size());
    for (const double u : probabilityLevels) {
        sample.push_back(standardNormalQuantile(u));
    }
    return sample;
}

void TTriangularDistribution::setParameters(double a, double b, double c) {
    if (a > b || b > c) {
        throw std::logic_error("TTriangularDistribution: invalid parameters, a > b or b > c");
    }
    m_a = a;
    m_b = b;
    m_c = c;
}

double TTriangularDistribution::getInverseCdf(double u) const {
    if (u < 0.0 || u > 1.0) {
        throw std::out_of_range("TTriangularDistribution: argument out of range u~[0,1]");
    }
    const double modeLevel = (m_b - m_a) / (m_c - m_a);
    // With a = 0, b = 2, c = 10 the mode's level is 0.2: u = 0.2 gives sqrt(20) * sqrt(0.2) = 2,
    // the mode, and u = 0.8 gives 10 - sqrt(0.2 * 10 * 8) = 6.
    if (modeLevel >= u) {
        return m_a + std::sqrt((m_c - m_a) * (m_b - m_a)) * std::sqrt(u);
    }
    return m_c - std::sqrt((1.0 - u) * (m_c - m_a) * (m_c - m_b));
}

}  // namespace Kestrava
