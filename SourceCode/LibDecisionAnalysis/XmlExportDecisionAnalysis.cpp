/*
 * Turns properties and cash-flow series into a rapidxml tree and then into text at the end of the
 * caller's string. exportDocument runs exportRoot, which fills the tree through the writers, then
 * adds the processing time and prints. Series entries are formatted straight into text blocks, and
 * the tree holds only data nodes pointing into them. Printing counts down the unprinted texts of a
 * block and frees it at zero, so a tree that holds series can be printed once only. Reports
 * formatted ahead join as full blocks of their own.
 */
#include "XmlExportDecisionAnalysis.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>

#include "../LibFoundation/XmlCore/ErrorCategory.h"
#include "../LibFoundation/XmlCore/Exception.h"
#include "../LibFoundation/XmlCore/FreedMemory.h"
#include "../LibFoundation/XmlCore/NumberText.h"
#include "DecisionSupport/ScenarioCashflowReport.h"

namespace Kestrava {

namespace {

const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\XmlExportDecisionAnalysis";

// A site pairs a number with the text of the failed condition. The writers that check their node
// pass two of them, one for a null node and one for a node outside the output tree, so that the
// two failures stay distinguishable.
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
const char* const VALUE_ATTRIBUTE = "value";

// The name of the data nodes that hold the printed entries of a series; only its address
// is compared.
const char RAW_TEXT_MARKER[] = "";

// Raw texts are kept in blocks of at least this size (allocated, not touched, so that only
// what is written takes memory).
constexpr std::size_t TEXT_BLOCK_BYTES = std::size_t{64} << 20;

// The bytes of printed blocks released between two hand-backs of the freed memory to the system
// while the answer is printed.
constexpr std::size_t RELEASED_BYTES_HANDED_BACK = std::size_t{8} << 20;

// The figure written as the processing time.
constexpr std::int32_t TIME_PROCESSING_VALUE = 0;

// The series of a per-scenario report in written order, by their place in its layout: the
// produced volumes before the marketed ones, governmentTake before financialExposition.
constexpr std::size_t SCENARIO_REPORT_WRITTEN_ORDER[TScenarioCashflowReport::SERIES_COUNT] = {
    0, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 25, 24};

// The size has to travel with the pointer: names copied by copyText carry no terminating NUL.
std::string_view nameOf(const TRapidXmlNode* pNode) { return std::string_view(pNode->name(), pNode->name_size()); }

}  // namespace

TXmlExportDecisionAnalysis::TXmlExportDecisionAnalysis(TDecisionDocument* pOwnerDocument)
    : m_pOwnerDocument(pOwnerDocument) {
    if (m_pOwnerDocument == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_OWNER_DOCUMENT);
    }
    // Appended here, before a derived exporter can add its root, so that the declaration is
    // printed first. The literals need no copy into the pool, since they live as long as the
    // program.
    TRapidXmlNode* pDeclaration = m_rapidXmlDocument.allocate_node(rapidxml::node_declaration);
    pDeclaration->append_attribute(m_rapidXmlDocument.allocate_attribute("version", "1.0"));
    pDeclaration->append_attribute(m_rapidXmlDocument.allocate_attribute("encoding", "utf-8"));
    m_rapidXmlDocument.append_node(pDeclaration);
}

TXmlExportDecisionAnalysis::~TXmlExportDecisionAnalysis() = default;

void TXmlExportDecisionAnalysis::exportDocument(std::string& outputTextString) {
    exportRoot();
    // Runs after exportRoot because it looks for its parent element in the finished tree. The size
    // estimate is complete only after this step too, which is why the reservation follows it.
    writeTimeProcessing();
    // Grown once to about its final size rather than doubling while printing.
    outputTextString.reserve(outputTextString.size() + m_printedSizeEstimate);
    printNode(outputTextString, &m_rapidXmlDocument);
}

// Copies the text behind the last one in the writing block. A block with 100 bytes left does not
// take a text of 150: a new block is opened and the 100 bytes stay unused. The text must not be
// empty, see createRawTextNode.
TRapidXmlNode* TXmlExportDecisionAnalysis::createRawText(std::string_view text) {
    if (m_writingBlock == NO_BLOCK ||
        m_textBlocks[m_writingBlock].capacity - m_textBlocks[m_writingBlock].used < text.size()) {
        // The lines that the writers' callers released since the last block (the deterministic
        // export releases each report line once written) go back to the system first, so
        // that the answer's text takes their place rather than adding to them.
        returnFreedMemoryToSystem();
        TTextBlock block;
        // A text larger than the usual block gets a block of exactly its own size.
        block.capacity = std::max(TEXT_BLOCK_BYTES, text.size());
        block.bytes.reset(new char[block.capacity]);
        // The block is remembered by index because push_back may move the block records. The bytes
        // themselves stay where they are when a record moves, so nodes made earlier still point at
        // their text.
        m_writingBlock = m_textBlocks.size();
        m_textBlocks.push_back(std::move(block));
    }
    TTextBlock& block = m_textBlocks[m_writingBlock];
    char* pText = block.bytes.get() + block.used;
    std::memcpy(pText, text.data(), text.size());
    block.used += text.size();
    // Matched by the countdown in printRawText: every node made for a block must be counted once,
    // or the block is freed too early or kept too long.
    ++block.unprinted;
    return createRawTextNode(pText, text.size());
}

// The size must be above 0: rapidxml takes a size of 0 as a request to measure the text up to a
// NUL, and the text in a block has none. The node only points at the text, so the block must
// outlive it until printing.
TRapidXmlNode* TXmlExportDecisionAnalysis::createRawTextNode(const char* pText, std::size_t size) {
    m_printedSizeEstimate += size;
    return m_rapidXmlDocument.allocate_node(rapidxml::node_data, RAW_TEXT_MARKER, const_cast<char*>(pText), 0, size);
}

bool TXmlExportDecisionAnalysis::isRawText(const TRapidXmlNode* pNode) const {
    return pNode->type() == rapidxml::node_data && pNode->name() == RAW_TEXT_MARKER;
}

void TXmlExportDecisionAnalysis::printRawText(std::string& out, const TRapidXmlNode* pNode) {
    const char* pText = pNode->value();
    // Copied before the countdown below, which may free the bytes.
    out.append(pText, pNode->value_size());
    // The block holding the text, looked for from the one of the text printed last on.
    const std::size_t count = m_textBlocks.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Wraps around the end: with 3 blocks and the last text found in block 1, the order is 1,
        // 2, 0. Blocks already freed have null bytes and are passed over.
        const std::size_t b = (m_printingBlock + k) % count;
        TTextBlock& block = m_textBlocks[b];
        if (block.bytes != nullptr && pText >= block.bytes.get() && pText < block.bytes.get() + block.capacity) {
            if (--block.unprinted == 0) {
                block.bytes.reset();
                // Blocks smaller than the large ones go back to the heap, not to the system:
                // handed back every so often, they make room for the printed answer.
                m_releasedBlockBytes += block.capacity;
                // The count restarts after each hand-back: three freed blocks of 3 MiB reach 9 MiB
                // and trigger one, while a single block of 64 MiB triggers it alone.
                if (m_releasedBlockBytes >= RELEASED_BYTES_HANDED_BACK) {
                    returnFreedMemoryToSystem();
                    m_releasedBlockBytes = 0;
                }
            }
            m_printingBlock = b;
            break;
        }
    }
}

// The printing of rapidxml::print with print_no_indenting, node kind by node kind, with raw
// texts copied as they are: every other byte is the one rapidxml writes.
void TXmlExportDecisionAnalysis::printNode(std::string& out, const TRapidXmlNode* pNode) {
    // Appends to out, so the direct appends below and rapidxml's own helpers write to the same end
    // in turn. The function recurses once per level of the tree.
    auto inserter = std::back_inserter(out);
    switch (pNode->type()) {
        case rapidxml::node_document:
            for (const TRapidXmlNode* pChild = pNode->first_node(); pChild != nullptr;
                 pChild = pChild->next_sibling()) {
                printNode(out, pChild);
            }
            break;
        case rapidxml::node_element: {
            out += '<';
            out.append(pNode->name(), pNode->name_size());
            rapidxml::internal::print_attributes(inserter, pNode, rapidxml::print_no_indenting);
            const TRapidXmlNode* pChild = pNode->first_node();
            // Only an element with neither value nor child gets the short form; this is how a
            // series without written entries prints.
            if (pNode->value_size() == 0 && pChild == nullptr) {
                out += "/>";
                break;
            }
            out += '>';
            if (pChild == nullptr) {
                // The '\0' argument names the character exempt from escaping, here none that
                // matters, so that markup characters in the value are all expanded.
                rapidxml::internal::copy_and_expand_chars(pNode->value(), pNode->value() + pNode->value_size(), '\0',
                                                          inserter);
            } else if (pChild->next_sibling() == nullptr && pChild->type() == rapidxml::node_data &&
                       !isRawText(pChild)) {
                rapidxml::internal::copy_and_expand_chars(pChild->value(), pChild->value() + pChild->value_size(), '\0',
                                                          inserter);
            } else {
                // A raw text comes here even as the only child: printNode copies it unescaped and
                // counts its block down, whereas the branch above would turn its markup into
                // entities.
                for (; pChild != nullptr; pChild = pChild->next_sibling()) {
                    printNode(out, pChild);
                }
            }
            out += "</";
            out.append(pNode->name(), pNode->name_size());
            out += '>';
            break;
        }
        case rapidxml::node_data:
            if (isRawText(pNode)) {
                printRawText(out, pNode);
            } else {
                rapidxml::internal::copy_and_expand_chars(pNode->value(), pNode->value() + pNode->value_size(), '\0',
                                                          inserter);
            }
            break;
        default:
            // Declaration, comment, doctype, processing instruction, CDATA: as rapidxml prints them.
            rapidxml::print(inserter, *pNode, rapidxml::print_no_indenting);
            break;
    }
}

// Without a logSystemReport element this does nothing at all: the end time is not stamped either.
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
        // Climbs from a leaf to the nearest ancestor that has a next sibling. The test against the
        // start node comes first because that node may be the document, which has no parent, and
        // rapidxml does not allow asking such a node for siblings.
        while (pNode != pRapidXMLNode && pNode->next_sibling() == nullptr) {
            pNode = pNode->parent();
        }
        // Back at the start node the walk ends, so siblings of the start node are never visited.
        // With children a (holding b) and c, the order is a, b, c, then null.
        pNode = pNode == pRapidXMLNode ? nullptr : pNode->next_sibling();
    }
    return nullptr;
}

// Copying into the document's pool lets the writers pass short-lived text, such as a number in a
// local buffer, to nodes that are printed much later.
char* TXmlExportDecisionAnalysis::copyText(std::string_view text) {
    if (text.empty()) {
        return nullptr;  // rapidxml reads a null text of size 0 as the empty text
    }
    return m_rapidXmlDocument.allocate_string(text.data(), text.size());
}

TRapidXmlNode* TXmlExportDecisionAnalysis::createElement(std::string_view name) {
    // For the name "data" this counts 13 characters. An element without content prints shorter, so
    // the estimate is on the high side there.
    m_printedSizeEstimate += 2 * name.size() + 5;  // <name></name>
    return m_rapidXmlDocument.allocate_node(rapidxml::node_element, copyText(name), nullptr, name.size(), 0);
}

void TXmlExportDecisionAnalysis::addAttribute(TRapidXmlNode* pRapidXMLNode, std::string_view name,
                                              std::string_view value) {
    // The 4 stands for the space, the equals sign and the two quotes: name "date" with value "x"
    // counts 9.
    m_printedSizeEstimate += name.size() + value.size() + 4;  //  name="value"
    pRapidXMLNode->append_attribute(
        m_rapidXmlDocument.allocate_attribute(copyText(name), copyText(value), name.size(), value.size()));
}

// Checks for null only, not for membership, so it also works below a node that is not attached to
// the output tree yet.
TRapidXmlNode* TXmlExportDecisionAnalysis::appendElement(TRapidXmlNode* pRapidXMLNode, std::string_view name) {
    if (pRapidXMLNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, APPEND_ELEMENT_NULL_NODE);
    }
    TRapidXmlNode* pElement = createElement(name);
    pRapidXMLNode->append_node(pElement);
    return pElement;
}

// Climbs the parent links to the topmost node, which must be this exporter's own document; a node
// of another document, or one not attached yet, fails. The cost is the depth of the node.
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
    // The element is filled while still detached and attached last. That is why addAttribute is
    // called directly: appendAttribute would reject an element outside the tree.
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
    // Entries and labels are paired by index below, so the lengths must agree. The element is not
    // attached yet at this point, and a mismatch leaves the tree without it.
    if (timeline.size() != mathVectorProperty.size()) {
        throw TException(SIZE_MISMATCH_ERROR, SOURCE_FILE, SERIES_SIZE_MISMATCH);
    }
    const TMathVector& value = mathVectorProperty.getValue();
    char number[DOUBLE_TEXT_CAPACITY];
    // <data date="label" value="number"/> per non-zero entry, as the printer writes such a node
    // (a label or a number holds no character that needs escaping).
    m_entriesText.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A negative zero also equals 0.0 and is skipped, while a not-a-number entry does not and
        // is written. Values 0, 5, 0 give one data element with the second label.
        if (value[i] == 0.0) {
            continue;
        }
        const std::size_t length = formatDouble(value[i], number);
        m_entriesText += "<data date=\"";
        m_entriesText += timeline[i];
        m_entriesText += "\" value=\"";
        m_entriesText.append(number, length);
        m_entriesText += "\"/>";
    }
    // A series of zeros only, or without entries, keeps an element with no child; an empty raw
    // text must not be created.
    if (!m_entriesText.empty()) {
        pElement->append_node(createRawText(m_entriesText));
    }
    pRapidXMLNode->append_node(pElement);
}

// Zeros are kept because without a date the position alone tells the period: values 0, 2 give two
// data elements. Static, so that formatCashflowReport can use it without an exporter.
void TXmlExportDecisionAnalysis::appendUndatedEntries(std::string& text, const TMathVector& values) {
    char number[DOUBLE_TEXT_CAPACITY];
    for (const double entry : values) {
        const std::size_t length = formatDouble(entry, number);
        text += "<data value=\"";
        text.append(number, length);
        text += "\"/>";
    }
}

void TXmlExportDecisionAnalysis::appendUndatedSeries(TRapidXmlNode* pRapidXMLNode, std::string_view name,
                                                     TRapidXmlNode* pRawText) {
    TRapidXmlNode* pElement = createElement(name);
    if (pRawText != nullptr) {
        pElement->append_node(pRawText);
    }
    pRapidXMLNode->append_node(pElement);
}

void TXmlExportDecisionAnalysis::writeUndatedSeriesProperty(TRapidXmlNode* pRapidXMLNode,
                                                            const TMathVectorProperty& mathVectorProperty) {
    requireInDocument(pRapidXMLNode, UNDATED_SERIES_NULL_NODE, UNDATED_SERIES_OUTSIDE);
    // Clearing leaves the string's storage for the next series; createRawText copies the text out
    // before it is used again.
    m_entriesText.clear();
    appendUndatedEntries(m_entriesText, mathVectorProperty.getValue());
    appendUndatedSeries(pRapidXMLNode, mathVectorProperty.getName(),
                        m_entriesText.empty() ? nullptr : createRawText(m_entriesText));
}

void TXmlExportDecisionAnalysis::exportCashflowReport(TRapidXmlNode* pRapidXMLNode,
                                                      const TScenarioCashflowReport& report) {
    TRapidXmlNode* pElement = appendElement(pRapidXMLNode, report.getName());
    // Looked up by the address of the report, so it must be the very object that was given to
    // adoptFormattedReport.
    const auto formatted = m_formattedReports.find(&report);
    if (formatted == m_formattedReports.end()) {
        for (const std::size_t index : SCENARIO_REPORT_WRITTEN_ORDER) {
            writeUndatedSeriesProperty(pElement, report.getSeries(index));
        }
        return;
    }
    // The text formatted ahead, a block of the exporter from now on.
    TTextBlock block;
    // Moving the pointer does not move the bytes, so the nodes made below stay valid when the
    // block goes into the list.
    block.bytes = std::move(formatted->second.bytes);
    const char* pText = block.bytes.get();
    for (std::size_t k = 0; k < SCENARIO_REPORT_SERIES; ++k) {
        const std::size_t length = formatted->second.lengths[k];
        // The capacity grows from 0 to the total length. Lengths 10, 0, 20 give texts at offsets 0
        // and 10, a capacity of 30 and 2 unprinted texts; the empty series gets an element but no
        // node.
        block.capacity += length;
        block.unprinted += length > 0 ? 1 : 0;
        appendUndatedSeries(pElement, report.getSeries(SCENARIO_REPORT_WRITTEN_ORDER[k]).getName(),
                            length > 0 ? createRawTextNode(pText, length) : nullptr);
        pText += length;
    }
    // Marked full, as the texts fill it exactly and nothing may be added behind them.
    block.used = block.capacity;
    // The text serves one export: exporting the same report again formats its series anew.
    m_formattedReports.erase(formatted);
    // With no text at all, no node points into the block and no countdown would ever free it, so
    // it is dropped here.
    if (block.unprinted > 0) {
        m_textBlocks.push_back(std::move(block));
    }
}

// Puts the texts of all series one behind the other in written order and records only their
// lengths; exportCashflowReport must walk them in that same order to find where each begins.
TXmlExportDecisionAnalysis::TFormattedReport TXmlExportDecisionAnalysis::formatCashflowReport(
    const TScenarioCashflowReport& report) {
    static_assert(SCENARIO_REPORT_SERIES == TScenarioCashflowReport::SERIES_COUNT, "one text per series");
    TFormattedReport formatted;
    std::string text;
    for (std::size_t k = 0; k < SCENARIO_REPORT_SERIES; ++k) {
        const std::size_t before = text.size();
        appendUndatedEntries(text, report.getSeries(SCENARIO_REPORT_WRITTEN_ORDER[k]).getValue());
        formatted.lengths[k] = text.size() - before;
    }
    // Sized to the text itself, without the spare capacity of the growing string, because the
    // array may be kept until the report is printed.
    formatted.bytes.reset(new char[std::max<std::size_t>(1, text.size())]);
    std::memcpy(formatted.bytes.get(), text.data(), text.size());
    return formatted;
}

void TXmlExportDecisionAnalysis::adoptFormattedReport(const TScenarioCashflowReport& report,
                                                      TFormattedReport formatted) {
    // A second text for the same report replaces the first. The key is an address, so the report
    // must stay in place until it is exported.
    m_formattedReports[&report] = std::move(formatted);
}

}  // namespace Kestrava
