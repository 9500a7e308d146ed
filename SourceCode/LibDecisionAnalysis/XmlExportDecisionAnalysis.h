#pragma once

#include <rapidxml/rapidxml.hpp>
#include <string>
#include <string_view>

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
class TScenarioCashflowReport;

class TXmlExportDecisionAnalysis {
public:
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

    // About the number of characters the nodes made by the writers print as (markup
    // escapes aside), to size the output text once.
    std::size_t m_printedSizeEstimate = 64;
};

}  // namespace Kestrava
