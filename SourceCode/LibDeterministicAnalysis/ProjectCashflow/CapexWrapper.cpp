/*
 * Totals a project's capital items into the investment and residual-value series of its capex
 * account. The project type decides which phase receives the sums; a project of neither type gets
 * none. A signature bonus on the account is rejected before any total is formed. No deduction flag
 * or tax credit plays a part here: investments are summed at expected value.
 */
#include "CapexWrapper.h"

#include "ItemSums.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "ProjectContext.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\CapexWrapper";
const TErrorSite NULL_ACCOUNT{27, "m_pCapexAccount == nullptr"};
const TErrorSite SIGNATURE_BONUS_IN_PROJECT{54, "m_pCapexAccount->investmentSignatureBonus.sum() != 0"};

using namespace ItemSums;
}  // namespace

// The pointer is borrowed and is not tested again after this check.
TCapexWrapper::TCapexWrapper(TCapexAccount* pCapexAccount) : m_pCapexAccount(pCapexAccount) {
    if (m_pCapexAccount == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_ACCOUNT);
    }
}

void TCapexWrapper::calculate() {
    TCapexAccount& a = *m_pCapexAccount;
    a.calculate();
    const TMathVector& bonus = a.investmentSignatureBonus.getValue();
    // An empty bonus series counts as no bonus, and its sum is not taken.
    if (!bonus.empty() && bonus.sum() != 0.0) {
        throw TException(MISUSE_OF_VARIABLE_ERROR + a.investmentSignatureBonus.getName(), SOURCE_FILE,
                         SIGNATURE_BONUS_IN_PROJECT);
    }
    const TProjectContext* pProjectContext = a.getParentNode()->getChild<TProjectContext>();
    const bool exploration = pProjectContext->isExplorationProject();
    const bool production = pProjectContext->isProductionProject();
    if (exploration) {
        calculateExplorationInvestment();
    }
    if (production) {
        calculateProductionInvestment();
        // Abandonment cost gets a series of its own and is not part of investmentProductionPhase.
        assignSeriesSum<TAbandonmentCapexItem>(a, &TAbandonmentCapexItem::expectedValue, a.investmentAbandonmentPhase);
    }
    if (exploration) {
        // Only tangible items contribute a residual value.
        assignSeriesSum<TTangibleCapexItem>(a, &TTangibleCapexItem::residualValue, a.residualValueExplorationPhase);
    }
    if (production) {
        assignSeriesSum<TTangibleCapexItem>(a, &TTangibleCapexItem::residualValue, a.residualValueProductionPhase);
    }
}

// The intangible sum is assigned first and the tangible sum added to it. In the reverse order the
// assignment would wipe out the tangible part: 40 and 60 must give 100, not 40.
void TCapexWrapper::calculateExplorationInvestment() {
    TCapexAccount& a = *m_pCapexAccount;
    assignSeriesSum<TIntangibleCapexItem>(a, &TIntangibleCapexItem::expectedValue, a.investmentExplorationPhase);
    addSeriesSum<TTangibleCapexItem>(a, &TTangibleCapexItem::expectedValue, a.investmentExplorationPhase);
}

// Follows the same assign-then-add order as the exploration step, so repeating it does not double
// the total.
void TCapexWrapper::calculateProductionInvestment() {
    TCapexAccount& a = *m_pCapexAccount;
    assignSeriesSum<TIntangibleCapexItem>(a, &TIntangibleCapexItem::expectedValue, a.investmentProductionPhase);
    addSeriesSum<TTangibleCapexItem>(a, &TTangibleCapexItem::expectedValue, a.investmentProductionPhase);
}

}  // namespace Kestrava
