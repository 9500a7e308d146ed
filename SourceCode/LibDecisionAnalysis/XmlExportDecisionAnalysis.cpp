#include "XmlExportDecisionAnalysis.h"

#include <iterator>
#include <rapidxml/rapidxml_print.hpp>

#include "../LibFoundation/XmlCore/ErrorCategory.h"
#include "../LibFoundation/XmlCore/Exception.h"
#include "../LibFoundation/XmlCore/NumberText.h"
#include "DecisionSupport/ScenarioCashflowReport.h"

namespace Kestrava {

namespace {

const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\XmlExportDecisionAnalysis";

const TErrorSite NULL_OWNER_DOCUMENT{25, "m_pOwnerDocument == nullptr"};
const TErrorSite APPEND_ELEMENT_NULL_NODE{91, "pRapidXMLNode == nullptr"};
const TErrorSite APPEND_ATTRIBUTE_NULL_NODE{110, "pRapidXMLNode == nullptr"};
const TErrorSite APPEND_ATTRIBUTE_OUTSIDE{114, "pXmlDocument == nullptr"};
const TErrorSite STRING_PROPERTY_NULL_NODE{133, "pRapidXMLNode == nullptr"};
const TErrorSite STRING_PROPERTY_OUTSIDE{137, "pXmlDocument == nullptr"};
const TErrorSite DOUBLE_PROPERTY_NULL_NODE{185, "pRapidXMLNode == nullptr"};
const TErrorSite DOUBLE_PROPERTY_OUTSIDE{189, "pXmlDocument == nullptr"};
const TErrorSite INT_PROPERTY_NULL_NODE{223, "pRapidXMLNode == nullptr"};
const TErrorSite INT_PROPERTY_OUTSIDE{227, "pXmlDocument == nullptr"};
const TErrorSite SERIES_PROPERTY_NULL_NODE{252, "pRapidXMLNode == nullptr"};
const TErrorSite SERIES_PROPERTY_OUTSIDE{256, "pXmlDocument == nullptr"};
const TErrorSite SERIES_SIZE_MISMATCH{264,
                                      "m_pOwnerDocument->getCashflowTimeline().size() != mathVectorProperty.size()"};
const TErrorSite UNDATED_SERIES_NULL_NODE{309, "pRapidXMLNode == nullptr"};
const TErrorSite UNDATED_SERIES_OUTSIDE{313, "pXmlDocument == nullptr"};

const char* const SIZE_MISMATCH_ERROR = "size mismatch in element content";

const char* const LOG_SYSTEM_REPORT_ELEMENT = "logSystemReport";
const char* const TIME_PROCESSING_ELEMENT = "timeProcessing";
const char* const DATA_ELEMENT = "data";
const char* const DATE_ATTRIBUTE = "date";
const char* const VALUE_ATTRIBUTE = "value";

// Characters of a printed series entry besides its texts: <data date="" value=""/>
// and <data value=""/>.
constexpr std::size_t DATED_ENTRY_MARKUP_SIZE = 24;
constexpr std::size_t UNDATED_ENTRY_MARKUP_SIZE = 16;

// The figure written as the processing time.
constexpr std::int32_t TIME_PROCESSING_VALUE = 0;

// The series of a per-scenario report in written order, by their place in its layout: the
// produced volumes before the marketed ones, governmentTake before financialExposition.
constexpr std::size_t SCENARIO_REPORT_WRITTEN_ORDER[TScenarioCashflowReport::SERIES_COUNT] = {
    0, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};

std::string_view nameOf(const TRapidXmlNode* pNode) { return std::string_view(pNode->name(), pNode->name_size()); }

}  // namespace

TXmlExportDecisionAnalysis::TXmlExportDecisionAnalysis(TDecisionDocument* pOwnerDocument)
    : m_pOwnerDocument(pOwnerDocument) {
    if (m_pOwnerDocument == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_OWNER_DOCUMENT);
    }
    TRapidXmlNode* pDeclaration = m_rapidXmlDocument.allocate_node(rapidxml::node_declaration);
    pDeclaration->append_attribute(m_rapidXmlDocument.allocate_attribute("version", "1.0"));
    pDeclaration->append_attribute(m_rapidXmlDocument.allocate_attribute("encoding", "utf-8"));
    m_rapidXmlDocument.append_node(pDeclaration);
}

TXmlExportDecisionAnalysis::~TXmlExportDecisionAnalysis() = default;

void TXmlExportDecisionAnalysis::exportDocument(std::string& outputTextString) {
    exportRoot();
    writeTimeProcessing();
    // Grown once to about its final size rather than doubling while printing.
    outputTextString.reserve(outputTextString.size() + m_printedSizeEstimate);
    rapidxml::print(std::back_inserter(outputTextString), m_rapidXmlDocument, rapidxml::print_no_indenting);
}

void TXmlExportDecisionAnalysis::writeTimeProcessing() {
    TRapidXmlNode* pLogSystemReport = findLogSystemReport(&m_rapidXmlDocument);
    if (pLogSystemReport == nullptr) {
        return;
    }
    m_pOwnerDocument->stampEndTime();
    TIntProperty timeProcessing(TIME_PROCESSING_ELEMENT, TIME_PROCESSING_VALUE);
    writeIntProperty(pLogSystemReport, timeProcessing);
}

TRapidXmlNode* TXmlExportDecisionAnalysis::findLogSystemReport(TRapidXmlNode* pRapidXMLNode) const {
    if (pRapidXMLNode == nullptr) {
        return nullptr;
    }
    // Pre-order walk of the descendants through the parent links, without recursion.
    TRapidXmlNode* pNode = pRapidXMLNode->first_node();
    while (pNode != nullptr) {
        if (pNode->type() == rapidxml::node_element && nameOf(pNode) == LOG_SYSTEM_REPORT_ELEMENT) {
            return pNode;
        }
        if (pNode->first_node() != nullptr) {
            pNode = pNode->first_node();
            continue;
        }
        while (pNode != pRapidXMLNode && pNode->next_sibling() == nullptr) {
            pNode = pNode->parent();
        }
        pNode = pNode == pRapidXMLNode ? nullptr : pNode->next_sibling();
    }
    return nullptr;
}

char* TXmlExportDecisionAnalysis::copyText(std::string_view text) {
    if (text.empty()) {
        return nullptr;  // rapidxml reads a null text of size 0 as the empty text
    }
    return m_rapidXmlDocument.allocate_string(text.data(), text.size());
}

TRapidXmlNode* TXmlExportDecisionAnalysis::createElement(std::string_view name) {
    m_printedSizeEstimate += 2 * name.size() + 5;  // <name></name>
    return m_rapidXmlDocument.allocate_node(rapidxml::node_element, copyText(name), nullptr, name.size(), 0);
}

void TXmlExportDecisionAnalysis::addAttribute(TRapidXmlNode* pRapidXMLNode, std::string_view name,
                                              std::string_view value) {
    m_printedSizeEstimate += name.size() + value.size() + 4;  //  name="value"
    pRapidXMLNode->append_attribute(
        m_rapidXmlDocument.allocate_attribute(copyText(name), copyText(value), name.size(), value.size()));
}

TRapidXmlNode* TXmlExportDecisionAnalysis::appendElement(TRapidXmlNode* pRapidXMLNode, std::string_view name) {
    if (pRapidXMLNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, APPEND_ELEMENT_NULL_NODE);
    }
    TRapidXmlNode* pElement = createElement(name);
    pRapidXMLNode->append_node(pElement);
    return pElement;
}

void TXmlExportDecisionAnalysis::requireInDocument(const TRapidXmlNode* pRapidXMLNode, const TErrorSite& nullNodeSite,
                                                   const TErrorSite& outsideSite) const {
    if (pRapidXMLNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, nullNodeSite);
    }
    const TRapidXmlNode* pTop = pRapidXMLNode;
    while (pTop->parent() != nullptr) {
        pTop = pTop->parent();
    }
    if (pTop != &m_rapidXmlDocument) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, outsideSite);
    }
}

void TXmlExportDecisionAnalysis::appendAttribute(TRapidXmlNode* pRapidXMLNode, std::string_view name,
                                                 std::string_view value) {
    requireInDocument(pRapidXMLNode, APPEND_ATTRIBUTE_NULL_NODE, APPEND_ATTRIBUTE_OUTSIDE);
    addAttribute(pRapidXMLNode, name, value);
}

void TXmlExportDecisionAnalysis::writeStringProperty(TRapidXmlNode* pRapidXMLNode, const TStringProperty& property) {
    requireInDocument(pRapidXMLNode, STRING_PROPERTY_NULL_NODE, STRING_PROPERTY_OUTSIDE);
    addAttribute(pRapidXMLNode, property.getName(), property.getValue());
}

void TXmlExportDecisionAnalysis::writeDoubleProperty(TRapidXmlNode* pRapidXMLNode, const TDoubleProperty& property) {
    requireInDocument(pRapidXMLNode, DOUBLE_PROPERTY_NULL_NODE, DOUBLE_PROPERTY_OUTSIDE);
    char number[DOUBLE_TEXT_CAPACITY];
    const std::size_t length = formatDouble(property.getValue(), number);
    TRapidXmlNode* pElement = createElement(property.getName());
    addAttribute(pElement, VALUE_ATTRIBUTE, std::string_view(number, length));
    pRapidXMLNode->append_node(pElement);
}

void TXmlExportDecisionAnalysis::writeIntProperty(TRapidXmlNode* pRapidXMLNode, const TIntProperty& property) {
    requireInDocument(pRapidXMLNode, INT_PROPERTY_NULL_NODE, INT_PROPERTY_OUTSIDE);
    TRapidXmlNode* pElement = createElement(property.getName());
    addAttribute(pElement, VALUE_ATTRIBUTE, formatInt(property.getValue()));
    pRapidXMLNode->append_node(pElement);
}

void TXmlExportDecisionAnalysis::writeSeriesProperty(TRapidXmlNode* pRapidXMLNode,
                                                     const TMathVectorProperty& mathVectorProperty) {
    requireInDocument(pRapidXMLNode, SERIES_PROPERTY_NULL_NODE, SERIES_PROPERTY_OUTSIDE);
    TRapidXmlNode* pElement = createElement(mathVectorProperty.getName());
    const std::vector<std::string>& timeline = m_pOwnerDocument->getCashflowTimeline();
    if (timeline.size() != mathVectorProperty.size()) {
        throw TException(SIZE_MISMATCH_ERROR, SOURCE_FILE, SERIES_SIZE_MISMATCH);
    }
    const TMathVector& value = mathVectorProperty.getValue();
    char number[DOUBLE_TEXT_CAPACITY];
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == 0.0) {
            continue;
        }
        // The fixed names are literals with static storage: only the texts that vary are copied.
        TRapidXmlNode* pData = m_rapidXmlDocument.allocate_node(rapidxml::node_element, DATA_ELEMENT);
        const std::string& label = timeline[i];
        pData->append_attribute(
            m_rapidXmlDocument.allocate_attribute(DATE_ATTRIBUTE, copyText(label), 0, label.size()));
        const std::size_t length = formatDouble(value[i], number);
        m_printedSizeEstimate += DATED_ENTRY_MARKUP_SIZE + label.size() + length;
        pData->append_attribute(m_rapidXmlDocument.allocate_attribute(
            VALUE_ATTRIBUTE, copyText(std::string_view(number, length)), 0, length));
        pElement->append_node(pData);
    }
    pRapidXMLNode->append_node(pElement);
}

void TXmlExportDecisionAnalysis::writeUndatedSeriesProperty(TRapidXmlNode* pRapidXMLNode,
                                                            const TMathVectorProperty& mathVectorProperty) {
    requireInDocument(pRapidXMLNode, UNDATED_SERIES_NULL_NODE, UNDATED_SERIES_OUTSIDE);
    TRapidXmlNode* pElement = createElement(mathVectorProperty.getName());
    char number[DOUBLE_TEXT_CAPACITY];
    for (const double entry : mathVectorProperty.getValue()) {
        TRapidXmlNode* pData = m_rapidXmlDocument.allocate_node(rapidxml::node_element, DATA_ELEMENT);
        const std::size_t length = formatDouble(entry, number);
        m_printedSizeEstimate += UNDATED_ENTRY_MARKUP_SIZE + length;
        pData->append_attribute(m_rapidXmlDocument.allocate_attribute(
            VALUE_ATTRIBUTE, copyText(std::string_view(number, length)), 0, length));
        pElement->append_node(pData);
    }
    pRapidXMLNode->append_node(pElement);
}

void TXmlExportDecisionAnalysis::exportCashflowReport(TRapidXmlNode* pRapidXMLNode,
                                                      const TScenarioCashflowReport& report) {
    TRapidXmlNode* pElement = appendElement(pRapidXMLNode, report.getName());
    for (const std::size_t index : SCENARIO_REPORT_WRITTEN_ORDER) {
        writeUndatedSeriesProperty(pElement, report.getSeries(index));
    }
}

}  // namespace Kestrava
