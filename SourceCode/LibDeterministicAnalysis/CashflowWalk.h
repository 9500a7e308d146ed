#pragma once

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/Cashflow/StopException.h"

namespace Kestrava {

// One step of the calculation walk of an aggregating level: the child is calculated and
// added into the level (its 24 series and its accounts); when the child's stop flag is
// set, the walk ends right after it with TStopException carrying the child's nodeId.
inline void calculateAndAddChild(TGenericCashflow& level, TGenericCashflow& child) {
    child.calculate();
    level.add(child);
    if (child.m_bStopAfterCalculation) {
        throw TStopException(child.nodeId.getValue());
    }
}

// visit(element) for every cash-flow element below the node: each cash-flow child in
// sibling order, then, depth first, the cash-flow elements below it (a parent before its
// children; the node itself is not visited).
template <class TVisit>
void walkCashflows(const TXmlNode& node, TVisit& visit) {
    for (TXmlNode* pNode = node.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            visit(*pCashflow);
            walkCashflows(*pCashflow, visit);
        }
    }
}

// A result container of exactly the type T (a report or indicator container) appended to
// the element when it has none, tagged with T's default tag, its children created; an
// existing container is left as it is.
template <class T>
void createContainer(TCashflowElement& element) {
    if (element.findChild<T>() == nullptr) {
        T* pContainer = new T(element.getOwnerDocument(), getDefaultTag<T>());
        element.appendChild(pContainer);
        pContainer->createChildren();
    }
}

}  // namespace Kestrava
