/*
 * Gives access to the root element of a tree while enforcing that there is exactly one. The check
 * runs at each getRootNode call, not when children are appended.
 */
#include "XmlDocument.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibFoundation\\XmlCore\\XmlDocument";
const TErrorSite NO_ROOT_ELEMENT{61, "pXmlRootNode == nullptr"};
const TErrorSite TWO_ROOT_ELEMENTS{63, "pXmlRootNode->getNextSibling() != nullptr"};
}  // namespace

// The document passes null as its own owner document.
TXmlDocument::TXmlDocument(const std::string& name) : TXmlNode(nullptr, name) {}

TXmlDocument::~TXmlDocument() { m_warningMessages.clear(); }

TXmlNode* TXmlDocument::getRootNode() const {
    TXmlNode* pXmlRootNode = getFirstChild();
    if (pXmlRootNode == nullptr) {
        throw TException(NULL_SEARCH_RESULT_ERROR, SOURCE_FILE, NO_ROOT_ELEMENT);
    }
    // A sibling after the first child is enough to prove a second root, so the list needs no
    // counting.
    if (pXmlRootNode->getNextSibling() != nullptr) {
        throw TException("the document has at least two root elements", SOURCE_FILE, TWO_ROOT_ELEMENTS);
    }
    return pXmlRootNode;
}

}  // namespace Kestrava
