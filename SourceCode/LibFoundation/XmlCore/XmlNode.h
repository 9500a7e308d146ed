#pragma once

#include <string>
#include <typeinfo>

#include "ErrorCategory.h"
#include "Exception.h"
#include "TypeName.h"

namespace Kestrava {

class TXmlDocument;

// Error sites of the node source, shared by the lookup templates. Kept in a
// namespace of their own so that they never hide a source's own constants inside
// the member functions of derived classes.
namespace XmlNodeSource {
extern const char* const SOURCE_FILE;
extern const TErrorSite ANCESTOR_NOT_FOUND;
extern const TErrorSite ANCESTOR_INVALID_CAST;
extern const TErrorSite CHILD_NOT_FOUND;
extern const TErrorSite CHILD_INVALID_CAST;
}  // namespace XmlNodeSource

// A node of the element tree. Its name is the XML tag it is read from and written
// as. A node owns its children, kept as a singly linked list in insertion order;
// destroying a node deletes its children in sibling order, each with its subtree.
class TXmlNode {
public:
    TXmlNode(TXmlDocument* pOwnerDocument, const std::string& name);
    virtual ~TXmlNode();

    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;

    const std::string& getName() const { return m_name; }
    TXmlNode* getParentNode() const { return m_pParentNode; }
    TXmlNode* getNextSibling() const { return m_pNextSibling; }
    TXmlNode* getFirstChild() const { return m_pFirstChild; }
    TXmlDocument* getOwnerDocument() const { return m_pOwnerDocument; }

    // Links the node as the last child (constant time) and takes ownership.
    TXmlNode* appendChild(TXmlNode* pNewChildNode);

    // The first child, in sibling order, whose dynamic type is exactly T.
    template <class T>
    T* getChild() const;
    // The nearest node on the parent chain (this node excluded) whose dynamic type is exactly T.
    template <class T>
    T* getAncestor() const;
    // As getChild, but null when there is none.
    template <class T>
    T* findChild() const;

protected:
    std::string m_name;
    TXmlDocument* m_pOwnerDocument;
    TXmlNode* m_pParentNode = nullptr;
    TXmlNode* m_pFirstChild = nullptr;
    TXmlNode* m_pNextSibling = nullptr;
    // Tail of the child list, so that appending does not walk the list.
    TXmlNode* m_pLastChild = nullptr;
};

template <class T>
T* TXmlNode::findChild() const {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->m_pNextSibling) {
        if (typeid(*pNode) == typeid(T)) {
            return static_cast<T*>(pNode);
        }
    }
    return nullptr;
}

template <class T>
T* TXmlNode::getChild() const {
    T* pChild = findChild<T>();
    if (pChild == nullptr) {
        throw TException(std::string(NULL_SEARCH_RESULT_ERROR) + " : " + getTypeName(typeid(T)),
                         XmlNodeSource::SOURCE_FILE, XmlNodeSource::CHILD_NOT_FOUND);
    }
    return pChild;
}

template <class T>
T* TXmlNode::getAncestor() const {
    for (TXmlNode* pNode = m_pParentNode; pNode != nullptr; pNode = pNode->m_pParentNode) {
        if (typeid(*pNode) == typeid(T)) {
            return static_cast<T*>(pNode);
        }
    }
    throw TException(std::string(NULL_SEARCH_RESULT_ERROR) + " : " + getTypeName(typeid(T)), XmlNodeSource::SOURCE_FILE,
                     XmlNodeSource::ANCESTOR_NOT_FOUND);
}

}  // namespace Kestrava
