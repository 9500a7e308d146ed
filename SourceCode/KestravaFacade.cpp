/*
 * Turns one XML text into one answer text. The raw text is first searched for brackets and quotes
 * to find the root tag, its name and its version, so an unsuitable input is refused before any
 * document is built. The root name then selects the document class, and that document imports the
 * same full text, runs its analysis and exports the result. Refusals are thrown as TException with
 * an error site, and the document is owned locally, so it is destroyed on return and on a throw
 * alike.
 */
#include "KestravaFacade.h"

#include <memory>

#include "LibDecisionAnalysis/DecisionAnalysis.h"
#include "LibDecisionAnalysis/DecisionDocument.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibFoundation/XmlCore/ErrorCategory.h"
#include "LibFoundation/XmlCore/Exception.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"

namespace Kestrava {

const char* const LIBRARY_VERSION = "1.0.9147.3678";

namespace {

const char* const SOURCE_FILE = "SourceCode\\KestravaFacade";

const TErrorSite EMPTY_TEXT{36, nullptr};
const TErrorSite NO_ROOT_TAG{42, nullptr};
const TErrorSite NO_ROOT_NAME{48, nullptr};
const TErrorSite NO_VERSION{54, nullptr};
const TErrorSite INCOMPATIBLE_VERSION{64, nullptr};
const TErrorSite UNKNOWN_ROOT{112, nullptr};

// Message texts.
const char* const EMPTY_TEXT_MESSAGE = "xml document with empty data";
const char* const NO_ROOT_MESSAGE = "invalid xml document, no root element found";
const char* const NO_VERSION_MESSAGE = "the 'version' attribute was not found for this xml document";
// "The analysis was aborted. Version: " + the input's major.minor + "of the xml data
// format is incompatible with version: " + the library's + "of the KESTRAVA service
// calculation".
const char* const INCOMPATIBLE_VERSION_MESSAGE[] = {
    "The analysis was aborted. Version: ", "of the xml data format is incompatible with version: ",
    "of the KESTRAVA service calculation"};
const char* const UNKNOWN_ROOT_MESSAGE =
    "no valid root element was found for this xml document, the valid elements are: ";

const char* const DETERMINISTIC_ROOT = "deterministicAnalysis";
const char* const SENSITIVITY_ROOT = "sensitivityAnalysis";
const char* const PROBABILISTIC_ROOT = "probabilisticAnalysis";

const char* const WHITE_SPACE = " \t\n\v\f\r";

// A text of nothing but white space gives an empty string, which the callers treat as a missing
// value. Once first is found, last exists too, so the length below cannot underflow.
std::string trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

// The text strictly between the first '<' at or after position from and the
// first '>' after it; npos in closePosition when either is missing.
std::string textBetweenBrackets(const std::string& text, std::size_t from, std::size_t& closePosition) {
    // Set before the searches so that both early returns report a missing bracket. The caller
    // needs this to tell "<>", an empty tag with a valid position, from no tag at all.
    closePosition = std::string::npos;
    const std::size_t open = text.find('<', from);
    if (open == std::string::npos) {
        return std::string();
    }
    const std::size_t close = text.find('>', open + 1);
    if (close == std::string::npos) {
        return std::string();
    }
    closePosition = close;
    // For "<a b>" open is 0 and close is 4, so three characters from position 1 are taken: "a b".
    return text.substr(open + 1, close - open - 1);
}

// The name must match exactly, including case. The caller owns the new document, and an unknown
// name throws, so the result is never null.
std::unique_ptr<TDecisionDocument> createDocument(const std::string& rootName) {
    if (rootName == DETERMINISTIC_ROOT) {
        return std::make_unique<TDeterministicDocument>("deterministicDocument");
    }
    if (rootName == SENSITIVITY_ROOT) {
        return std::make_unique<TSensitivityDocument>("sensitivityDocument");
    }
    if (rootName == PROBABILISTIC_ROOT) {
        return std::make_unique<TProbabilisticDocument>("probabilisticDocument");
    }
    throw TException(
        std::string(UNKNOWN_ROOT_MESSAGE) + DETERMINISTIC_ROOT + ", " + SENSITIVITY_ROOT + ", " + PROBABILISTIC_ROOT,
        SOURCE_FILE, UNKNOWN_ROOT);
}

}  // namespace

// For <?xml version="1.0"?><a version="1.0.5"> the first bracket pair is the declaration, so the
// search resumes after its '>' and the result is a version="1.0.5". Without the skip, the
// declaration's own version would be read as the data format's.
std::string extractRootElementTag(const std::string& text) {
    std::size_t close = std::string::npos;
    std::string candidate = textBetweenBrackets(text, 0, close);
    if (close == std::string::npos) {
        return std::string();
    }
    if (candidate.size() >= 4 && candidate.find("?xml") != std::string::npos) {
        // When no second tag follows, this returns an empty string, so the caller sees a missing
        // root element.
        candidate = textBetweenBrackets(text, close + 1, close);
    }
    return trim(candidate);
}

std::string extractVersionAttribute(const std::string& tag) {
    static const std::string VERSION_WORD = "version";
    if (tag.size() < VERSION_WORD.size()) {
        return std::string();
    }
    const std::size_t word = tag.find(VERSION_WORD);
    if (word == std::string::npos) {
        return std::string();
    }
    // Only double quotes delimit the value. Anything between the word and the quote, such as
    // spaces around the equals sign, is passed over.
    const std::size_t openQuote = tag.find('"', word + 1);
    if (openQuote == std::string::npos) {
        return std::string();
    }
    const std::size_t closeQuote = tag.find('"', openQuote + 1);
    if (closeQuote == std::string::npos) {
        return std::string();
    }
    // In version="1.0.5" the quotes are at 8 and 14, so five characters from position 9 are taken:
    // 1.0.5. An empty or blank value gives the same empty result as a missing attribute.
    return trim(tag.substr(openQuote + 1, closeQuote - openQuote - 1));
}

std::string getMajorMinorVersion(const std::string& version) {
    const std::size_t firstDot = version.find('.');
    if (firstDot == std::string::npos) {
        return std::string();
    }
    const std::size_t secondDot = version.find('.', firstDot + 1);
    if (secondDot == std::string::npos) {
        return std::string();
    }
    // For "1.0.9147.3678" the dots are at 1 and 3, so the first three characters, "1.0", are kept.
    return version.substr(0, secondDot);
}

// The checks run in a fixed order, which decides the error reported: a root with an unknown name
// and no version fails on the version. outputText is not touched until the export at the end.
void executeEconomicAnalysis(const std::string& inputText, std::string& outputText) {
    if (inputText.empty()) {
        throw TException(EMPTY_TEXT_MESSAGE, SOURCE_FILE, EMPTY_TEXT);
    }
    const std::string rootTag = extractRootElementTag(inputText);
    if (rootTag.empty()) {
        throw TException(NO_ROOT_MESSAGE, SOURCE_FILE, NO_ROOT_TAG);
    }
    // With no space in the tag, find gives npos and substr takes the whole tag as the name.
    const std::string rootName = rootTag.substr(0, rootTag.find(' '));
    if (rootName.empty()) {
        throw TException(NO_ROOT_MESSAGE, SOURCE_FILE, NO_ROOT_NAME);
    }
    const std::string version = extractVersionAttribute(rootTag);
    if (version.empty()) {
        throw TException(NO_VERSION_MESSAGE, SOURCE_FILE, NO_VERSION);
    }
    const std::string inputMajorMinor = getMajorMinorVersion(version);
    const std::string libraryMajorMinor = getMajorMinorVersion(LIBRARY_VERSION);
    // The parts are compared as text, so "1.0.5" is accepted and "1.00.5" is not. An input version
    // of just "1.0" has one dot, gives an empty string and is refused.
    if (inputMajorMinor != libraryMajorMinor) {
        throw TException(INCOMPATIBLE_VERSION_MESSAGE[0] + inputMajorMinor + INCOMPATIBLE_VERSION_MESSAGE[1] +
                             libraryMajorMinor + INCOMPATIBLE_VERSION_MESSAGE[2],
                         SOURCE_FILE, INCOMPATIBLE_VERSION);
    }

    std::unique_ptr<TDecisionDocument> document = createDocument(rootName);
    document->m_version = LIBRARY_VERSION;
    document->m_exportedOnce = true;
    // The whole text is read here; the checks above looked only at its opening tags. Import, run
    // and export must stay in this order, as each works on what the previous step left in the
    // document.
    document->importFromXml(inputText);
    document->getDecisionAnalysis()->run();
    document->exportToXml(outputText);
}

}  // namespace Kestrava
