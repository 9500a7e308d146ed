#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ErrorCategory.h"
#include "Exception.h"
#include "TypeName.h"

namespace Kestrava {

class TXmlDocument;
class TCashflowElement;
class TFrameworkElement;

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
//
// The lookups of children by type (findChild, getChild, getChildrenOf) keep what they
// found: children are only ever appended and never change their type, so a list found
// stays right as long as the last child is the one it was found with, and a new last
// child empties the kept lists. The calculation loops, which ask for the same children
// on every pass, then pay for each search once.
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
    // The last child (null without children). Children are only ever appended, so an
    // unchanged last child means an unchanged child list.
    TXmlNode* getLastChild() const { return m_pLastChild; }

    // The child of this node that is the descendant or holds it, null when the descendant is
    // not below this node.
    const TXmlNode* findChildHolding(const TXmlNode& descendant) const;

    // This node as a framework element, null when it is none: what dynamic_cast to
    // TFrameworkElement gives, without its search of the class hierarchy (the element
    // broadcasts ask it of every node of the tree).
    virtual TFrameworkElement* asFrameworkElement() { return nullptr; }
    // Likewise this node as a cash-flow element (the searches by identifier ask it of every node).
    virtual TCashflowElement* asCashflowElement() { return nullptr; }

    // The first child, in sibling order, whose dynamic type is exactly T.
    template <class T>
    T* getChild() const;
    // The nearest node on the parent chain (this node excluded) whose dynamic type is exactly T.
    template <class T>
    T* getAncestor() const;
    // As getChild, but null when there is none.
    template <class T>
    T* findChild() const;
    // The children that convert to T by dynamic_cast, in sibling order. T is an
    // unqualified class type; the list must not be held across an append to this node.
    template <class T>
    const std::vector<T*>& getChildrenOf() const;

protected:
    std::string m_name;
    TXmlDocument* m_pOwnerDocument;
    TXmlNode* m_pParentNode = nullptr;
    TXmlNode* m_pFirstChild = nullptr;
    TXmlNode* m_pNextSibling = nullptr;
    // Tail of the child list, so that appending does not walk the list.
    TXmlNode* m_pLastChild = nullptr;

private:
    // One kept list: the children of a type (exact type, or those that convert to it).
    struct TChildList {
        virtual ~TChildList() = default;
        std::uintptr_t key = 0;  // childListKey of its type and exactness
    };
    template <class T>
    struct TChildListOf : TChildList {
        std::vector<T*> nodes;
    };
    // The kept lists, in the order they were first asked for, and a table of slots in front of
    // them: a lookup hashes its key to one slot, and a slot holding the key gives the list at
    // once. A slot that holds another key (two types hashing alike) is found again in the
    // lists and takes the new key. Which list a slot holds changes only the time of a lookup.
    struct TChildListIndex {
        static constexpr unsigned SLOT_BITS = 4;
        static constexpr std::size_t SLOTS = std::size_t(1) << SLOT_BITS;
        struct TSlot {
            std::uintptr_t key = 0;
            const TChildList* pList = nullptr;
        };
        TSlot slots[SLOTS];
        std::uint32_t filledSlots = 0;  // bit s: slots[s] holds a key
        std::vector<std::unique_ptr<TChildList>> lists;
        // The last child when the lists were found.
        const TXmlNode* pListedLastChild = nullptr;
    };
    static_assert(TChildListIndex::SLOTS <= 32, "one bit of filledSlots a slot");
    // A type_info lies on an even address, so the lowest bit tells the exact lookups apart.
    static std::uintptr_t childListKey(const std::type_info& type, bool exact) {
        return reinterpret_cast<std::uintptr_t>(&type) | (exact ? 1u : 0u);
    }
    static bool isExactKey(std::uintptr_t key) { return (key & 1u) != 0; }
    // The top bits of a multiplicative hash of the key.
    static std::size_t childListSlot(std::uintptr_t key) {
        return static_cast<std::size_t>((std::uint64_t(key) * UINT64_C(0x9E3779B97F4A7C15)) >>
                                        (64 - TChildListIndex::SLOT_BITS));
    }
    template <class T>
    const std::vector<T*>& findChildList(bool exact) const;
    template <class T>
    const std::vector<T*>& findChildListSlowly(std::uintptr_t key) const;

    // Allocated at the first lookup: most nodes (the items) are never asked for children.
    mutable std::unique_ptr<TChildListIndex> m_pChildListIndex;
};

template <class T>
const std::vector<T*>& TXmlNode::findChildList(bool exact) const {
    static_assert(!std::is_const<T>::value && !std::is_volatile<T>::value, "an unqualified class type");
    const std::uintptr_t key = childListKey(typeid(T), exact);
    const TChildListIndex* pIndex = m_pChildListIndex.get();
    if (pIndex != nullptr && pIndex->pListedLastChild == m_pLastChild) {
        const TChildListIndex::TSlot& slot = pIndex->slots[childListSlot(key)];
        if (slot.key == key) {
            return static_cast<const TChildListOf<T>&>(*slot.pList).nodes;
        }
    }
    return findChildListSlowly<T>(key);
}

template <class T>
const std::vector<T*>& TXmlNode::findChildListSlowly(std::uintptr_t key) const {
    if (m_pChildListIndex == nullptr) {
        m_pChildListIndex = std::make_unique<TChildListIndex>();
    }
    TChildListIndex& index = *m_pChildListIndex;
    if (index.pListedLastChild != m_pLastChild) {
        // A child was appended (an import does so between its lookups): only the slots in use
        // are emptied.
        for (std::uint32_t filled = index.filledSlots; filled != 0; filled &= filled - 1) {
            index.slots[__builtin_ctz(filled)] = TChildListIndex::TSlot();
        }
        index.filledSlots = 0;
        index.lists.clear();
        index.pListedLastChild = m_pLastChild;
    }
    const std::size_t s = childListSlot(key);
    TChildListIndex::TSlot& slot = index.slots[s];
    index.filledSlots |= std::uint32_t(1) << s;
    for (const std::unique_ptr<TChildList>& pKept : index.lists) {
        if (pKept->key == key) {
            slot.key = key;
            slot.pList = pKept.get();
            return static_cast<const TChildListOf<T>&>(*pKept).nodes;
        }
    }
    auto pList = std::make_unique<TChildListOf<T>>();
    pList->key = key;
    const bool exact = isExactKey(key);
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->m_pNextSibling) {
        if (exact) {
            if (typeid(*pNode) == typeid(T)) {
                pList->nodes.push_back(static_cast<T*>(pNode));
                break;  // only the first is asked for
            }
        } else if (T* pFound = dynamic_cast<T*>(pNode)) {
            pList->nodes.push_back(pFound);
        }
    }
    const TChildListOf<T>& list = *pList;
    index.lists.push_back(std::move(pList));
    slot.key = key;
    slot.pList = &list;
    return list.nodes;
}

template <class T>
const std::vector<T*>& TXmlNode::getChildrenOf() const {
    return findChildList<T>(false);
}

template <class T>
T* TXmlNode::findChild() const {
    const std::vector<T*>& first = findChildList<T>(true);
    return first.empty() ? nullptr : first.front();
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
