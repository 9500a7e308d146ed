#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "../LibFoundation/XmlCore/DefaultTag.h"
#include "../LibFoundation/XmlCore/EnumProperty.h"
#include "../LibFoundation/XmlCore/ErrorCategory.h"
#include "../LibFoundation/XmlCore/Exception.h"
#include "../LibFoundation/XmlCore/Property.h"
#include "../LibFoundation/XmlCore/XmlNode.h"
#include "DecisionDocument.h"

namespace Kestrava {

using TRapidXmlDocument = rapidxml::xml_document<char>;
using TRapidXmlNode = rapidxml::xml_node<char>;
using TRapidXmlAttribute = rapidxml::xml_attribute<char>;

// Error sites of the importer that its member templates raise (kept apart from
// the source's own table, see the node source's note).
namespace XmlImportDecisionAnalysisSource {
extern const char* const SOURCE_FILE;
extern const TErrorSite CREATE_CHILD_NULL_PARENT;
extern const TErrorSite CREATE_CHILD_NULL_CHILD;
}  // namespace XmlImportDecisionAnalysisSource

// Deepest nesting of elements an input may have; deeper texts are refused as
// malformed before parsing (the parser descends one call level per element).
constexpr std::size_t MAX_ELEMENT_NESTING = 1000;

// ASCII upper-casing of one character (bytes outside 'a'..'z' unchanged), the
// transform the importers pass to readTextElement for codes. Unlike the C
// library's toupper it does not depend on the process locale.
int toUpperAscii(int c);

// The first child element of the parsed node named name (exactly), or null.
inline const TRapidXmlNode* findChildElement(const TRapidXmlNode* pRapidXMLNode, const char* name) {
    return pRapidXMLNode->first_node(name, std::char_traits<char>::length(name));
}

// Base of the importers, one per analysis kind. It parses the input text and
// offers one reader per property kind; a derived importer walks the element
// vocabulary of its analysis (importDocument) and calls the readers.
//
// Input conventions shared by every importer (names match exactly, letter case
// included; of several elements or attributes of one name the first is used):
//   nodeId, nodeLabel        attribute of the element itself, taken verbatim
//   other string property    child element named like it, attribute "text"
//   double, integer, boolean child element named like it, attribute "value"
//   and enumeration
//   date                     child element named like it, attribute "date"
//   series                   child element named like it holding "data" elements,
//                            each with the attributes "date" and "value"
// Attribute texts other than nodeId and nodeLabel are trimmed of white space
// (space, tab, line feed, vertical tab, form feed, carriage return). Reals are read
// as Boost LexicalCast reads them, integers as a sign and digits within 32 bits,
// dates with boost::gregorian::from_simple_string; none depends on the locale.
//
// A reader that finds its data sets the property's input and has-input flag, then
// its value to the input under the lock rule ("Cannot modify a locked property.").
// Non-fatal problems are appended to the owner document's warning list.
class TXmlImportDecisionAnalysis {
public:
    explicit TXmlImportDecisionAnalysis(TDecisionDocument* pOwnerDocument);
    virtual ~TXmlImportDecisionAnalysis();

    TXmlImportDecisionAnalysis(const TXmlImportDecisionAnalysis&) = delete;
    TXmlImportDecisionAnalysis& operator=(const TXmlImportDecisionAnalysis&) = delete;

    // Stamps the document's start time, parses a copy of the text in place
    // (a leading UTF-8 byte-order mark skipped; declaration, comments, document
    // type and processing instructions produce no nodes; entities translated),
    // then calls importDocument. A malformed text raises rapidxml::parse_error.
    virtual void parse(const std::string& inputTextString);
    // Builds the element tree under the owner document from the parsed input.
    virtual void importDocument() = 0;

    // Removes leading and trailing white space in place.
    static void trimWhiteSpace(std::string& text);

    // The attribute of the element named like the property, verbatim; absent: nothing changes.
    void readStringAttribute(const TRapidXmlNode* pRapidXMLNode, TStringProperty& property);
    // Child element named like the property, its attribute "text", trimmed, each
    // character passed through transform when one is given (as an unsigned char
    // value); element or attribute absent: nothing changes.
    void readTextElement(const TRapidXmlNode* pRapidXMLNode, TStringProperty& property,
                         int (*transform)(int) = nullptr);
    // Child element, attribute "value", trimmed, read as a real number. Element
    // absent: nothing changes; element without "value": input and value 0, marked
    // as supplied, and a warning.
    void readDoubleElement(const TRapidXmlNode* pRapidXMLNode, TDoubleProperty& property);
    // Child element, attribute "date", trimmed; absent or empty: nothing changes.
    void readDateElement(const TRapidXmlNode* pRapidXMLNode, TDateProperty& property);
    // Child element, attribute "value", trimmed, an integer, true when not 0;
    // absent: nothing changes; empty text: false, marked as supplied.
    void readBoolElement(const TRapidXmlNode* pRapidXMLNode, TBoolProperty& property);
    // Child element, attribute "value", trimmed, an integer; absent: nothing
    // changes; empty text: 0, marked as supplied.
    void readIntElement(const TRapidXmlNode* pRapidXMLNode, TIntProperty& property);
    // The value first becomes 0; then child element, attribute "value", trimmed,
    // an integer taken as an unsigned code, which must not exceed the class's
    // maximum (a negative text is a huge code). Absent or empty: stays 0, not supplied.
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TEconomicAnalysisEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TReserveAnalysisEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TPartnershipAnalysisEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TCashflowInflationEnumType& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TIncomeTaxEnumType& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TCashflowScopeEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TCashPositionEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TCalculationOptionEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TProjectEnumProperty& property);
    void readEnumElement(const TRapidXmlNode* pRapidXMLNode, TDepreciationEnumProperty& property);
    // The series element named like the property, placed on the owner document's
    // cash-flow timeline: the input becomes a vector of the timeline's length whose
    // entry k is the value of the data element dated with label k, 0 where none is.
    // Entries are matched in timeline order: each date is searched from the period
    // after the last match; an entry not found there is dropped and the search
    // starts again from the first period (one warning per series for a dropped
    // non-zero value). Element absent: nothing changes.
    void readSeriesElement(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property);
    // readSeriesElement, then the input multiplied entry by entry by the document's
    // money-unit factors and the value set to it.
    void readMonetarySeriesElement(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property);
    // readSeriesElement, then every input entry multiplied by factor and the value set to it.
    void readScaledSeriesElement(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property, double factor);

    // f(element) for every child element of the node named name, in document order.
    template <class F>
    static void forEachChildElement(const TRapidXmlNode* pRapidXMLNode, const char* name, F f);

    // Creates a new T of the owner document named tag, or T's default tag
    // (DefaultTag.h) when tag is empty, and appends it as the parent's last child.
    // Never looks for an existing child.
    template <class T>
    T* createChildNode(TXmlNode* pXmlNode, const std::string& tag);

    TDecisionDocument* getOwnerDocument() const { return m_pOwnerDocument; }
    // The parsed input: its top-level nodes are the document's children.
    const TRapidXmlDocument& getRapidXmlDocument() const { return m_rapidXmlDocument; }

protected:
    TDecisionDocument* m_pOwnerDocument;
    // The parsed input. Its memory pool embeds 64 KiB: importers are created on the heap.
    TRapidXmlDocument m_rapidXmlDocument;

private:
    void readEnumCode(const TRapidXmlNode* pRapidXMLNode, TProperty<std::uint32_t>& property, std::uint32_t maxCode,
                      const char* className, const TErrorSite& nullNodeSite, const TErrorSite& incompatibleSite);
    bool readSeries(const TRapidXmlNode* pRapidXMLNode, TMathVectorProperty& property, const TErrorSite& nullNodeSite);
    void addWarning(std::string warning);

    // The input text the parser works on in place; it must outlive the parsed nodes.
    std::vector<char> m_inputBuffer;
};

template <class F>
void TXmlImportDecisionAnalysis::forEachChildElement(const TRapidXmlNode* pRapidXMLNode, const char* name, F f) {
    const std::size_t length = std::char_traits<char>::length(name);
    for (const TRapidXmlNode* pChild = pRapidXMLNode->first_node(name, length); pChild != nullptr;
         pChild = pChild->next_sibling(name, length)) {
        f(pChild);
    }
}

template <class T>
T* TXmlImportDecisionAnalysis::createChildNode(TXmlNode* pXmlNode, const std::string& tag) {
    if (pXmlNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, XmlImportDecisionAnalysisSource::SOURCE_FILE,
                         XmlImportDecisionAnalysisSource::CREATE_CHILD_NULL_PARENT);
    }
    std::unique_ptr<T> pChildNode =
        std::make_unique<T>(m_pOwnerDocument, tag.empty() ? std::string(getDefaultTag<T>()) : tag);
    if (pChildNode == nullptr) {
        throw TException(std::string(NULL_POINTER_ERROR) + " : " + tag, XmlImportDecisionAnalysisSource::SOURCE_FILE,
                         XmlImportDecisionAnalysisSource::CREATE_CHILD_NULL_CHILD);
    }
    pXmlNode->appendChild(pChildNode.get());
    return pChildNode.release();
}

}  // namespace Kestrava
