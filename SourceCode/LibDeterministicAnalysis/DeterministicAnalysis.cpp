#include "DeterministicAnalysis.h"

#include "LibDecisionAnalysis/DecisionContext.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionAnalysis";
const TErrorSite NO_CONTEXT_AT_RUN{72, "pDecisionContext == nullptr"};
}  // namespace

void TDeterministicAnalysis::resetAndCalculateCashflows() {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->reset();
        }
    }
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->calculate();
        }
    }
}

void TDeterministicAnalysis::run() {
    TDecisionContext* pDecisionContext = nullptr;
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr && pDecisionContext == nullptr;
         pNode = pNode->getNextSibling()) {
        pDecisionContext = dynamic_cast<TDecisionContext*>(pNode);
    }
    if (pDecisionContext == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_CONTEXT_AT_RUN);
    }
    pDecisionContext->reset();
    pDecisionContext->update();

    resetAndCalculateCashflows();

    const bool reserveAnalysis = isReserveAnalysis();
    if (reserveAnalysis) {
        lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        resetAndCalculateCashflows();
    }

    // The reports and the indicators of every cash-flow element (their creation, reset and
    // calculation, then the profitability, payback and unit-cost passes) come with the
    // reports and indicators, here, before the level-0 locks are released.

    if (reserveAnalysis) {
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
}

}  // namespace Kestrava
