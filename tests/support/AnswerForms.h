#pragma once

// The XML form of a system error, as the exported functions answer it.

#include <string>

namespace KestravaTest {

inline std::string errorAnswer(const std::string& what, const std::string& file, int line,
                               const std::string& condition = "") {
    std::string xml =
        "<exception><what>" + what + "</what><file>" + file + "</file><line>" + std::to_string(line) + "</line>";
    if (!condition.empty()) {
        xml += "<condition>" + condition + "</condition>";
    }
    return xml + "</exception>";
}

const char* const UNCOVERED_ANSWER = "Handle exceptions not covered";
const char* const FACADE_SOURCE = "SourceCode\\KestravaFacade";
const char* const NULL_POINTER = "pointer with null memory address";

// The answer of a failed check of the facade.
inline std::string facadeError(const std::string& what, int line) { return errorAnswer(what, FACADE_SOURCE, line); }

// The answer of an input whose version's major.minor text is not 1.0.
inline std::string versionError(const std::string& inputMajorMinor) {
    return facadeError("The analysis was aborted. Version: " + inputMajorMinor +
                           "of the xml data format is incompatible with version: 1.0of the KESTRAVA service "
                           "calculation",
                       64);
}

// The answer of a deterministic input whose root element holds no "deterministicContext".
inline std::string noDeterministicContextAnswer() {
    return errorAnswer("element markup not found: deterministicContext",
                       "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis", 57,
                       "pRapidXMLChildNode == nullptr");
}

}  // namespace KestravaTest
