/*
 * Hands a petroleum tax account to the concession, onerous assignment or production sharing
 * wrapper that matches its run-time type. The constructor rejects null; calculate then compares
 * types, builds a temporary wrapper for the match, runs it at once, and throws if none fits.
 * TProjectCashflow runs this step before its regime charges the taxes.
 */
#include "PetroleumTaxWraper.h"

#include <typeinfo>

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/ConcessionTaxWrapper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/OnerousAssignmentTaxWrapper.h"
#include "LibDeterministicAnalysis/ProjectCashflow/Brazil/ProductionSharingTaxWrapper.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\PetroleumTaxWraper";
const TErrorSite NULL_ACCOUNT{25, "m_pPetroleumTaxAccount == nullptr"};
const TErrorSite UNKNOWN_ACCOUNT_TYPE{55, nullptr};
}  // namespace

TPetroleumTaxWrapper::TPetroleumTaxWrapper(TPetroleumTaxAccount* pPetroleumTaxAccount)
    : m_pPetroleumTaxAccount(pPetroleumTaxAccount) {
    if (m_pPetroleumTaxAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TPetroleumTaxWrapper::calculate() {
    // typeid gives the dynamic type of the object, and each comparison is exact: a class derived
    // from one of the three accounts would match none and reach the throw. A match is what makes
    // the static_cast below it valid.
    const std::type_info& type = typeid(*m_pPetroleumTaxAccount);
    if (type == typeid(Brazil::TConcessionTaxAccount)) {
        Brazil::TConcessionTaxWrapper(static_cast<Brazil::TConcessionTaxAccount*>(m_pPetroleumTaxAccount)).calculate();
        return;
    }
    if (type == typeid(Brazil::TOnerousAssignmentTaxAccount)) {
        Brazil::TOnerousAssignmentTaxWrapper(static_cast<Brazil::TOnerousAssignmentTaxAccount*>(m_pPetroleumTaxAccount))
            .calculate();
        return;
    }
    if (type == typeid(Brazil::TProductionSharingTaxAccount)) {
        Brazil::TProductionSharingTaxWrapper(
            *static_cast<Brazil::TProductionSharingTaxAccount*>(m_pPetroleumTaxAccount))
            .calculate();
        return;
    }
    throw TException(INVALID_POINTER_ERROR, SOURCE_FILE, UNKNOWN_ACCOUNT_TYPE);
}

}  // namespace Kestrava
