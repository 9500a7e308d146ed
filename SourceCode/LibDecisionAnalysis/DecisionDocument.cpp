/*
 * Finds the analysis of a document by testing the type of its direct children in sibling order;
 * nodes nested deeper are not looked at.
 */
#include "DecisionDocument.h"

#include "DecisionAnalysis.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionDocument";
const TErrorSite NO_DECISION_ANALYSIS{38, "pDecisionAnalysis == nullptr"};
}  // namespace

TDecisionAnalysis* TDecisionDocument::getDecisionAnalysis() const {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pDecisionAnalysis = dynamic_cast<TDecisionAnalysis*>(pNode)) {
            return pDecisionAnalysis;
        }
    }
    // Absence is an exception and not a null result, so callers can use the pointer unchecked.
    throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_DECISION_ANALYSIS);
}

}  // namespace Kestrava
