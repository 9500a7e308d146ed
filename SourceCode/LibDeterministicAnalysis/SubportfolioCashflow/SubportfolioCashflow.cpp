/*
 * Builds a subportfolio node with its context and tax accounts in place, and leaves its
 * calculation to the routine for portfolio levels.
 */
#include "SubportfolioCashflow.h"

#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "SubportfolioContext.h"

namespace Kestrava {

TSubportfolioCashflow::TSubportfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    // Appended only when none is found, so an existing context is kept and not doubled.
    if (findChild<TSubportfolioContext>() == nullptr) {
        appendChild(new TSubportfolioContext(pOwnerDocument, getDefaultTag<TSubportfolioContext>()));
    }
    ensureConcessionTaxAccount();
    ensureOnerousAssignmentTaxAccount();
    ensureProductionSharingTaxAccount();
}

TSubportfolioCashflow::~TSubportfolioCashflow() = default;

void TSubportfolioCashflow::calculate() { calculatePortfolioLevel(*this); }

}  // namespace Kestrava
