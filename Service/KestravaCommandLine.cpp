// kestrava: runs one analysis file through the library's text-file entry point.

#include <cstdio>
#include <cstring>

#include "KestravaService.h"

namespace {

// Exit code for a command line that names no analysis to run.
constexpr int USAGE_EXIT_CODE = 64;

void printUsage(std::FILE* stream) {
    std::fputs(
        "Usage: kestrava INPUT.xml OUTPUT.xml\n"
        "\n"
        "Runs the economic analysis described by INPUT.xml (a deterministicAnalysis,\n"
        "sensitivityAnalysis or probabilisticAnalysis document) and writes the answer\n"
        "to OUTPUT.xml: the result document, or the error answer when the analysis\n"
        "fails. Prints one line with the status.\n"
        "\n"
        "Exit codes: 0 success (status 0); 1 the library's own error (status -1, the\n"
        "answer holds its <exception> form); 2 any other error (status -2); 3 the\n"
        "answer could not be written (status -3); 64 wrong command line.\n",
        stream);
}

// The default branch covers -3 and also every status this switch does not know.
const char* describeStatus(int status) {
    switch (status) {
        case 0:
            return "the analysis ran and the result document was written";
        case -1:
            return "the analysis failed; the error answer was written";
        case -2:
            return "the analysis failed with an unclassified error; the error answer was written";
        default:
            return "the answer could not be handed back";
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the sole argument. In "kestrava --help out.xml" argc is 3, so
    // "--help" is taken as the input path.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    if (argc != 3) {
        printUsage(stderr);
        return USAGE_EXIT_CODE;
    }
    // Both paths are non-null here because argc is 3, so the library's null-pointer checks cannot
    // be what fails.
    const int status = executeEconomicAnalysisByTextFile(argv[1], argv[2]);
    std::printf("status %d: %s (%s)\n", status, describeStatus(status), argv[2]);
    // Negating maps 0, -1, -2 and -3 to exit codes 0 to 3. A status outside that range, such as 5
    // or -7, becomes 3, so an analysis outcome can never look like the usage code 64.
    return status <= 0 && status >= -3 ? -status : 3;
}
