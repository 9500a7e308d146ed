/*
 * Gives the portfolio its fixed children and runs the walk that calculates a level from what lies
 * beneath it. The walk first performs the level's own generic calculation, then takes the children
 * in order, calculating and adding one before going on to the next. Both resets also clear the
 * income tax regime, because its vectors accumulate during a walk and would carry into the next
 * one.
 */
#include "PortfolioCashflow.h"

#include "Brazil/IncomeTaxRegime.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockCashflow.h"
#include "LibDeterministicAnalysis/CashflowWalk.h"
#include "LibDeterministicAnalysis/SubportfolioCashflow/SubportfolioCashflow.h"
#include "PortfolioContext.h"

namespace Kestrava {

TPortfolioCashflow::TPortfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    if (findChild<TPortfolioContext>() == nullptr) {
        appendChild(new TPortfolioContext(pOwnerDocument, getDefaultTag<TPortfolioContext>()));
    }
    ensureConcessionTaxAccount();
    ensureOnerousAssignmentTaxAccount();
    ensureProductionSharingTaxAccount();
    if (findChild<Brazil::TIncomeTaxRegime>() == nullptr) {
        appendChild(new Brazil::TIncomeTaxRegime(pOwnerDocument, getDefaultTag<Brazil::TIncomeTaxRegime>()));
    }
}

TPortfolioCashflow::~TPortfolioCashflow() = default;

void TPortfolioCashflow::reset() {
    TGenericCashflow::reset();
    getChild<Brazil::TIncomeTaxRegime>()->resetVectors();
}

void TPortfolioCashflow::resetUpTo(const TCashflowElement& last) {
    TGenericCashflow::resetUpTo(last);
    getChild<Brazil::TIncomeTaxRegime>()->resetVectors();
}

void TPortfolioCashflow::calculate() { calculatePortfolioLevel(*this); }

void calculatePortfolioLevel(TGenericCashflow& level) {
    // The qualified name bypasses virtual dispatch: a plain level.calculate() on a portfolio would
    // come straight back here and recurse without end.
    level.TGenericCashflow::calculate();
    for (TGenericCashflow* pNode : level.getChildrenOf<TGenericCashflow>()) {
        // Only these two kinds are walked; a generic cash flow of another type is passed over and
        // adds nothing to the level.
        if (auto* pSubportfolio = dynamic_cast<TSubportfolioCashflow*>(pNode)) {
            calculateAndAddChild(level, *pSubportfolio);
        } else if (auto* pBlock = dynamic_cast<TBlockCashflow*>(pNode)) {
            calculateAndAddChild(level, *pBlock);
        }
    }
}

}  // namespace Kestrava
