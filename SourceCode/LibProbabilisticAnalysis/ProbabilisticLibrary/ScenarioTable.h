#pragma once

#include <string>

#include "LibFoundation/XmlCore/DoubleMatrix.h"

namespace Kestrava {

class TFrameworkElement;

// The scenario tables of the price and simulation models: row i is scenario i, entry t
// period t of the timeline.

// The table sized to n = numberMonteCarloSimulations rows of the analysis's probabilistic
// context: surplus rows dropped, existing rows kept, new rows copies of the context's
// brentOilPrice value (at the context's reset, its input: one entry per period).
void sizeScenarioTable(const TFrameworkElement& model, TDoubleMatrix& table);

// The table filled from the comma-separated file at path (no header line: line i + 1 is
// scenario i, field t period t; surplus lines and fields ignored). A file that cannot be
// opened reads as no lines. A missing line fails with std::out_of_range "out of range in
// class TDoubleMatrix", a missing field with "out of range in class TMathVector", a field
// that is no number with std::invalid_argument "invalid stod argument", a number beyond
// the range of a double with std::out_of_range "stod argument out of range".
void fillScenarioTable(const std::string& path, TDoubleMatrix& table);

}  // namespace Kestrava
