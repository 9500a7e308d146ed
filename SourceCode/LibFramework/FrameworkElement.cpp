/*
 * Carries broadcast operations down the model tree, finds cash-flow elements by identifier and
 * brings properties back to their inputs. The broadcasts recurse through virtual methods, so an
 * element that overrides one without calling the base version or forwarding itself cuts its
 * subtree off. The property resets share one rule: a locked property keeps its value, so a caller
 * can lock, reset and recalculate without losing what it has fixed. The error sites defined here
 * are thrown by the lookup templates in the header.
 */
#include "FrameworkElement.h"

#include "Cashflow/CashflowElement.h"
#include "FrameworkDocument.h"

namespace Kestrava {

namespace FrameworkElementSource {
// The lookup templates are instantiated wherever they are used, so these constants must be visible
// to other translation units. Their extern declarations in the header give them external linkage;
// without those, const would keep them local here.
const char* const SOURCE_FILE = "SourceCode\\LibFramework\\FrameworkElement";
const TErrorSite DOCUMENT_NOT_FOUND{407, "pDocument == nullptr"};
const TErrorSite ANALYSIS_NOT_FOUND{421, "pAnalysis == nullptr"};
const TErrorSite CONTEXT_NOT_FOUND{435, "pContext == nullptr"};
const TErrorSite ROOT_ASSET_CONTEXT_NOT_FOUND{469, "pRootAssetContext == nullptr"};
const TErrorSite UPWARD_ASSET_CONTEXT_NOT_FOUND{502, "pUpwardAssetContext == nullptr"};
}  // namespace FrameworkElementSource

// A document of another type leaves the cached pointer null and construction still succeeds. The
// failure shows up later, when getDocument repeats the cast and throws DOCUMENT_NOT_FOUND.
TFrameworkElement::TFrameworkElement(TXmlDocument* pOwnerDocument, const std::string& name)
    : TXmlNode(pOwnerDocument, name),
      nodeId("nodeId"),
      nodeLabel("nodeLabel"),
      m_pFrameworkDocument(dynamic_cast<TFrameworkDocument*>(pOwnerDocument)) {}

TFrameworkElement::~TFrameworkElement() = default;

// A child that is no framework element is skipped together with everything below it; the other
// broadcasts walk the same way.
void TFrameworkElement::resetInputs(TInputLevel level) {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (TFrameworkElement* pElement = pNode->asFrameworkElement()) {
            pElement->resetInputs(level);
        }
    }
}

void TFrameworkElement::lockInputs(TInputLevel level, bool locked) {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (TFrameworkElement* pElement = pNode->asFrameworkElement()) {
            pElement->lockInputs(level, locked);
        }
    }
}

void TFrameworkElement::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (TFrameworkElement* pElement = pNode->asFrameworkElement()) {
            pElement->clearInputsFrom(level, periodIndex);
        }
    }
}

void TFrameworkElement::multiplyValues(TInputLevel level, double factor) {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (TFrameworkElement* pElement = pNode->asFrameworkElement()) {
            pElement->multiplyValues(level, factor);
        }
    }
}

void TFrameworkElement::multiplyValues(TInputLevel level, const TMathVector& factors) {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (TFrameworkElement* pElement = pNode->asFrameworkElement()) {
            pElement->multiplyValues(level, factors);
        }
    }
}

// An element is tested before its descendants, and a whole branch before the next sibling. With
// children A (id 1, holding B with id 2) and C (id 2), a search for 2 returns B, not C.
TCashflowElement* TFrameworkElement::findCashflowElementById(const std::string& id) const {
    for (TXmlNode* pNode = m_pFirstChild; pNode != nullptr; pNode = pNode->getNextSibling()) {
        TCashflowElement* pCashflow = pNode->asCashflowElement();
        if (pCashflow == nullptr) {
            continue;
        }
        if (pCashflow->nodeId.getValue() == id) {
            return pCashflow;
        }
        if (TCashflowElement* pFound = pCashflow->findCashflowElementById(id)) {
            return pFound;
        }
    }
    return nullptr;
}

// Without a document the result is null: getAnalysis, getContext and getRootAssetContext then
// throw their own errors, while getUpwardAssetContext simply climbs until there is no parent.
TXmlNode* TFrameworkElement::findRootElement() const {
    if (m_pOwnerDocument == nullptr) {
        return nullptr;
    }
    return m_pOwnerDocument->getRootNode();
}

void TFrameworkElement::resetProperty(TStringProperty& property) const {
    if (property.isLocked()) {
        return;
    }
    property.setValue(property.hasInput() ? property.getInput() : std::string());
}

namespace {

template <class T>
void resetScalar(TProperty<T>& property, const T& absent) {
    if (!property.isLocked()) {
        property.setValue(property.hasInput() ? property.getInput() : absent);
    }
}

}  // namespace

void TFrameworkElement::resetProperty(TIntProperty& property) const { resetScalar(property, std::int32_t{0}); }

void TFrameworkElement::resetProperty(TDoubleProperty& property) const { resetScalar(property, 0.0); }

void TFrameworkElement::resetProperty(TBoolProperty& property) const { resetScalar(property, false); }

void TFrameworkElement::resetProperty(TDateProperty& property) const { resetScalar(property, TDate()); }

void TFrameworkElement::resetProperty(TProperty<std::uint32_t>& enumeration) const {
    if (!enumeration.isLocked()) {
        enumeration.setValue(enumeration.getInput());
    }
}

// A plain vector has no lock, so it is zeroed even while properties are locked. Until the timeline
// is set, its length is 0.
void TFrameworkElement::resetVectorToZero(TMathVector& vector) const { vector.assignZeros(getTimelineSize()); }

}  // namespace Kestrava
