/*
 * Ties an uncertainty to the account it varies. The enclosing project uncertainty must have bound
 * its cash flow first, because the search runs over that cash flow's direct children. The pointer
 * found is then what getBoundAccount hands out during simulation, as a reference that is never
 * null.
 */
#include "AccountUncertainty.h"

#include "LibFramework/AccountElement.h"
#include "LibFramework/Cashflow/CashflowElement.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"

namespace Kestrava {

namespace AccountUncertaintySource {
const char* const SOURCE_FILE = "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\AccountUncertainty";
const TErrorSite PROJECT_NOT_BOUND{127, "pParentCashflowElement == nullptr"};
const TErrorSite ACCOUNT_NOT_FOUND{131, "m_pAccountElement == nullptr"};
const TErrorSite SIMULATION_WITHOUT_ACCOUNT{142, "m_pAccountElement == nullptr"};
}  // namespace AccountUncertaintySource

void TAccountUncertainty::updateAccountElementPointer(const std::type_info& accountType) {
    using namespace AccountUncertaintySource;
    const TCashflowElement* pParentCashflowElement = getAncestor<TProjectCashflowUncertainty>()->getCashflowElement();
    if (pParentCashflowElement == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, PROJECT_NOT_BOUND);
    }
    // Cleared first, so that a failed search leaves no account from an earlier binding behind.
    m_pAccountElement = nullptr;
    for (TXmlNode* pNode = pParentCashflowElement->getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        // Compares the dynamic type exactly: an account of a class derived from accountType is
        // passed over, which dynamic_cast alone would accept.
        if (typeid(*pNode) == accountType) {
            m_pAccountElement = dynamic_cast<TAccountElement*>(pNode);
            break;
        }
    }
    if (m_pAccountElement == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, ACCOUNT_NOT_FOUND);
    }
}

TAccountElement& TAccountUncertainty::getBoundAccount() const {
    if (m_pAccountElement == nullptr) {
        throw TException(LOGIC_ERROR, AccountUncertaintySource::SOURCE_FILE,
                         AccountUncertaintySource::SIMULATION_WITHOUT_ACCOUNT);
    }
    return *m_pAccountElement;
}

}  // namespace Kestrava
