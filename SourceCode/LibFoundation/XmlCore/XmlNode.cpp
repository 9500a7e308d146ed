/*
 * Maintains the links of the element tree: appending, upward search and destruction. appendChild
 * moves m_pLastChild, and the header's kept child lists compare against that pointer to notice
 * that they are out of date.
 */
#include "XmlNode.h"

namespace Kestrava {

namespace XmlNodeSource {
// The extern declarations in the header give these constants external linkage; const alone would
// make them local to this source.
const char* const SOURCE_FILE = "SourceCode\\LibFoundation\\XmlCore\\XmlNode";
const TErrorSite ANCESTOR_NOT_FOUND{201, "pXmlNode == nullptr"};
const TErrorSite ANCESTOR_INVALID_CAST{207, "pChildNode == nullptr"};
const TErrorSite CHILD_NOT_FOUND{223, "pXmlNode == nullptr"};
const TErrorSite CHILD_INVALID_CAST{229, "pChildNode == nullptr"};
}  // namespace XmlNodeSource

namespace {
using XmlNodeSource::SOURCE_FILE;
const TErrorSite APPEND_NULL_CHILD{325, "pNewChildNode == nullptr"};
const TErrorSite APPEND_CHILD_HAS_PARENT{328, "pNewChildNode->m_pParentNode != nullptr"};
const TErrorSite APPEND_CHILD_HAS_SIBLING{329, "pNewChildNode->m_pNextSibling != nullptr"};
}  // namespace

TXmlNode::TXmlNode(TXmlDocument* pOwnerDocument, const std::string& name)
    : m_name(name), m_pOwnerDocument(pOwnerDocument) {}

TXmlNode::~TXmlNode() {
    TXmlNode* pChild = m_pFirstChild;
    while (pChild != nullptr) {
        // The sibling link must be read before the delete, because it lives in the node being
        // destroyed.
        TXmlNode* pNext = pChild->m_pNextSibling;
        delete pChild;
        pChild = pNext;
    }
    m_pFirstChild = nullptr;
    m_pLastChild = nullptr;
}

const TXmlNode* TXmlNode::findChildHolding(const TXmlNode& descendant) const {
    // Climbs from the descendant until a node's parent is this one. In a chain A > B > C, A asked
    // about C steps to B and returns B; a node asked about itself gets null.
    for (const TXmlNode* pNode = &descendant; pNode != nullptr; pNode = pNode->m_pParentNode) {
        if (pNode->m_pParentNode == this) {
            return pNode;
        }
    }
    return nullptr;
}

TXmlNode* TXmlNode::appendChild(TXmlNode* pNewChildNode) {
    // All three checks come before any link changes, so a refused append leaves both nodes as they
    // were. A child with a parent would otherwise end up owned, and deleted, twice.
    if (pNewChildNode == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, APPEND_NULL_CHILD);
    }
    if (pNewChildNode->m_pParentNode != nullptr) {
        throw TException(NON_NULL_POINTER_ERROR, SOURCE_FILE, APPEND_CHILD_HAS_PARENT);
    }
    if (pNewChildNode->m_pNextSibling != nullptr) {
        throw TException(NON_NULL_POINTER_ERROR, SOURCE_FILE, APPEND_CHILD_HAS_SIBLING);
    }
    if (m_pFirstChild == nullptr) {
        m_pFirstChild = pNewChildNode;
    } else {
        m_pLastChild->m_pNextSibling = pNewChildNode;
    }
    m_pLastChild = pNewChildNode;
    pNewChildNode->m_pParentNode = this;
    return pNewChildNode;
}

}  // namespace Kestrava
