#pragma once

#include <string>
#include <vector>

namespace Kestrava {

// The text cells of a comma-separated file: one row per line, in file order.
using TTextRows = std::vector<std::vector<std::string>>;

// Replaces rows with the lines of the file at path, opened as given (a relative path
// from the working directory). A line is the text up to the next line feed, without
// it and without one carriage return before it, so that a file saved with Windows
// line ends reads the same, and the same on every platform. Each line is split at every ',' into cells, nothing
// trimmed or unquoted: two adjacent commas give an empty cell, a comma at the end of
// the line adds no cell, an empty line gives a row without cells. A file that cannot
// be opened gives no rows and no error.
void readCommaSeparatedFile(const std::string& path, TTextRows& rows);

}  // namespace Kestrava
