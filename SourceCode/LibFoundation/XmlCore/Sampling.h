#pragma once

#include <vector>

namespace Kestrava {

// The standard normal quantile of every probability level, in order, by the
// Beasley-Springer-Moro approximation:
//   u = 0 is taken as 2^-52 and u = 1 as 1 - 2^-52;
//   q = u - 0.5;
//   |q| < 0.42 (centre): x = q A(q^2) / B(q^2), A(r) = a0 + a1 r + a2 r^2 + a3 r^3,
//                        B(r) = 1 + b1 r + b2 r^2 + b3 r^3 + b4 r^4;
//   otherwise (tails):   x = +-C(ln(-ln r)), r = min(u, 1 - u), C(s) = c0 + c1 s + ... + c8 s^8,
//                        negative when q <= 0.
// A level below 0 or above 1 fails with std::out_of_range
// "getStandardNormalSample: argument out of range u~[0,1]"; a NaN level gives NaN.
std::vector<double> getStandardNormalSample(const std::vector<double>& probabilityLevels);

// The triangular distribution of minimum a, mode b and maximum c (a <= b <= c), by its
// inverse distribution function at the level u:
//   F = (b - a) / (c - a), the level of the mode;
//   x = a + sqrt((c - a)(b - a)) sqrt(u)    when F >= u,
//   x = c - sqrt((1 - u)(c - a)(c - b))     otherwise.
// x rises from a at u = 0 through b at u = F to c at u = 1; with a = c, F is NaN and x = c.
class TTriangularDistribution {
public:
    TTriangularDistribution(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}

    // New parameters; unless a <= b <= c, std::logic_error
    // "TTriangularDistribution: invalid parameters, a > b or b > c" and nothing changes.
    void setParameters(double a, double b, double c);

    // A level outside [0, 1]: std::out_of_range "TTriangularDistribution: argument out of range u~[0,1]".
    double getInverseCdf(double u) const;

    double getMinimum() const { return m_a; }
    double getMode() const { return m_b; }
    double getMaximum() const { return m_c; }

private:
    double m_a;
    double m_b;
    double m_c;
};

}  // namespace Kestrava
