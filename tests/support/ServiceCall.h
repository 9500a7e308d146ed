#pragma once

// An input through the exported ANSI C entry point, for the service tests.

#include <string>

#include "KestravaService.h"

namespace KestravaTest {

struct Answer {
    int status;
    std::string text;
};

// The status and the answer text of one call; the answer's buffer released.
inline Answer run(const std::string& input) {
    char* output = nullptr;
    const int status = executeEconomicAnalysisByStringAnsiC(input.c_str(), &output);
    Answer answer{status, output != nullptr ? output : ""};
    releaseMemoryAllocatedByStringAnsiC(output);
    return answer;
}

}  // namespace KestravaTest
