#include "DecisionAnalysis.h"

#include "../LibFramework/AccountElement.h"
#include "DecisionContext.h"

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
