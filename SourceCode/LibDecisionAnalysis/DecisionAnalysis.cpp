/*
 * Resets, recalculates and scales the direct children of an analysis, telling cash flows from
 * other elements by dynamic_cast. A reset can be done at once or deferred. In the deferred form a
 * begin method gives the owner document the scaling and collects the marked cash flows, and
 * endDeferredReset later resets those and clears the scaling. The caller keeps the marked list
 * between the two calls. A begin method that returns false has changed neither the list nor the
 * scaling. The "UpTo" methods stop at a given cash flow, which may be nested inside a child.
 */
#include "DecisionAnalysis.h"

#include "../LibFramework/AccountElement.h"
#include "DecisionContext.h"
#include "FrameworkDocument.h"
#include "GenericCashflow/GenericCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionAnalysis";
const TErrorSite NO_CONTEXT_FOR_RESERVE_ANALYSIS{100, "pDecisionContext == nullptr"};
}  // namespace

void TDecisionAnalysis::reset() {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->reset();
        }
    }
}

// One call counts as one recalculation, however many cash flows it has. With an owner that is not
// a TFrameworkDocument the count is skipped, but the cash flows are still calculated.
void TDecisionAnalysis::calculate() {
    if (auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument())) {
        pDocument->countTreeRecalculations(1);
    }
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->calculate();
        }
    }
}

namespace {

// The first cash-flow child of the analysis when it is `first` and a TGenericCashflow, else null.
TGenericCashflow* leadingCashflow(const TDecisionAnalysis& analysis, const TXmlNode* pFirst) {
    for (TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (dynamic_cast<TCashflowElement*>(pNode) != nullptr) {
            // The search ends at the first cash flow whatever the outcome. With cash flows A and B
            // in that order, asking for B gives null, and so does asking for A when it is not a
            // TGenericCashflow.
            return pNode == pFirst ? dynamic_cast<TGenericCashflow*>(pNode) : nullptr;
        }
    }
    return nullptr;
}

// multiplyValues of every framework child of the analysis that is not a cash flow.
void scaleOtherChildren(const TDecisionAnalysis& analysis, TInputLevel level, const TMathVector& factors) {
    for (TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        TFrameworkElement* pChild = pNode->asFrameworkElement();
        if (pChild != nullptr && dynamic_cast<TCashflowElement*>(pChild) == nullptr) {
            pChild->multiplyValues(level, factors);
        }
    }
}

// The steps every deferred reset shares: the document's scaling set, the marking walk `mark`,
// then the children of the analysis that are not cash flows scaled. A walk that fails makes the
// resets it put off before the error goes on.
template <class TMark>
void deferResets(TDecisionAnalysis& analysis, TFrameworkDocument& document, TInputLevel level,
                 const TMathVector* pFactors, std::vector<TGenericCashflow*>& marked, TMark mark) {
    document.setResetScaling(level, pFactors);
    // Emptied before the walk, so that after a failure the list holds only what this walk marked,
    // not entries from an earlier reset.
    marked.clear();
    try {
        mark();
        // Null factors mean a reset without scaling, so the other children keep their values.
        if (pFactors != nullptr) {
            scaleOtherChildren(analysis, level, *pFactors);
        }
    } catch (...) {
        // This also clears the document's scaling. If one of these resets throws as well, that
        // newer error leaves instead of the first one.
        analysis.endDeferredReset(marked);
        throw;
    }
}

}  // namespace

// Deferral is possible only when the analysis's first cash flow is, or contains, last. No earlier
// cash flow then exists that this method would have to reset.
bool TDecisionAnalysis::beginDeferredResetUpTo(const TCashflowElement& last, TInputLevel level,
                                               const TMathVector* pFactors, std::vector<TGenericCashflow*>& marked) {
    auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument());
    TGenericCashflow* pHolder = leadingCashflow(*this, findChildHolding(last));
    if (pDocument == nullptr || pHolder == nullptr) {
        return false;
    }
    deferResets(*this, *pDocument, level, pFactors, marked, [&] {
        // When last is the child itself it is marked as a whole; otherwise the walk goes down
        // inside the child and ends at last.
        if (pHolder == &last) {
            pHolder->markResetPending(marked);
        } else {
            pHolder->markResetPendingUpTo(last, marked);
        }
    });
    return true;
}

// The argument first is only a condition: it must be the leading cash flow. The walk then covers
// all cash-flow children, not just that one.
bool TDecisionAnalysis::beginDeferredReset(const TXmlNode& first, TInputLevel level, const TMathVector* pFactors,
                                           std::vector<TGenericCashflow*>& marked) {
    auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument());
    if (pDocument == nullptr || leadingCashflow(*this, &first) == nullptr) {
        return false;
    }
    deferResets(*this, *pDocument, level, pFactors, marked, [&] {
        for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
            if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
                TGenericCashflow::markOrReset(*pCashflow, marked);
            }
        }
    });
    return true;
}

// Call this after a begin method has returned true; its failure path also comes here. Begin has by
// then established that the owner is a TFrameworkDocument, which the uses of pDocument below rely
// on.
void TDecisionAnalysis::endDeferredReset(const std::vector<TGenericCashflow*>& marked) {
    auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument());
    try {
        for (TGenericCashflow* pCashflow : marked) {
            pCashflow->resetOwnPartsIfPending();
        }
    } catch (...) {
        // The scaling is cleared on the failure path too, otherwise it would stay set on the
        // document for later resets.
        pDocument->setResetScaling(TInputLevel{}, nullptr);
        throw;
    }
    pDocument->setResetScaling(TInputLevel{}, nullptr);
}

// With cash flows A, B and C and last nested in B, A is reset whole, B only up to last, and C is
// left alone. If no child holds last, no node matches and every cash flow is reset.
void TDecisionAnalysis::resetUpTo(const TCashflowElement& last) {
    const TXmlNode* pOnTheWay = findChildHolding(last);
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode);
        if (pCashflow == nullptr) {
            continue;
        }
        if (pNode != pOnTheWay) {
            pCashflow->reset();
            continue;
        }
        auto* pHolder = dynamic_cast<TGenericCashflow*>(pCashflow);
        // A child that is last itself, or that is not a TGenericCashflow and so offers no partial
        // reset here, is reset whole.
        if (pCashflow == &last || pHolder == nullptr) {
            pCashflow->reset();
        } else {
            pHolder->resetUpTo(last);
        }
        return;
    }
}

namespace {

// multiplyValues of every framework child of the element, but of the cash-flow children only
// those before the one holding `last` and, the same way, that one.
void multiplyChildrenUpTo(TFrameworkElement& element, const TCashflowElement& last, TInputLevel level,
                          const TMathVector& factors) {
    const TXmlNode* pOnTheWay = element.findChildHolding(last);
    // Unlike resetUpTo, the loop cannot return at the holder, because children that are not cash
    // flows must be scaled even when they come after it. This flag shuts out only the later cash
    // flows.
    bool passed = false;
    for (TXmlNode* pNode = element.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        TFrameworkElement* pChild = pNode->asFrameworkElement();
        if (pChild == nullptr) {
            continue;
        }
        const bool isCashflow = dynamic_cast<TCashflowElement*>(pChild) != nullptr;
        if (!isCashflow) {
            pChild->multiplyValues(level, factors);
        } else if (passed) {
            continue;
        } else if (pNode != pOnTheWay || pNode == &last) {
            // This branch takes both an earlier cash flow, after which the flag stays false, and
            // last itself, after which it becomes true.
            passed = pNode == pOnTheWay;
            pChild->multiplyValues(level, factors);
        } else {
            passed = true;
            // The holder gets no multiplyValues call of its own, since that would not stop at
            // last. The same rule is applied to its children instead, down to the level where last
            // is a direct child.
            multiplyChildrenUpTo(*pChild, last, level, factors);
        }
    }
}

}  // namespace

void TDecisionAnalysis::multiplyValuesUpTo(const TCashflowElement& last, TInputLevel level,
                                           const TMathVector& factors) {
    multiplyChildrenUpTo(*this, last, level, factors);
}

// Only direct children that are accounts are multiplied; nothing is passed on to cash flows or
// other elements.
void TDecisionAnalysis::multiplyBy(const TMathVector& factors) {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pAccount = dynamic_cast<TAccountElement*>(pNode)) {
            pAccount->multiplyBy(factors);
        }
    }
}

// The first decision context found settles the answer. An analysis without one throws instead of
// returning false, so a missing context is not mistaken for another kind of analysis.
bool TDecisionAnalysis::isReserveAnalysis() const {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pDecisionContext = dynamic_cast<TDecisionContext*>(pNode)) {
            return pDecisionContext->reserveAnalysisEnumValue.getValue() ==
                   TReserveAnalysisEnumProperty::RESERVE_ANALYSIS;
        }
    }
    throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_CONTEXT_FOR_RESERVE_ANALYSIS);
}

}  // namespace Kestrava
