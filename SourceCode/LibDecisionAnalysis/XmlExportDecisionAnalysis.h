#pragma once

#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../LibFoundation/XmlCore/Exception.h"
#include "../LibFoundation/XmlCore/Property.h"
#include "DecisionDocument.h"

namespace Kestrava {

using TRapidXmlDocument = rapidxml::xml_document<char>;
using TRapidXmlNode = rapidxml::xml_node<char>;
using TRapidXmlAttribute = rapidxml::xml_attribute<char>;

// Base of the exporters, one per analysis kind. It owns the output document,
// offers one writer per property kind and prints the finished document as one
// line. A derived exporter appends the root element and everything below it
// (exportRoot), choosing what is written where.
//
// Output conventions shared by every exporter:
//   declaration            first node: version "1.0", encoding "utf-8"
//   string property        attribute named like it holding its value (also when empty)
//   double, integer        child element named like it with one attribute "value"
//   dated series           child element named like it holding one "data" element
//                          per non-zero entry, with "date" (the period's timeline
//                          label) and "value", in period order
//   undated series         child element holding one "data" element per entry,
//                          zeros included, with the single attribute "value"
//   processing time        element "timeProcessing" under "logSystemReport"
// Real numbers are written as C's "%.17g" in the C locale, with "nan", "-nan",
// "inf" and "-inf" (NumberText.h). Properties are written from their values,
// never from their inputs. Every text written is copied into the output document.
//
// The entries of a series are the bulk of an answer: they are not kept as nodes but
// printed once, as they are written, into text blocks of the exporter, and the series
// element holds one data node that refers to that text (its name is the raw-text
// marker). The document is printed with the same bytes as rapidxml's printer gives
// for the same nodes, each block released as soon as all its text has been printed. Before
// a new block is taken, the memory freed meanwhile is handed back to the system (the
// deterministic export releases each report line once written): the answer's text then
// takes the place of the lines it holds.
class TScenarioCashflowReport;

class TXmlExportDecisionAnalysis {
public:
    // The series of a per-scenario report (TScenarioCashflowReport::SERIES_COUNT).
    static constexpr std::size_t SCENARIO_REPORT_SERIES = 26;

    explicit TXmlExportDecisionAnalysis(TDecisionDocument* pOwnerDocument);
    virtual ~TXmlExportDecisionAnalysis();

    TXmlExportDecisionAnalysis(const TXmlExportDecisionAnalysis&) = delete;
    TXmlExportDecisionAnalysis& operator=(const TXmlExportDecisionAnalysis&) = delete;

    // exportRoot, writeTimeProcessing, then the output document printed at the end
    // of outputTextString on one line (no line ends, no indentation, childless
    // elements as empty-element tags, markup characters of attribute values
    // escaped). Nothing is appended unless every step before printing succeeded.
    virtual void exportDocument(std::string& outputTextString);
    // Appends the root element and everything below it to the output document.
    virtual void exportRoot() = 0;
    // Under the first "logSystemReport" element of the output, when there is one:
    // stamps the owner document's end time and writes the integer "timeProcessing",
    // whose value is 0.
    virtual void writeTimeProcessing();

    // The first element named "logSystemReport" among the node's descendants,
    // depth first, pre-order; null when there is none.
    TRapidXmlNode* findLogSystemReport(TRapidXmlNode* pRapidXMLNode) const;

    // The writers. Each takes the output node under which to write; every writer
    // but appendElement requires the node to belong to the output document.
    //
    // A new element named name as the node's last child; returns it.
    TRapidXmlNode* appendElement(TRapidXmlNode* pRapidXMLNode, std::string_view name);
    // An attribute as the node's last attribute.
    void appendAttribute(TRapidXmlNode* pRapidXMLNode, std::string_view name, std::string_view value);
    void writeStringProperty(TRapidXmlNode* pRapidXMLNode, const TStringProperty& property);
    void writeDoubleProperty(TRapidXmlNode* pRapidXMLNode, const TDoubleProperty& property);
    void writeIntProperty(TRapidXmlNode* pRapidXMLNode, const TIntProperty& property);
    // The value must have one entry per label of the owner document's timeline.
    void writeSeriesProperty(TRapidXmlNode* pRapidXMLNode, const TMathVectorProperty& property);
    void writeUndatedSeriesProperty(TRapidXmlNode* pRapidXMLNode, const TMathVectorProperty& property);
    // A per-scenario report: an element named like the report node holding its 26 series as
    // undated series, taken by their place in the layout and written in this order: the key
    // series; the produced volumes (layout 5 .. 8); the marketed volumes (1 .. 4);
    // directRevenue .. totalExpense (9 .. 22); the net line (23); governmentTake (25);
    // financialExposition (24).
    void exportCashflowReport(TRapidXmlNode* pRapidXMLNode, const TScenarioCashflowReport& report);

    // The entries texts of a per-scenario report's 26 series, in written order, as
    // exportCashflowReport writes them: formatted apart from the export (on another thread,
    // say, since it reads the report and nothing of an exporter), then handed to the exporter.
    struct TFormattedReport {
        std::unique_ptr<char[]> bytes;
        std::size_t lengths[SCENARIO_REPORT_SERIES] = {};
    };
    static TFormattedReport formatCashflowReport(const TScenarioCashflowReport& report);
    // From now on exportCashflowReport of this report writes the text given, without formatting
    // the report's series again: the same bytes.
    void adoptFormattedReport(const TScenarioCashflowReport& report, TFormattedReport formatted);

    TDecisionDocument* getOwnerDocument() const { return m_pOwnerDocument; }
    // The output document: derived exporters append the root element to it.
    TRapidXmlDocument& getRapidXmlDocument() { return m_rapidXmlDocument; }

protected:
    TDecisionDocument* m_pOwnerDocument;
    // The output tree and every text in it. Its memory pool embeds 64 KiB:
    // exporters are created on the heap.
    TRapidXmlDocument m_rapidXmlDocument;

private:
    // A copy of text owned by the output document (not NUL-terminated; sizes travel with it).
    char* copyText(std::string_view text);
    TRapidXmlNode* createElement(std::string_view name);
    void addAttribute(TRapidXmlNode* pRapidXMLNode, std::string_view name, std::string_view value);
    // The node must not be null and must belong to the output document.
    void requireInDocument(const TRapidXmlNode* pRapidXMLNode, const TErrorSite& nullNodeSite,
                           const TErrorSite& outsideSite) const;

    // "<data value="number"/>" for each entry, at the end of text.
    static void appendUndatedEntries(std::string& text, const TMathVector& values);
    // The element of an undated series under the node, holding the raw text (none: empty).
    void appendUndatedSeries(TRapidXmlNode* pRapidXMLNode, std::string_view name, TRapidXmlNode* pRawText);
    // The entries text of a series as a data node marked as raw text: it is printed as it is.
    TRapidXmlNode* createRawText(std::string_view text);
    // The same for text that already lies in a block of the exporter.
    TRapidXmlNode* createRawTextNode(const char* pText, std::size_t size);
    bool isRawText(const TRapidXmlNode* pNode) const;
    // The document printed at the end of the text, as rapidxml prints it without
    // indentation, raw texts verbatim.
    void printNode(std::string& out, const TRapidXmlNode* pNode);
    void printRawText(std::string& out, const TRapidXmlNode* pNode);

    // A block of raw texts; its bytes are released once every text in it has been printed.
    struct TTextBlock {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t unprinted = 0;  // texts not printed yet
    };
    std::vector<TTextBlock> m_textBlocks;
    // The block the writers' texts go into (the texts formatted ahead have blocks of their own,
    // full from the start).
    static constexpr std::size_t NO_BLOCK = static_cast<std::size_t>(-1);
    std::size_t m_writingBlock = NO_BLOCK;
    // Raw texts are printed in the order they were made: the block of the next one is this or a
    // later one.
    std::size_t m_printingBlock = 0;
    // Bytes of the blocks released since the freed memory was last handed back to the system.
    std::size_t m_releasedBlockBytes = 0;
    // The texts handed in by adoptFormattedReport, by report.
    std::unordered_map<const TScenarioCashflowReport*, TFormattedReport> m_formattedReports;
    // The entries of the series being written, before they go into a block.
    std::string m_entriesText;

    // About the number of characters the nodes made by the writers print as (markup
    // escapes aside), to size the output text once.
    std::size_t m_printedSizeEstimate = 64;
};

}  // namespace Kestrava
