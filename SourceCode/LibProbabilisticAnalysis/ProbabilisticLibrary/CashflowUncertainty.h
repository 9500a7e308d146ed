#pragma once

#include <typeinfo>

#include "LibFramework/FrameworkElement.h"

namespace Kestrava {

// Error sites of the cash-flow uncertainties' binding.
namespace CashflowUncertaintySource {
extern const char* const SOURCE_FILE;
extern const TErrorSite PARENT_NOT_BOUND;
extern const TErrorSite ELEMENT_NOT_FOUND;
extern const TErrorSite WRONG_ELEMENT_TYPE;
extern const char* const WRONG_ELEMENT_TYPE_ERROR;
}  // namespace CashflowUncertaintySource

// The message of a field or project uncertainty whose parent is no cash-flow uncertainty.
extern const char* const NULL_ELEMENT_ADDRESS_ERROR;

// Base of the block, field and project uncertainties ("blockCashflowUncertainty",
// "fieldCashflowUncertainty", "projectCashflowUncertainty"). Each binds, by its nodeId,
// the cash-flow element of its class in the analysed tree and keeps a non-owning pointer
// to it; it writes only the values of item series below it, which the cash-flow reset of
// the next scenario restores.
//
// Binding (updateCashflowElementPointer): the first cash-flow element in depth-first
// pre-order below a root (the root excluded) whose nodeId equals this nodeId exactly; the
// root is the analysis for a block, the element of the parent uncertainty for a field or a
// project, so that a field lies under its block and a project under its block or field.
class TCashflowUncertainty : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    virtual void reset() = 0;
    virtual void update() = 0;

    // The bound element; null before update.
    TCashflowElement* getCashflowElement() const { return m_pCashflowElement; }

protected:
    // The binding above, below pParentCashflowElement. Null root: "pointer with null memory
    // address" (line 104); no element with this nodeId: the same message (line 108); an
    // element whose dynamic type is not exactly boundType:
    // "TCashflowUncertainty::updateCashflowElementPointer: m_pCashflowElement wrong type"
    // (line 112; the pointer keeps the element found).
    void updateCashflowElementPointer(const TFrameworkElement* pParentCashflowElement, const std::type_info& boundType);
    // The binding of a field or a project below the element of its parent uncertainty. A
    // parent that is no cash-flow uncertainty: "null pointer address for element" at the
    // caller's source and site.
    void updateCashflowElementPointerBelowParent(const std::type_info& boundType, const char* sourceFile,
                                                 const TErrorSite& noParentSite);

    TCashflowElement* m_pCashflowElement = nullptr;
};

}  // namespace Kestrava
