#pragma once

#include <cstddef>

#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

class TFrameworkElement;

// The factors with which the uncertainties of a scenario scale the item series.

// Every entry that is not finite (an infinity or a NaN, the quotient of a deterministic
// value of 0) becomes 1.0: the period keeps its value.
void replaceNonFiniteByOne(TMathVector& ratio);

// The Brent ratio of the scenario, one entry per period:
//   r(t) = brentOilPrice value(t) / brentOilPrice input(t)     (not finite: 1.0)
// of the analysis's probabilistic context, whose value holds the scenario's simulated path.
// Different lengths: "size mismatch in operator /=".
TMathVector getBrentOilPriceRatio(const TFrameworkElement& element);

// The first n entries become 1.0 (the periods up to the evaluation index keep their
// values); n beyond the size: std::out_of_range "fill_first_n: n exceeds the size of the
// vector", before anything changes.
void keepFirstPeriods(TMathVector& factors, std::size_t n);

}  // namespace Kestrava
