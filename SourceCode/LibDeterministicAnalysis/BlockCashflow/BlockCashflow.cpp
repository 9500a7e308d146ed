/*
 * Computes a block's cash flow by running the generic calculation, placing the signature bonus and
 * folding each child project or field into the block's own series. The full bonus sits in the
 * capex account while the children run, and the income tax regime takes its own scaled copy from
 * there. Only at the end is the account's value scaled in place and booked to expense and net cash
 * flow. Both scalings read the partnership mode from the decision context and the share from the
 * block context.
 */
#include "BlockCashflow.h"

#include "BlockContext.h"
#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibDeterministicAnalysis/CashflowWalk.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/Brazil/IncomeTaxRegime.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {

TBlockCashflow::TBlockCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    if (findChild<TBlockContext>() == nullptr) {
        appendChild(new TBlockContext(pOwnerDocument, getDefaultTag<TBlockContext>()));
    }
}

TBlockCashflow::~TBlockCashflow() = default;

void TBlockCashflow::calculate() {
    TGenericCashflow::calculate();
    addSignatureBonus();
    // Must run before applyWorkingInterestToBonus, because it scales the unscaled bonus itself.
    // With a bonus of 100 and a share of 0.4 the regime gets 40; reading an already scaled account
    // would give 40 * 0.4 = 16.
    addSignatureBonusToIncomeTax();
    TBlockContext* pBlockContext = getChild<TBlockContext>();
    for (TGenericCashflow* pNode : getChildrenOf<TGenericCashflow>()) {
        if (auto* pProject = dynamic_cast<TProjectCashflow*>(pNode)) {
            calculateAndAddChild(*this, *pProject);
        } else if (auto* pField = dynamic_cast<TFieldCashflow*>(pNode)) {
            pField->calculate();
            add(*pField);
            pBlockContext->resetPetroleumTaxRegimeAfterField();
            if (pField->m_bStopAfterCalculation) {
                // Ends the calculation with this field's id. The bonus is then neither scaled nor
                // booked to totalExpense and netCashflow, so the block's figures stay partial.
                throw TStopException(pField->nodeId.getValue());
            }
        }
    }
    applyWorkingInterestToBonus();

    const TMathVector& bonus = getChild<TCapexAccount>()->investmentSignatureBonus.getValue();
    investmentSignatureBonus.setValue(bonus);
    totalExpense.getValueForUpdate() += bonus;
    netCashflow.getValueForUpdate() -= bonus;
}

void TBlockCashflow::addSignatureBonus() {
    const TBlockContext* pBlockContext = getChild<TBlockContext>();
    TCapexAccount* pCapexAccount = getChild<TCapexAccount>();
    const TDate& signature = pBlockContext->signatureDate.getValue();
    if (signature.is_special()) {
        return;
    }
    const std::vector<TDatePeriod>& periods = getDocument<TFrameworkDocument>()->getCashflowPeriods();
    for (std::size_t k = 0; k < periods.size(); ++k) {
        // last() is the period's final day, so both ends count: with monthly periods starting in
        // January, a signature on 31 March gives k = 2.
        if (periods[k].begin() <= signature && signature <= periods[k].last()) {
            TMathVector& bonus = pCapexAccount->investmentSignatureBonus.getValueForUpdate();
            if (k >= bonus.size()) {
                throw std::runtime_error(SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
            }
            bonus[k] = pBlockContext->signatureBonus.getValue();
            return;
        }
    }
}

void TBlockCashflow::addSignatureBonusToIncomeTax() {
    const TDecisionContext* pDecisionContext = getContext<TDecisionContext>();
    const TCapexAccount* pCapexAccount = getChild<TCapexAccount>();
    Brazil::TIncomeTaxRegime* pIncomeTaxRegime =
        getAncestor<TPortfolioCashflow>()->getChild<Brazil::TIncomeTaxRegime>();
    const TMathVector& bonus = pCapexAccount->investmentSignatureBonus.getValue();
    TMathVector& regimeBonus = pIncomeTaxRegime->m_signatureBonus;
    const std::uint32_t partnership = pDecisionContext->partnershipAnalysisEnumValue.getValue();
    if (partnership == TPartnershipAnalysisEnumProperty::NO_PARTNERSHIP) {
        regimeBonus += bonus;
        return;
    }
    const TMathVector& share = getChild<TBlockContext>()->blockWorkingInterest.getValue();
    // Both sizes are checked before the loop, so a mismatch throws with the regime's series
    // untouched.
    SeriesOperations::requireSameSize(bonus, share, SeriesOperations::TIMES_SIZE_ERROR);
    SeriesOperations::requireSameSize(regimeBonus, bonus, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        // A mode other than NO_PARTNERSHIP and COMPANY_SHARE takes the remainder: a share of 0.3
        // gives a factor of 0.7.
        const double factor =
            partnership == TPartnershipAnalysisEnumProperty::COMPANY_SHARE ? share[i] : 1.0 - share[i];
        regimeBonus[i] += bonus[i] * factor;
    }
}

// Scales in place, so a second call would apply the share twice: 100 at 0.4 becomes 40, then 16.
void TBlockCashflow::applyWorkingInterestToBonus() {
    const std::uint32_t partnership = getContext<TDecisionContext>()->partnershipAnalysisEnumValue.getValue();
    if (partnership == TPartnershipAnalysisEnumProperty::NO_PARTNERSHIP) {
        return;
    }
    const TMathVector& share = getChild<TBlockContext>()->blockWorkingInterest.getValue();
    TMathVector& bonus = getChild<TCapexAccount>()->investmentSignatureBonus.getValueForUpdate();
    SeriesOperations::requireSameSize(bonus, share, SeriesOperations::TIMES_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        bonus[i] *= partnership == TPartnershipAnalysisEnumProperty::COMPANY_SHARE ? share[i] : 1.0 - share[i];
    }
}

}  // namespace Kestrava
