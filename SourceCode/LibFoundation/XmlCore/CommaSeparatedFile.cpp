#include "CommaSeparatedFile.h"

#include <fstream>

namespace Kestrava {

namespace {

constexpr char SEPARATOR = ',';

std::vector<std::string> splitLine(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t begin = 0;
    while (begin < line.size()) {
        const std::size_t comma = line.find(SEPARATOR, begin);
        if (comma == std::string::npos) {
            cells.push_back(line.substr(begin));
            break;
        }
        cells.push_back(line.substr(begin, comma - begin));
        begin = comma + 1;
    }
    return cells;
}

}  // namespace

void readCommaSeparatedFile(const std::string& path, TTextRows& rows) {
    rows.clear();
    // Binary, so that the line ends are the file's on every platform (no translation of
    // carriage return and line feed, no end-of-file character): the one carriage return per
    // line is dropped here.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return;
    }
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        rows.push_back(splitLine(line));
    }
}

}  // namespace Kestrava
