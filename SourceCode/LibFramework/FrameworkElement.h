#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "../LibFoundation/XmlCore/MathVector.h"
#include "../LibFoundation/XmlCore/Property.h"
#include "../LibFoundation/XmlCore/XmlDocument.h"
#include "../LibFoundation/XmlCore/XmlNode.h"
#include "FrameworkDocument.h"
#include "InputLevel.h"

namespace Kestrava {

class TCashflowElement;
class TFrameworkDocument;

// Error sites of the framework element's lookups (see the node source's note).
namespace FrameworkElementSource {
extern const char* const SOURCE_FILE;
extern const TErrorSite DOCUMENT_NOT_FOUND;
extern const TErrorSite ANALYSIS_NOT_FOUND;
extern const TErrorSite CONTEXT_NOT_FOUND;
extern const TErrorSite ROOT_ASSET_CONTEXT_NOT_FOUND;
extern const TErrorSite UPWARD_ASSET_CONTEXT_NOT_FOUND;
}  // namespace FrameworkElementSource

// Base of every element of the model tree: the identity properties nodeId and
// nodeLabel and the broadcast protocol. The five broadcast operations travel down
// the subtree; the base only forwards them to its framework-element children in
// sibling order, and each element class overrides what concerns its own inputs.
class TFrameworkElement : public TXmlNode {
public:
    TFrameworkElement(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TFrameworkElement() override;

    TFrameworkElement* asFrameworkElement() override { return this; }

    virtual void resetInputs(TInputLevel level);
    virtual void lockInputs(TInputLevel level, bool locked);
    virtual void clearInputsFrom(TInputLevel level, std::size_t periodIndex);
    virtual void multiplyValues(TInputLevel level, double factor);
    virtual void multiplyValues(TInputLevel level, const TMathVector& factors);

    // The first cash-flow element of the subtree (depth first, pre-order, through
    // cash-flow elements only; this element excluded) whose nodeId value equals id.
    TCashflowElement* findCashflowElementById(const std::string& id) const;

    // Typed lookups; each throws TException when nothing is found.
    template <class T>
    T* getDocument() const;  // the owner document cast to T
    template <class T>
    T* getAnalysis() const;  // the owner document's root element cast to T
    template <class T>
    T* getContext() const;  // the first child of the root element that casts to T
    template <class T>
    T* getUpwardAssetContext() const;  // the nearest context of type T on the way up
    template <class T>
    T* getRootAssetContext() const;  // the context of type T of the top asset

    // Number of periods of the owner document's cash-flow timeline.
    std::size_t getTimelineSize() const { return getDocument<TFrameworkDocument>()->getCashflowTimeline().size(); }

    // Unless locked: the value returns to the input when there is one, else the empty text.
    void resetProperty(TStringProperty& property) const;
    // Unless locked: the value becomes a copy of a non-empty input, else zeros of the timeline's length.
    void resetProperty(TMathVectorProperty& property) const {
        if (!property.isLocked()) {
            property.resetValue(getTimelineSize());
        }
    }
    // Unless locked: the value returns to the input when there is one, else 0, 0.0, false or not-a-date.
    void resetProperty(TIntProperty& property) const;
    void resetProperty(TDoubleProperty& property) const;
    void resetProperty(TBoolProperty& property) const;
    void resetProperty(TDateProperty& property) const;
    // An enumeration (the only kind of unsigned property), unless locked: the value returns to
    // the input, which is 0 unless a reader set it.
    void resetProperty(TProperty<std::uint32_t>& enumeration) const;
    // The vector becomes zeros of the timeline's length.
    void resetVectorToZero(TMathVector& vector) const;

    TStringProperty nodeId;
    TStringProperty nodeLabel;

private:
    TXmlNode* findRootElement() const;

    // The owner document as a TFrameworkDocument, cast once at construction (null when it
    // is none); the owner document of a node never changes.
    TFrameworkDocument* m_pFrameworkDocument;
};

template <class T>
T* TFrameworkElement::getDocument() const {
    if constexpr (std::is_same<T, TFrameworkDocument>::value) {
        if (m_pFrameworkDocument != nullptr) {
            return m_pFrameworkDocument;
        }
    }
    T* pDocument = dynamic_cast<T*>(m_pOwnerDocument);
    if (pDocument == nullptr) {
        throw TException(NULL_POINTER_ERROR, FrameworkElementSource::SOURCE_FILE,
                         FrameworkElementSource::DOCUMENT_NOT_FOUND);
    }
    return pDocument;
}

template <class T>
T* TFrameworkElement::getAnalysis() const {
    T* pAnalysis = dynamic_cast<T*>(findRootElement());
    if (pAnalysis == nullptr) {
        throw TException(NULL_POINTER_ERROR, FrameworkElementSource::SOURCE_FILE,
                         FrameworkElementSource::ANALYSIS_NOT_FOUND);
    }
    return pAnalysis;
}

template <class T>
T* TFrameworkElement::getContext() const {
    TXmlNode* pRoot = findRootElement();
    if (pRoot != nullptr) {
        const std::vector<T*>& contexts = pRoot->getChildrenOf<T>();
        if (!contexts.empty()) {
            return contexts.front();
        }
    }
    throw TException(NULL_POINTER_ERROR, FrameworkElementSource::SOURCE_FILE,
                     FrameworkElementSource::CONTEXT_NOT_FOUND);
}

template <class T>
T* TFrameworkElement::getUpwardAssetContext() const {
    const TXmlNode* pRoot = findRootElement();
    for (const TXmlNode* pNode = this; pNode != nullptr && pNode != pRoot; pNode = pNode->getParentNode()) {
        const std::vector<T*>& contexts = pNode->getChildrenOf<T>();
        if (!contexts.empty()) {
            return contexts.front();
        }
    }
    throw TException(NULL_POINTER_ERROR, FrameworkElementSource::SOURCE_FILE,
                     FrameworkElementSource::UPWARD_ASSET_CONTEXT_NOT_FOUND);
}

template <class T>
T* TFrameworkElement::getRootAssetContext() const {
    const TXmlNode* pRoot = findRootElement();
    const TXmlNode* pTopAsset = this;
    if (pRoot != nullptr && pTopAsset != pRoot) {
        while (pTopAsset != nullptr && pTopAsset->getParentNode() != pRoot) {
            pTopAsset = pTopAsset->getParentNode();
        }
        if (pTopAsset != nullptr) {
            const std::vector<T*>& contexts = pTopAsset->getChildrenOf<T>();
            if (!contexts.empty()) {
                return contexts.front();
            }
        }
    }
    throw TException(NULL_POINTER_ERROR, FrameworkElementSource::SOURCE_FILE,
                     FrameworkElementSource::ROOT_ASSET_CONTEXT_NOT_FOUND);
}

}  // namespace Kestrava
