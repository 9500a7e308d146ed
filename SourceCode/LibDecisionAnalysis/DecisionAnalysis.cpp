#include "DecisionAnalysis.h"

#include "../LibFramework/AccountElement.h"

namespace Kestrava {

void TDecisionAnalysis::reset() {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->reset();
        }
    }
}

void TDecisionAnalysis::calculate() {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->calculate();
        }
    }
}

void TDecisionAnalysis::multiplyBy(const TMathVector& factors) {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pAccount = dynamic_cast<TAccountElement*>(pNode)) {
            pAccount->multiplyBy(factors);
        }
    }
}

}  // namespace Kestrava
