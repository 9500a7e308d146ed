/*
 * Holds the investment and operation date ranges of a cash flow level and carries a project's
 * ranges up to the levels above it. Each step up widens the ranges of the first context found in
 * the parent cash flow, until no parent cash flow remains. Ranges only grow or get filled in along
 * the way, so they have to be reset before a fresh round of projects is applied.
 */
#include "GenericContext.h"

#include "GenericCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\GenericContext";
const TErrorSite NO_PARENT_CONTEXT{125, "pParentContext == nullptr"};

// Both ends belong to the range, so a single day with begin equal to last counts. A special date
// value at either end makes it no interval.
bool isInterval(const TDate& begin, const TDate& last) {
    return !begin.is_special() && !last.is_special() && begin <= last;
}

// The interval (begin, last) widened to cover (projectBegin, projectLast).
void widenInterval(TDateProperty& begin, TDateProperty& last, const TDate& projectBegin, const TDate& projectLast) {
    if (!isInterval(projectBegin, projectLast)) {
        return;
    }
    // The result is one covering range, gaps included: days 10 to 20 joined with days 30 to 40
    // give 10 to 40. When the current range is not valid, the project's range replaces it
    // outright.
    if (isInterval(begin.getValue(), last.getValue())) {
        const TDate hullBegin = projectBegin < begin.getValue() ? projectBegin : begin.getValue();
        const TDate hullLast = projectLast > last.getValue() ? projectLast : last.getValue();
        begin.setValue(hullBegin);
        last.setValue(hullLast);
    } else {
        begin.setValue(projectBegin);
        last.setValue(projectLast);
    }
}

}  // namespace

TGenericContext::TGenericContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TContextElement(pOwnerDocument, name),
      investmentBeginDate("investmentBeginDate"),
      investmentLastDate("investmentLastDate"),
      operationBeginDate("operationBeginDate"),
      operationLastDate("operationLastDate") {}

TGenericContext::~TGenericContext() = default;

void TGenericContext::reset() {
    resetProperty(investmentBeginDate);
    resetProperty(investmentLastDate);
    resetProperty(operationBeginDate);
    resetProperty(operationLastDate);
}

void TGenericContext::update() {}

// The first pass widens this context itself, and later passes climb one cash flow at a time. The
// project's dates are read afresh in each pass and are not modified unless the project is one of
// the contexts visited.
void TGenericContext::extendParentDates(const TGenericContext& project) {
    TGenericContext* pContext = this;
    for (;;) {
        widenInterval(pContext->investmentBeginDate, pContext->investmentLastDate,
                      project.investmentBeginDate.getValue(), project.investmentLastDate.getValue());
        widenInterval(pContext->operationBeginDate, pContext->operationLastDate, project.operationBeginDate.getValue(),
                      project.operationLastDate.getValue());

        // The direct parent is the node holding this context, so the enclosing cash flow is looked
        // for one step further up. Reaching something else, or nothing, ends the climb normally.
        TXmlNode* pHolder = pContext->getParentNode();
        auto* pParentCashflow =
            dynamic_cast<TGenericCashflow*>(pHolder != nullptr ? pHolder->getParentNode() : nullptr);
        if (pParentCashflow == nullptr) {
            return;
        }
        const std::vector<TGenericContext*>& contexts = pParentCashflow->getChildrenOf<TGenericContext>();
        TGenericContext* pParentContext = contexts.empty() ? nullptr : contexts.front();
        if (pParentContext == nullptr) {
            // A parent cash flow without a context is an error, not the end of the climb. The
            // levels below it have already been widened when this is thrown.
            throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PARENT_CONTEXT);
        }
        pContext = pParentContext;
    }
}

}  // namespace Kestrava
