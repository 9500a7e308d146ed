/*
 * Finds the cash-flow element that an uncertainty acts on, by its nodeId. Binding runs from the
 * top down: a nested uncertainty searches below the element its parent has already bound, so the
 * parent's update must come first. Each failure throws, with an error site that tells the cases
 * apart.
 */
#include "CashflowUncertainty.h"

#include "LibFramework/Cashflow/CashflowElement.h"

namespace Kestrava {

namespace CashflowUncertaintySource {
const char* const SOURCE_FILE = "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\CashflowUncertainty";
const TErrorSite PARENT_NOT_BOUND{104, "pParentCashflowElement == nullptr"};
const TErrorSite ELEMENT_NOT_FOUND{108, "m_pCashflowElement == nullptr"};
const TErrorSite WRONG_ELEMENT_TYPE{112, nullptr};
const char* const WRONG_ELEMENT_TYPE_ERROR =
    "TCashflowUncertainty::updateCashflowElementPointer: m_pCashflowElement wrong type";
}  // namespace CashflowUncertaintySource

const char* const NULL_ELEMENT_ADDRESS_ERROR = "null pointer address for element";

void TCashflowUncertainty::updateCashflowElementPointer(const TFrameworkElement* pParentCashflowElement,
                                                        const std::type_info& boundType) {
    using namespace CashflowUncertaintySource;
    if (pParentCashflowElement == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, PARENT_NOT_BOUND);
    }
    // Assigned before the checks, so a failed search replaces an earlier binding with null.
    m_pCashflowElement = pParentCashflowElement->findCashflowElementById(nodeId.getValue());
    if (m_pCashflowElement == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ELEMENT_NOT_FOUND);
    }
    // An exact match of the dynamic type; an element of a derived class is refused too.
    if (typeid(*m_pCashflowElement) != boundType) {
        throw TException(WRONG_ELEMENT_TYPE_ERROR, SOURCE_FILE, WRONG_ELEMENT_TYPE);
    }
}

void TCashflowUncertainty::updateCashflowElementPointerBelowParent(const std::type_info& boundType,
                                                                   const char* sourceFile,
                                                                   const TErrorSite& noParentSite) {
    // The cast also gives null when there is no parent node, so both cases end in the caller's
    // error.
    const auto* pCashflowUncertainty = dynamic_cast<const TCashflowUncertainty*>(getParentNode());
    if (pCashflowUncertainty == nullptr) {
        throw TException(NULL_ELEMENT_ADDRESS_ERROR, sourceFile, noParentSite);
    }
    // A parent that is not yet bound passes null here, which is reported as PARENT_NOT_BOUND.
    updateCashflowElementPointer(pCashflowUncertainty->getCashflowElement(), boundType);
}

}  // namespace Kestrava
