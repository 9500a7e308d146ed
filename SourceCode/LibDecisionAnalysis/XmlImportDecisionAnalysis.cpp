/*
 * Turns an XML text into property values of a decision document through readers that derived
 * importers call. parse copies the text into a buffer the object owns, checks its nesting, lets
 * rapidxml build nodes over that buffer and hands control to importDocument in the derived class.
 * A reader checks its node, looks up the element or attribute by the property's own name, converts
 * the text and stores the result as input and value. Unusable data raises an exception, while
 * tolerable gaps go to the owner document's warning list. Nodes and string views point into the
 * buffer, so they last only while it stays unchanged.
 */
#include "XmlImportDecisionAnalysis.h"

#include <algorithm>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <cstring>
#include <utility>

#include "../LibFoundation/XmlCore/ElementNesting.h"
#include "../LibFoundation/XmlCore/NumberText.h"

namespace Kestrava {

namespace XmlImportDecisionAnalysisSource {
// These constants get external linkage only because the header included above declares them
// extern; a const at namespace scope is otherwise private to its source file. The createChildNode
// template is instantiated in other sources and links against them.
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis";
const TErrorSite CREATE_CHILD_NULL_PARENT{233, "pXmlNode == nullptr"};
const TErrorSite CREATE_CHILD_NULL_CHILD{237, "pChildNode == nullptr"};
}  // namespace XmlImportDecisionAnalysisSource

namespace {

using XmlImportDecisionAnalysisSource::SOURCE_FILE;

// Each TException raised in this source carries its own site, so failures that share a message
// text can still be told apart.
const TErrorSite NULL_OWNER_DOCUMENT{27, "pOwnerDocument == nullptr"};
const TErrorSite EMPTY_INPUT_TEXT{38, "inputTextString.empty()"};
const TErrorSite STRING_ATTRIBUTE_NULL_NODE{236, "pRapidXMLNode == nullptr"};
const TErrorSite TEXT_ELEMENT_NULL_NODE{253, "pRapidXMLNode == nullptr"};
const TErrorSite DOUBLE_CONVERSION_FAILED{303, nullptr};
// Enumeration codes above the class's maximum.
const TErrorSite ECONOMIC_ANALYSIS_INCOMPATIBLE{583, nullptr};
const TErrorSite RESERVE_ANALYSIS_INCOMPATIBLE{618, nullptr};
const TErrorSite PARTNERSHIP_ANALYSIS_INCOMPATIBLE{653, nullptr};
const TErrorSite CASHFLOW_INFLATION_INCOMPATIBLE{688, nullptr};
const TErrorSite INCOME_TAX_INCOMPATIBLE{724, nullptr};
const TErrorSite CASHFLOW_SCOPE_INCOMPATIBLE{759, nullptr};
const TErrorSite CASH_POSITION_INCOMPATIBLE{794, nullptr};
const TErrorSite CALCULATION_OPTION_INCOMPATIBLE{829, nullptr};
const TErrorSite PROJECT_INCOMPATIBLE{864, nullptr};
const TErrorSite DEPRECIATION_INCOMPATIBLE{899, nullptr};
// Series entries.
const TErrorSite SERIES_CHILD_NOT_DATA{930, "std::strcmp(pRapitXMLChildNode->name(), DATA_ELEMENT) != 0"};
// The quoted condition is text for the error, not the test that runs: readSeries looks attributes
// up by name, so their order within a data element does not matter.
const TErrorSite SERIES_DATA_WITHOUT_DATE{934, "std::strcmp(pRapidXMLAttribute->name(), DATE_ATTRIBUTE) != 0"};
const TErrorSite SERIES_DATA_WITHOUT_VALUE{940, "std::strcmp(pRapidXMLAttribute->name(), VALUE_ATTRIBUTE) != 0"};
const TErrorSite SERIES_CONVERSION_FAILED{955, nullptr};
// A null element given to the readers that do not test it by design: each
// raises the null-pointer error at a site of its own instead of dereferencing.
const TErrorSite DOUBLE_ELEMENT_NULL_NODE{280, "pRapidXMLNode == nullptr"};
const TErrorSite DATE_ELEMENT_NULL_NODE{320, "pRapidXMLNode == nullptr"};
const TErrorSite BOOL_ELEMENT_NULL_NODE{360, "pRapidXMLNode == nullptr"};
const TErrorSite INT_ELEMENT_NULL_NODE{400, "pRapidXMLNode == nullptr"};
const TErrorSite ECONOMIC_ANALYSIS_NULL_NODE{558, "pRapidXMLNode == nullptr"};
const TErrorSite RESERVE_ANALYSIS_NULL_NODE{593, "pRapidXMLNode == nullptr"};
const TErrorSite PARTNERSHIP_ANALYSIS_NULL_NODE{628, "pRapidXMLNode == nullptr"};
const TErrorSite CASHFLOW_INFLATION_NULL_NODE{663, "pRapidXMLNode == nullptr"};
const TErrorSite INCOME_TAX_NULL_NODE{699, "pRapidXMLNode == nullptr"};
const TErrorSite CASHFLOW_SCOPE_NULL_NODE{734, "pRapidXMLNode == nullptr"};
const TErrorSite CASH_POSITION_NULL_NODE{769, "pRapidXMLNode == nullptr"};
const TErrorSite CALCULATION_OPTION_NULL_NODE{804, "pRapidXMLNode == nullptr"};
const TErrorSite PROJECT_NULL_NODE{839, "pRapidXMLNode == nullptr"};
const TErrorSite DEPRECIATION_NULL_NODE{874, "pRapidXMLNode == nullptr"};
const TErrorSite SERIES_ELEMENT_NULL_NODE{915, "pRapidXMLNode == nullptr"};
const TErrorSite MONETARY_SERIES_NULL_NODE{985, "pRapidXMLNode == nullptr"};
const TErrorSite SCALED_SERIES_NULL_NODE{1010, "pRapidXMLNode == nullptr"};

// Message texts of the reading layer.
const char* const INPUT_TEXT_EMPTY_ERROR = "input text xml data is empty";
// The readers append the place to these texts, as in "attribute markup not found for X/@value" for
// a property named X.
const char* const ATTRIBUTE_NOT_FOUND_ERROR = "attribute markup not found";
const char* const ATTRIBUTE_CONVERSION_ERROR = "failed attribute data conversion";
const char* const ATTRIBUTE_OUT_OF_RANGE_ERROR = "attribute value out of range";
const char* const INCOMPATIBLE_VALUE_ERROR = "incompatible value for attribute";
const char* const NESTING_TOO_DEEP_ERROR = "element nesting too deep";

const char* const DATA_ELEMENT = "data";
const char* const DATE_ATTRIBUTE = "date";
const char* const VALUE_ATTRIBUTE = "value";
const char* const TEXT_ATTRIBUTE = "text";

// Shared by trimmed and trimWhiteSpace so that both strip the same characters, whatever the
// process locale.
const char* const WHITE_SPACE = " \t\n\v\f\r";

// Returns a view into the given text without copying, so the result must not outlive that text.
// For "  12 " first is 2 and last is 3, which gives the two characters "12".
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(WHITE_SPACE);
    // Text that is blank or empty has no first character to keep; without this return, substr
    // would be called with npos and throw.
    if (first == std::string_view::npos) {
        return std::string_view();
    }
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    return text.substr(first, last - first + 1);
}

std::string_view nameOf(const TRapidXmlNode* pNode) { return std::string_view(pNode->name(), pNode->name_size()); }

// The view is built from the stored size and refers to the parse buffer. Callers that keep the
// text longer make a std::string of it.
std::string_view valueOf(const TRapidXmlAttribute* pAttribute) {
    return std::string_view(pAttribute->value(), pAttribute->value_size());
}

// Does not test the node, so the readers call requireNode before they get here.
const TRapidXmlNode* findChildElement(const TRapidXmlNode* pRapidXMLNode, const std::string& name) {
    return pRapidXMLNode->first_node(name.c_str(), name.size());
}

const TRapidXmlAttribute* findAttribute(const TRapidXmlNode* pRapidXMLNode, const char* name) {
    return pRapidXMLNode->first_attribute(name, std::strlen(name));
}

// The trimmed text of the attribute of the child element named like the property;
// false when the element or the attribute is absent.
bool findChildAttributeText(const TRapidXmlNode* pRapidXMLNode, const std::string& propertyName,
                            const char* attributeName, std::string_view& text) {
    const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, propertyName);
    if (pElement == nullptr) {
        return false;
    }
    const TRapidXmlAttribute* pAttribute = findAttribute(pElement, attributeName);
    if (pAttribute == nullptr) {
        return false;
    }
    // A blank attribute still counts as found and gives an empty text. The callers decide what
    // that means: the text reader stores an empty string, the integer reader 0 and the boolean
    // reader false, while the date and enumeration readers treat it as absent.
    text = trimmed(valueOf(pAttribute));
    return true;
}

// The site comes from the caller so that the error names the reader that was given the null node,
// not this helper.
void requireNode(const TRapidXmlNode* pRapidXMLNode, const TErrorSite& site) {
    if (pRapidXMLNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, site);
    }
}

// Finds timeline labels for a series. Entries normally come in timeline order, so
// a forward scan from the cursor finds each one; after the first entry that is not
// found, a sorted index answers every further search in logarithmic time, so that
// a series of m entries on n periods is read in O(n + m log n) whatever its order.
class TTimelineSearch {
public:
    // Keeps a reference to the timeline, and the index later holds views of its labels, so the
    // vector must stay alive and unchanged as long as the search is used.
    explicit TTimelineSearch(const std::vector<std::string>& timeline) : m_timeline(timeline) {}

    // The smallest index k >= from whose label equals label, or npos.
    std::size_t find(std::string_view label, std::size_t from) {
        // The empty index doubles as the flag for scan mode. While every search succeeds, the
        // caller's cursor only moves forward and no label is visited twice, so the scans together
        // cost one pass over the timeline.
        if (m_index.empty()) {
            for (std::size_t k = from; k < m_timeline.size(); ++k) {
                if (m_timeline[k] == label) {
                    return k;
                }
            }
            // The failed scan has already proved that no match exists at or after from, so npos is
            // the final answer here and the index serves only later calls.
            buildIndex();
            return std::string::npos;
        }
        // Since entries are sorted by label and then by index, the first one not below {label,
        // from} is the nearest match at or after from. With labels A, B, A the index is (A,0),
        // (A,2), (B,1), and searching A from 1 lands on (A,2).
        const auto it = std::lower_bound(m_index.begin(), m_index.end(), TEntry{label, from});
        // The bound may fall on the next larger label when this one has no index at or after from:
        // in the same example A from 3 lands on (B,1), which is no match.
        if (it == m_index.end() || it->label != label) {
            return std::string::npos;
        }
        return it->index;
    }

private:
    struct TEntry {
        std::string_view label;
        std::size_t index;
        // The index must break ties between equal labels; ordering by label alone would let a
        // search return a period before from.
        bool operator<(const TEntry& other) const {
            return label < other.label || (label == other.label && index < other.index);
        }
    };

    void buildIndex() {
        m_index.reserve(m_timeline.size());
        for (std::size_t k = 0; k < m_timeline.size(); ++k) {
            m_index.push_back(TEntry{m_timeline[k], k});
        }
        std::sort(m_index.begin(), m_index.end());
    }

    const std::vector<std::string>& m_timeline;
    std::vector<TEntry> m_index;
};

}  // namespace

// For 'b' the result is 98 - 97 + 65 = 66, which is 'B'. Bytes above 127 pass unchanged, so
// multi-byte UTF-8 characters survive the conversion.
int toUpperAscii(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

TXmlImportDecisionAnalysis::TXmlImportDecisionAnalysis(TDecisionDocument* pOwnerDocument)
    : m_pOwnerDocument(pOwnerDocument) {
    // The other methods use the owner document without testing it, so a null pointer has to be
    // stopped here.
    if (pOwnerDocument == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_OWNER_DOCUMENT);
    }
}

// The owner document is held by plain pointer and is not deleted with the importer.
TXmlImportDecisionAnalysis::~TXmlImportDecisionAnalysis() = default;

void TXmlImportDecisionAnalysis::parse(const std::string& inputTextString) {
    // Stamped before the checks, so the start time is set even when the input is then refused.
    m_pOwnerDocument->stampStartTime();
    if (inputTextString.empty()) {
        throw TException(INPUT_TEXT_EMPTY_ERROR, SOURCE_FILE, EMPTY_INPUT_TEXT);
    }
    // The parser reads up to the terminating NUL and writes into the text.
    m_inputBuffer.assign(inputTextString.c_str(), inputTextString.c_str() + inputTextString.size() + 1);
    char* text = m_inputBuffer.data();
    // Must run before the parser, whose recursion would otherwise use up the call stack on a
    // deeply nested text. A depth of exactly 1000 is accepted and 1001 is refused.
    if (measureElementNesting(text, MAX_ELEMENT_NESTING) > MAX_ELEMENT_NESTING) {
        // parse_error stores both pointers without copying: the message is a constant, but the
        // position points into m_inputBuffer and can be used only while the importer lives.
        throw rapidxml::parse_error(NESTING_TOO_DEEP_ERROR, text);
    }
    // The parser translates entities and writes terminators inside the buffer, and the nodes refer
    // to it; m_inputBuffer must not be resized or refilled while they are in use.
    m_rapidXmlDocument.parse<rapidxml::parse_default>(text);
    importDocument();
}

void TXmlImportDecisionAnalysis::trimWhiteSpace(std::string& text) {
    const std::size_t last = text.find_last_not_of(WHITE_SPACE);
    // The tail goes first. In a blank text no last character is found and everything is erased;
    // the next line then erases from an empty string, which is harmless even with a count of npos.
    text.erase(last == std::string::npos ? 0 : last + 1);
    text.erase(0, text.find_first_not_of(WHITE_SPACE));
}

void TXmlImportDecisionAnalysis::readStringAttribute(const TRapidXmlNode* pRapidXMLNode, TStringProperty& property) {
    requireNode(pRapidXMLNode, STRING_ATTRIBUTE_NULL_NODE);
    const TRapidXmlAttribute* pAttribute = findAttribute(pRapidXMLNode, property.getName().c_str());
    if (pAttribute == nullptr) {
        return;
    }
    // Stored untrimmed, so surrounding blanks stay part of the value, and an attribute present but
    // empty still assigns an empty string.
    property.assignInput(std::string(valueOf(pAttribute)));
}

void TXmlImportDecisionAnalysis::readTextElement(const TRapidXmlNode* pRapidXMLNode, TStringProperty& property,
                                                 int (*transform)(int)) {
    requireNode(pRapidXMLNode, TEXT_ELEMENT_NULL_NODE);
    std::string_view text;
    if (!findChildAttributeText(pRapidXMLNode, property.getName(), TEXT_ATTRIBUTE, text)) {
        return;
    }
    std::string input(text);
    if (transform != nullptr) {
        for (char& c : input) {
            // The cast to unsigned char keeps bytes above 127 from reaching transform as negative
            // numbers, which functions such as std::toupper do not accept.
            c = static_cast<char>(transform(static_cast<unsigned char>(c)));
        }
    }
    property.assignInput(input);
}

void TXmlImportDecisionAnalysis::readDoubleElement(const TRapidXmlNode* pRapidXMLNode, TDoubleProperty& property) {
    requireNode(pRapidXMLNode, DOUBLE_ELEMENT_NULL_NODE);
    // The two lookups are made separately instead of through findChildAttributeText because their
    // failures differ: a missing element leaves the property alone, a missing attribute supplies 0
    // and a warning.
    const TRapidXmlNode* pElement = findChildElement(pRapidXMLNode, property.getName());
    if (pElement == nullptr) {
        return;
    }
    const TRapidXmlAttribute* pAttribute = findAttribute(pElement, VALUE_ATTRIBUTE);
    if (pAttribute == nullptr) {
        property.assignInput(0.0);
        addWarning(std::string(ATTRIBUTE_NOT_FOUND_ERROR) + " for " + property.getName() + "/@" + VALUE_ATTRIBUTE);
        return;
    }
    const std::string_view text = trimmed(valueOf(pAttribute));
    double value = 0.0;
    // A blank text gets no special case, unlike in the integer and boolean readers; it goes to
    // parseDouble like any other text.
    if (!parseDouble(text, value)) {
        throw TException(std::string(ATTRIBUTE_CONVERSION_ERROR) + " for " + property.getName() + "/@" +
                             VALUE_ATTRIBUTE + " = " + std::string(text),
                         SOURCE_FILE, DOUBLE_CONVERSION_FAILED);
    }
    property.assignInput(value);
}

void TXmlImportDecisionAnalysis::readDateElement(const TRapidXmlNode* pRapidXMLNode, TDateProperty& property) {
    requireNode(pRapidXMLNode, DATE_ELEMENT_NULL_NODE);
    std::string_view text;
    if (!findChildAttributeText(pRapidXMLNode, property.getName(), DATE_ATTRIBUTE, text) || text.empty()) {
        return;
    }
    // A text that is not a date makes from_simple_string throw; the exception is not caught or
    // turned into a TException here.
    property.assignInput(boost::gregorian::from_simple_string(std::string(text)));
}

void TXmlImportDecisionAnalysis::readBoolElement(const TRapidXmlNode* pRapidXMLNode, TBoolProperty& property) {
    requireNode(pRapidXMLNode, BOOL_ELEMENT_NULL_NODE);
    std::string_view text;
    if (!findChildAttributeText(pRapidXMLNode, property.getName(), VALUE_ATTRIBUTE, text)) {
        return;
    }
    // Any nonzero integer counts as true, so "2" and "-1" both do.
    property.assignInput(text.empty() ? false : toInt32(text) != 0);
}

void TXmlImportDecisionAnalysis::readIntElement(const TRapidXmlNode* pRapidXMLNode, TIntProperty& property) {
    requireNode(pRapidXMLNode, INT_ELEMENT_NULL_NODE);
    std::string_view text;
    if (!findChildAttributeText(pRapidXMLNode, property.getName(), VALUE_ATTRIBUTE, text)) {
        return;
    }
    property.assignInput(text.empty() ? 0 : toInt32(text));
}

// Shared body of the readEnumElement overloads, which supply the class's limit, name and error
// sites. It works on the common base property, so this one function serves every enumeration
// class.
void TXmlImportDecisionAnalysis::readEnumCode(const TRapidXmlNode* pRapidXMLNode, TProperty<std::uint32_t>& property,
                                              std::uint32_t maxCode, const char* className,
                                              const TErrorSite& nullNodeSite, const TErrorSite& incompatibleSite) {
    requireNode(pRapidXMLNode, nullNodeSite);
    // Set before the lookup so that an absent or refused code leaves 0 and not an earlier value.
    // setValue is used instead of assignInput because 0 here is a default, not supplied input.
    property.setValue(0u);
    std::string_view text;
    if (!findChildAttributeText(pRapidXMLNode, property.getName(), VALUE_ATTRIBUTE, text) || text.empty()) {
        return;
    }
    // The conversion to unsigned lets one comparison reject both ends: with a maximum of 3, "3"
    // passes, "4" is too large, and "-1" becomes 4294967295 and is refused as well.
    const auto code = static_cast<std::uint32_t>(toInt32(text));
    if (code > maxCode) {
        throw TException(std::string(INCOMPATIBLE_VALUE_ERROR) + " for type " + className, SOURCE_FILE,
                         incompatibleSite);
    }
    property.assignInput(code);
}

// Generates one overload per enumeration class. A new class needs MAX_CODE and CLASS_NAME members,
// a TProperty<std::uint32_t> base, an overload declared in the header, two error sites and a line
// below.
#define KESTRAVA_READ_ENUM_ELEMENT(ClassName, NullNodeSite, IncompatibleSite)                                   \
    void TXmlImportDecisionAnalysis::readEnumElement(const TRapidXmlNode* pRapidXMLNode, ClassName& property) { \
        readEnumCode(pRapidXMLNode, property, ClassName::MAX_CODE, ClassName::CLASS_NAME, NullNodeSite,         \
                     IncompatibleSite);                                                                         \
    }

// Both sites have the same type, so the compiler would not notice swapped arguments: the null-node
// site comes first, the incompatible-code site second.
KESTRAVA_READ_ENUM_ELEMENT(TEconomicAnalysisEnumProperty, ECONOMIC_ANALYSIS_NULL_NODE, ECONOMIC_ANALYSIS_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TReserveAnalysisEnumProperty, RESERVE_ANALYSIS_NULL_NODE, RESERVE_ANALYSIS_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TPartnershipAnalysisEnumProperty, PARTNERSHIP_ANALYSIS_NULL_NODE,
                           PARTNERSHIP_ANALYSIS_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TCashflowInflationEnumType, CASHFLOW_INFLATION_NULL_NODE, CASHFLOW_INFLATION_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TIncomeTaxEnumType, INCOME_TAX_NULL_NODE, INCOME_TAX_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TCashflowScopeEnumProperty, CASHFLOW_SCOPE_NULL_NODE, CASHFLOW_SCOPE_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TCashPositionEnumProperty, CASH_POSITION_NULL_NODE, CASH_POSITION_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TCalculationOptionEnumProperty, CALCULATION_OPTION_NULL_NODE,
                           CALCULATION_OPTION_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TProjectEnumProperty, PROJECT_NULL_NODE, PROJECT_INCOMPATIBLE)
KESTRAVA_READ_ENUM_ELEMENT(TDepreciationEnumProperty, DEPRECIATION_NULL_NODE, DEPRECIATION_INCOMPATIBLE)

#undef KESTRAVA_READ_ENUM_ELEMENT

bool TXmlImportDecisionAnalysis::readSeries(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property,
                                            const TErrorSite& nullNodeSite) {
    // The result tells the scaling readers whether new input was stored. The property is written
    // only after all entries have been read, so an exception inside the loop leaves it as it was.
    requireNode(pRapidXMLNode, nullNodeSite);
    const TRapidXmlNode* pSeriesElement = findChildElement(pRapidXMLNode, property.getName());
    if (pSeriesElement == nullptr) {
        return false;
    }
    const std::string& name = property.getName();
    const std::vector<std::string>& timeline = m_pOwnerDocument->getCashflowTimeline();
    // Periods without an entry keep this 0. An empty timeline gives an empty vector, and every
    // dated value is then dropped.
    TMathVector result(timeline.size(), 0.0);
    TTimelineSearch search(timeline);
    std::size_t cursor = 0;
    bool warningAllowed = true;

    for (const TRapidXmlNode* pRapitXMLChildNode = pSeriesElement->first_node(); pRapitXMLChildNode != nullptr;
         pRapitXMLChildNode = pRapitXMLChildNode->next_sibling()) {
        const std::string_view childName = nameOf(pRapitXMLChildNode);
        // Character text inside the series element becomes a rapidxml node with an empty name, so
        // stray text is refused here just like an unknown element. Indentation between elements
        // creates no node.
        if (childName != DATA_ELEMENT) {
            throw TException(std::string(ELEMENT_NOT_FOUND_ERROR) + " for " + std::string(childName) + "/" + name +
                                 "/@" + DATA_ELEMENT,
                             SOURCE_FILE, SERIES_CHILD_NOT_DATA);
        }
        const TRapidXmlAttribute* pDateAttribute = findAttribute(pRapitXMLChildNode, DATE_ATTRIBUTE);
        if (pDateAttribute == nullptr) {
            throw TException(std::string(ATTRIBUTE_NOT_FOUND_ERROR) + " for " + std::string(childName) + "/" + name +
                                 "/@" + DATE_ATTRIBUTE,
                             SOURCE_FILE, SERIES_DATA_WITHOUT_DATE);
        }
        const TRapidXmlAttribute* pValueAttribute = findAttribute(pRapitXMLChildNode, VALUE_ATTRIBUTE);
        if (pValueAttribute == nullptr) {
            throw TException(std::string(ATTRIBUTE_NOT_FOUND_ERROR) + " for " + std::string(childName) + "/" + name +
                                 "/@" + VALUE_ATTRIBUTE,
                             SOURCE_FILE, SERIES_DATA_WITHOUT_VALUE);
        }
        const std::string_view dateText = trimmed(valueOf(pDateAttribute));
        const std::string_view valueText = trimmed(valueOf(pValueAttribute));
        // A blank value is skipped before its date is searched, so it neither moves the cursor nor
        // causes a warning, even when its date is not on the timeline.
        if (valueText.empty()) {
            continue;
        }
        double value = 0.0;
        if (!parseDouble(valueText, value)) {
            throw TException(std::string(ATTRIBUTE_CONVERSION_ERROR) + " for " + std::string(childName) + "/" + name +
                                 "/@" + VALUE_ATTRIBUTE + " = " + std::string(valueText),
                             SOURCE_FILE, SERIES_CONVERSION_FAILED);
        }
        const std::size_t k = search.find(dateText, cursor);
        if (k != std::string::npos) {
            result[k] = value;
            // The next search starts after this period, so a repeated date cannot overwrite the
            // entry just stored; it can only match a later period with the same label.
            cursor = k + 1;
            continue;
        }
        // With periods 2020, 2021, 2022 and entries dated 2021, 2020, 2020, the first is stored at
        // index 1. The second is searched from index 2, dropped, and resets the cursor; the third
        // is then found at index 0.
        cursor = 0;
        // Dropped zeros are passed over silently and do not use up the series' single warning,
        // which is kept for the first nonzero value lost.
        if (warningAllowed && value != 0.0) {
            addWarning(std::string(ATTRIBUTE_OUT_OF_RANGE_ERROR) + " for " + name + "/@" + VALUE_ATTRIBUTE + " = " +
                       std::string(valueText));
            warningAllowed = false;
        }
    }
    property.setInput(std::move(result));
    // Reads the vector back from the property because result has been moved from and no longer
    // holds the series.
    property.setValue(property.getInput());
    return true;
}

void TXmlImportDecisionAnalysis::readSeriesElement(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property) {
    readSeries(pRapidXMLNode, property, SERIES_ELEMENT_NULL_NODE);
}

void TXmlImportDecisionAnalysis::readMonetarySeriesElement(const TRapidXmlNode* pRapidXMLNode,
                                                           TMathVectorProperty& property) {
    // When the element is absent, the property may still hold earlier input; returning here keeps
    // the factors from being applied to it a second time.
    if (!readSeries(pRapidXMLNode, property, MONETARY_SERIES_NULL_NODE) || property.getInput().empty()) {
        return;
    }
    // The factors must have the series' length ("size mismatch in operator *=").
    TMathVector& input = property.getInputForUpdate();
    input *= m_pOwnerDocument->getMonetaryUnitFactor();
    // readSeries has already set the value to the unscaled series, so it must be set again after
    // the input has changed.
    property.setValue(input);
}

void TXmlImportDecisionAnalysis::readScaledSeriesElement(const TRapidXmlNode* pRapidXMLNode,
                                                         TMathVectorProperty& property, double factor) {
    // The null check and its error site are handled inside readSeries, which therefore has to run
    // before the input is looked at.
    if (!readSeries(pRapidXMLNode, property, SCALED_SERIES_NULL_NODE) || property.getInput().empty()) {
        return;
    }
    TMathVector& input = property.getInputForUpdate();
    // Scales the stored input in place, so input and value end up in the same unit: entries 2 and
    // 5 with factor 1000 become 2000 and 5000 in both.
    for (double& entry : input) {
        entry *= factor;
    }
    property.setValue(input);
}

// Warnings are appended in the order they arise and do not stop the import; the reader carries on
// after the call.
void TXmlImportDecisionAnalysis::addWarning(std::string warning) {
    m_pOwnerDocument->m_warningMessages.push_back(std::move(warning));
}

}  // namespace Kestrava
