#pragma once

#include <string>

namespace Kestrava {

// The library's version; its text before the second dot ("1.0") is what input
// documents must match, and the whole text is written into every answer.
extern const char* const LIBRARY_VERSION;

// Runs one analysis on one XML text: checks the raw text (not empty, a root
// element, a compatible version), builds the document of the root element's kind,
// imports, runs, exports into outputText and destroys the document. Every failure
// leaves as an exception.
void executeEconomicAnalysis(const std::string& inputText, std::string& outputText);

// The text of the root element's start tag (the XML declaration skipped), trimmed.
std::string extractRootElementTag(const std::string& text);
// The text of the first double-quoted value after the word version in a tag, trimmed.
std::string extractVersionAttribute(const std::string& tag);
// The text before the second dot of a version; empty with fewer than two dots.
std::string getMajorMinorVersion(const std::string& version);

}  // namespace Kestrava
