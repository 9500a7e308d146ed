#pragma once

#include "../../LibFoundation/XmlCore/XmlNode.h"
#include "../GenericCashflow/GenericCashflow.h"

namespace Kestrava {

// The cash flow that a report or an indicator describes: a leaf hangs under its
// container, the container under the cash-flow element. The leaf's parent's parent
// cast to TGenericCashflow; null when the chain is shorter or leads elsewhere.
inline TGenericCashflow* findReportedCashflow(const TXmlNode& leaf) {
    const TXmlNode* pContainer = leaf.getParentNode();
    return pContainer == nullptr ? nullptr : dynamic_cast<TGenericCashflow*>(pContainer->getParentNode());
}

}  // namespace Kestrava
