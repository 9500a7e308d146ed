/*
 * Works out a project's cash flow from its own accounts, stage by stage, and leaves the results in
 * the object's series. A stage typically fills an account through a wrapper, lets a tax regime see
 * or charge it, then copies or sums its series into the project's. Later stages build on earlier
 * ones: expenses add to the residual value set by capex, partnership scaling works on filled
 * accounts, and income tax uses the scaled base. reset must run before calculate, because it finds
 * the decision context and petroleum tax regime. The income tax regime belongs to the portfolio
 * and keeps state between calls.
 */
#include "ProjectCashflow.h"

#include "Brazil/DirectTaxWrapper.h"
#include "Brazil/IndirectTaxWrapper.h"
#include "CapexWrapper.h"
#include "ExpensesWrapper.h"
#include "ItemSums.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/IndirectTaxAccount/Brazil/IndirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/PetroleumTaxRegime.h"
#include "LibDeterministicAnalysis/DeterministicContext.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldContext.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/Brazil/IncomeTaxRegime.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "OpexWrapper.h"
#include "PetroleumTaxWraper.h"
#include "ProjectContext.h"
#include "RevenueWrapper.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDeterministicAnalysis\\ProjectCashflow\\ProjectCashflow";
const TErrorSite NO_PETROLEUM_TAX_REGIME{70, "m_pPetroleumTaxRegime == nullptr"};

using namespace ItemSums;
using SeriesOperations::requireSameSize;

// The partnership series a project receives: the given input, or zeros of the timeline
// when the input document gave none (the series' reset value).
void assignInputOrZeros(TMathVectorProperty& target, const TMathVectorProperty& source, std::size_t n) {
    // Source and target may be the same property, as in the company-share case; the value is then
    // written over from its own input, which drops whatever scaling the value had.
    if (source.getInput().empty()) {
        target.getValueForUpdate().assignZeros(n);
    } else {
        target.setValue(source.getInput());
    }
}

// target := -source (sign bit flipped, as the unary minus of TMathVector).
void assignNegated(TMathVectorProperty& target, const TMathVector& source) {
    // Storing the old value with its sign turned lets calculateIncomeTax reach "new minus old"
    // with a single += afterwards, without a temporary series.
    TMathVector& value = target.getValueForUpdate();
    value.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        value[i] = -source[i];
    }
}
}  // namespace

TProjectCashflow::TProjectCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    if (findChild<TProjectContext>() == nullptr) {
        appendChild(new TProjectContext(pOwnerDocument, getDefaultTag<TProjectContext>()));
    }
}

TProjectCashflow::~TProjectCashflow() = default;

void TProjectCashflow::reset() {
    TGenericCashflow::reset();
    m_pDecisionContext = getContext<TDecisionContext>();
    // The regime is looked up from the block above, not from the project itself. calculate uses
    // this pointer without testing it, so a missing regime has to stop the run here.
    m_pPetroleumTaxRegime = getUpwardAssetContext<TBlockContext>()->findPetroleumTaxRegime();
    if (m_pPetroleumTaxRegime == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NO_PETROLEUM_TAX_REGIME);
    }
}

TMathVector TProjectCashflow::getActivityTotals() const {
    // Costs are added to revenue, not taken off it: revenue 100, investment 40, opex 20 and other
    // expense 5 give 165 for the period. The result measures size and is not a cash flow.
    TMathVector totals(getTimelineSize(), 0.0);
    totals += getChild<TRevenueAccount>()->getItemsTotal();
    totals += getChild<TCapexAccount>()->getItemsInvestment();
    totals += getChild<TOpexAccount>()->getItemsTotal();
    totals += getChild<TExpenseAccount>()->getOtherExpense();
    return totals;
}

TMathVector TProjectCashflow::getProductionTotals() const {
    const TRevenueAccount* pRevenueAccount = getChild<TRevenueAccount>();
    // The oil sum creates the series and the gas sum is added into it, so 30 of oil and 12 of gas
    // in a period give 42.
    TMathVector totals = pRevenueAccount->sumItemValues<TOilRevenueItem>(&TOilRevenueItem::getProducedRate);
    pRevenueAccount->addItemValues<TGasRevenueItem>(totals, &TGasRevenueItem::getProducedRate);
    return totals;
}

void TProjectCashflow::calculate() {
    // The order of the stages matters. The regime sees revenue, capex, opex and expenses before it
    // charges petroleum tax, the direct tax stage may rescale all that came before, and the totals
    // come last so that they pick up the scaled series and the income tax.
    TGenericCashflow::calculate();
    calculateRevenue();
    calculateCapex();
    calculateOpex();
    calculateExpenses();
    calculatePetroleumTax();
    calculateIndirectTax();
    calculateDirectTax();
    calculateTotals();
}

void TProjectCashflow::calculateRevenue() {
    TRevenueAccount* pAccount = getChild<TRevenueAccount>();
    TRevenueWrapper(pAccount).calculate();
    // The regime is given the filled account before the project copies from it, so the copies
    // below hold the account as it stands after that call.
    m_pPetroleumTaxRegime->accumulateRevenue(*pAccount);
    const TRevenueAccount& a = *pAccount;
    copySeries(a.marketedOilVolumeBbl, marketedOilVolumeBbl);
    copySeries(a.marketedGasVolumeM3, marketedGasVolumeM3);
    copySeries(a.volumetricMarketedTotalVolumeBoe, volumetricMarketedTotalVolumeBoe);
    copySeries(a.economicMarketedTotalVolumeBoe, economicMarketedTotalVolumeBoe);
    copySeries(a.brentMarketedTotalVolumeBoe, brentMarketedTotalVolumeBoe);
    copySeries(a.producedOilVolumeBbl, producedOilVolumeBbl);
    copySeries(a.producedGasVolumeM3, producedGasVolumeM3);
    assignSum(volumetricProducedTotalVolumeBoe, a.volumetricProducedOilVolumeBoe.getValue(),
              a.volumetricProducedGasVolumeBoe.getValue());
    assignSum(energeticProducedTotalVolumeBoe, a.energeticProducedOilVolumeBoe.getValue(),
              a.energeticProducedGasVolumeBoe.getValue());
    directRevenue.setValue(a.getDirectRevenue());
    assignSum(indirectRevenue, a.indirectTaxableRevenue.getValue(), a.indirectNonTaxableRevenue.getValue(),
              a.indirectRevenuePartnership.getValue());
}

void TProjectCashflow::calculateCapex() {
    TCapexAccount* pAccount = getChild<TCapexAccount>();
    TCapexWrapper(pAccount).calculate();
    m_pPetroleumTaxRegime->accumulateCapex(*pAccount);
    copySeries(pAccount->investmentSignatureBonus, investmentSignatureBonus);
    copySeries(pAccount->investmentExplorationPhase, investmentExplorationPhase);
    copySeries(pAccount->investmentProductionPhase, investmentProductionPhase);
    copySeries(pAccount->investmentAbandonmentPhase, investmentAbandonmentPhase);
    // This assignment replaces the residual value, while calculateExpenses adds the contingent
    // part to it. Capex must therefore run first in each calculation: 8 from exploration plus 12
    // from production gives 20, and a contingent residual of 3 then makes it 23.
    assignSum(residualValue, pAccount->residualValueExplorationPhase.getValue(),
              pAccount->residualValueProductionPhase.getValue());
}

void TProjectCashflow::calculateOpex() {
    TOpexAccount* pAccount = getChild<TOpexAccount>();
    TOpexWrapper(pAccount).calculate();
    m_pPetroleumTaxRegime->accumulateOpex(*pAccount);
    assignSum(operationalCost, pAccount->fixedOperationalCost.getValue(), pAccount->variableOperationalCost.getValue(),
              pAccount->importedGasVariableCost.getValue());
}

void TProjectCashflow::calculateExpenses() {
    TExpenseAccount* pAccount = getChild<TExpenseAccount>();
    TExpensesWrapper(pAccount).calculate();
    m_pPetroleumTaxRegime->calculateExpenses(*pAccount);
    pAccount->assignTotalExpenseTo(otherExpenses);
    // Adds to the value written by calculateCapex. Running this stage again without that one would
    // count the contingent residual twice.
    residualValue.getValueForUpdate() += pAccount->residualValueContingentExpense.getValue();
}

void TProjectCashflow::calculatePetroleumTax() {
    const std::vector<TPetroleumTaxAccount*>& accounts = getChildrenOf<TPetroleumTaxAccount>();
    // Only the first petroleum tax account is used. With no account the null pointer goes to the
    // wrapper, whose constructor throws, so the dereference on the regime call is never reached
    // with null.
    TPetroleumTaxAccount* pAccount = accounts.empty() ? nullptr : accounts.front();
    TPetroleumTaxWrapper(pAccount).calculate();
    m_pPetroleumTaxRegime->calculatePetroleumTaxes(*pAccount);
    pAccount->assignTaxPaymentTo(petroleumTaxPayment);
}

void TProjectCashflow::calculateIndirectTax() {
    Brazil::TIndirectTaxAccount* pAccount = getChild<Brazil::TIndirectTaxAccount>();
    Brazil::TIndirectTaxWrapper(pAccount).calculate();
    copySeries(pAccount->creditTaxRecovery, creditTaxRecovery);
}

void TProjectCashflow::calculateDirectTax() {
    Brazil::TDirectTaxAccount* pAccount = getChild<Brazil::TDirectTaxAccount>();
    Brazil::TDirectTaxWrapper(pAccount).calculate();
    // The four partnership steps depend on their order. Scaling comes first, then the frozen
    // copies are put right, then the partnership inputs are written so that the share is not
    // applied to them, and last the exchanged values are passed to the direct tax account. Income
    // tax must follow, since it reads its base from that account. Without partnership the series
    // stay at their full amount.
    if (m_pDecisionContext->partnershipAnalysisEnumValue.getValue() !=
        TPartnershipAnalysisEnumProperty::NO_PARTNERSHIP) {
        applyWorkingInterest();
        recopyFrozenSeries();
        exchangePartnershipRevenue();
        exchangePartnershipExpense();
        copySeries(getChild<TRevenueAccount>()->indirectRevenuePartnership, pAccount->indirectRevenuePartnership);
        copySeries(getChild<TExpenseAccount>()->indirectExpensePartnership,
                   pAccount->deductionIndirectExpensePartnership);
    }
    calculateIncomeTax();
}

void TProjectCashflow::applyWorkingInterest() {
    TMathVector& share = m_workingInterestShare;
    // The share is copied into working storage because it is changed below; the block's own
    // working interest stays as it was.
    share = getUpwardAssetContext<TBlockContext>()->blockWorkingInterest.getValue();
    // The field's interest counts only when the direct parent is exactly a TFieldCashflow. With
    // 0.6 for the block and 0.5 for the field, the company's share is 0.3; a project without such
    // a parent uses 0.6 alone.
    if (getParentNode() != nullptr && typeid(*getParentNode()) == typeid(TFieldCashflow)) {
        share *= getUpwardAssetContext<TFieldContext>()->fieldWorkingInterest.getValue();
    }
    // Every mode except COMPANY_SHARE takes the complement, so 0.3 becomes 0.7. NO_PARTNERSHIP is
    // not tested here: calculateDirectTax rules it out before the call, and a direct caller has to
    // do the same.
    if (m_pDecisionContext->partnershipAnalysisEnumValue.getValue() !=
        TPartnershipAnalysisEnumProperty::COMPANY_SHARE) {
        // The partner's view: the complement of the company's share.
        for (double& entry : share) {
            entry = 1.0 - entry;
        }
    }
    // Scales the current values in place, so a second call without recalculating would apply the
    // share twice, turning 0.3 into 0.09.
    multiplyBy(share);
}

void TProjectCashflow::recopyFrozenSeries() {
    const TRevenueAccount* pRevenueAccount = getChild<TRevenueAccount>();
    const TExpenseAccount* pExpenseAccount = getChild<TExpenseAccount>();
    Brazil::TDirectTaxAccount* pDirectTaxAccount = getChild<Brazil::TDirectTaxAccount>();
    const std::pair<const TMathVectorProperty*, TMathVectorProperty*> copies[] = {
        {&pRevenueAccount->indirectTaxableRevenue, &pDirectTaxAccount->indirectTaxableRevenue},
        {&pExpenseAccount->otherGovernmentObligation, &pDirectTaxAccount->deductionOtherGovernmentObligation},
        {&pExpenseAccount->otherTaxablePenalty, &pDirectTaxAccount->deductionOtherTaxablePenalty},
    };
    for (const auto& copy : copies) {
        // Series that are not locked need no new copy, because the scaling has already reached
        // both the source and its copy in the direct tax account.
        if (copy.first->isLocked()) {
            copySeries(*copy.first, *copy.second);
        }
    }
}

void TProjectCashflow::exchangePartnershipRevenue() {
    TRevenueAccount* pRevenueAccount = getChild<TRevenueAccount>();
    const TExpenseAccount* pExpenseAccount = getChild<TExpenseAccount>();
    const std::size_t n = getTimelineSize();
    // The partner's view mirrors the company's: what the company pays out as partnership expense
    // is the partner's revenue. A company expense input of 10 thus becomes partnership revenue of
    // 10 in the partner's case.
    if (m_pDecisionContext->partnershipAnalysisEnumValue.getValue() ==
        TPartnershipAnalysisEnumProperty::COMPANY_SHARE) {
        assignInputOrZeros(pRevenueAccount->indirectRevenuePartnership, pRevenueAccount->indirectRevenuePartnership, n);
    } else {
        assignInputOrZeros(pRevenueAccount->indirectRevenuePartnership, pExpenseAccount->indirectExpensePartnership, n);
    }
    // The project's total was formed before the exchange, so it is built again from the scaled
    // revenues and the new partnership series.
    assignSum(indirectRevenue, pRevenueAccount->indirectTaxableRevenue.getValue(),
              pRevenueAccount->indirectNonTaxableRevenue.getValue(),
              pRevenueAccount->indirectRevenuePartnership.getValue());
}

void TProjectCashflow::exchangePartnershipExpense() {
    const TRevenueAccount* pRevenueAccount = getChild<TRevenueAccount>();
    TExpenseAccount* pExpenseAccount = getChild<TExpenseAccount>();
    const std::size_t n = getTimelineSize();
    // The mirror step of exchangePartnershipRevenue. Both read the inputs, not the current values,
    // so the revenue value written by the first call does not leak into this one.
    if (m_pDecisionContext->partnershipAnalysisEnumValue.getValue() ==
        TPartnershipAnalysisEnumProperty::COMPANY_SHARE) {
        assignInputOrZeros(pExpenseAccount->indirectExpensePartnership, pExpenseAccount->indirectExpensePartnership, n);
    } else {
        assignInputOrZeros(pExpenseAccount->indirectExpensePartnership, pRevenueAccount->indirectRevenuePartnership, n);
    }
    pExpenseAccount->assignTotalExpenseTo(otherExpenses);
}

void TProjectCashflow::calculateIncomeTax() {
    Brazil::TIncomeTaxRegime& regime = *getAncestor<TPortfolioCashflow>()->getChild<Brazil::TIncomeTaxRegime>();
    Brazil::TDirectTaxAccount& dtx = *getChild<Brazil::TDirectTaxAccount>();

    // Keeps the negated state of the portfolio regime before this project is counted; the new
    // state is added after the calculation. If taxable profit goes from 100 to 130, the series
    // holds -100 and then 30; if it falls to 70, the project's increment is -30. These three lines
    // must stay ahead of the regime call, which brings in the new results.
    assignNegated(dtx.incrementalIncomeTaxableProfit, regime.m_incomeTaxableProfit);
    assignNegated(dtx.incrementalIncomeTax, regime.m_incomeTaxAmount);
    assignNegated(dtx.incrementalSocialContributionTax, regime.m_socialContributionAmount);

    // The production adds up in the shared regime, so calling this method again for the same
    // project would count its volume again.
    regime.m_volumetricProduction += volumetricProducedTotalVolumeBoe.getValue();

    TMathVector& revenueBase = m_incomeTaxRevenueBase;
    // The copy starts the working series afresh, so nothing from an earlier run stays in it. All
    // three parts come from the direct tax account, which already holds the scaled and exchanged
    // values when partnership applies.
    revenueBase = dtx.directRevenue.getValue();
    revenueBase += dtx.indirectTaxableRevenue.getValue();
    revenueBase += dtx.indirectRevenuePartnership.getValue();
    TMathVector& deductions = m_incomeTaxDeductions;
    dtx.getTotalDeduction(deductions);
    if (getContext<TDeterministicContext>()->incomeTaxEnumValue.getValue() ==
        TIncomeTaxEnumType::WITH_LOSS_COMPENSATION) {
        regime.calculateWithLossCompensation(revenueBase, deductions);
    } else {
        regime.calculateWithoutLossCompensation(revenueBase, deductions);
    }

    dtx.incrementalIncomeTaxableProfit.getValueForUpdate() += regime.m_incomeTaxableProfit;
    dtx.incrementalIncomeTax.getValueForUpdate() += regime.m_incomeTaxAmount;
    dtx.incrementalSocialContributionTax.getValueForUpdate() += regime.m_socialContributionAmount;

    // The corporate series are the regime's figures as they stand after this project, not
    // increments like the three above.
    dtx.corporateOperationalRevenue.setValue(regime.m_operationalRevenue);
    dtx.corporateOperationalExpense.setValue(regime.m_operationalExpense);
    dtx.corporateSignatureBonusTaxBenefit.setValue(regime.m_signatureBonusTaxBenefit);
    dtx.corporateOperationalProfit.setValue(regime.m_operationalProfit);
    dtx.corporateIncomeTaxLossCompensation.setValue(regime.m_incomeTaxLossCompensation);
    dtx.corporateIncomeTaxLossBalance.setValue(regime.m_incomeTaxLossBalance);
    dtx.corporateIncomeTaxableProfit.setValue(regime.m_incomeTaxableProfit);

    assignSum(incomeTaxPayment, dtx.incrementalIncomeTax.getValue(), dtx.incrementalSocialContributionTax.getValue());
}

void TProjectCashflow::calculateTotals() {
    assignSum(totalRevenue, directRevenue.getValue(), indirectRevenue.getValue());

    // The signature bonus sets the length that every other series must match. All lengths are
    // checked before totalExpense is touched, so a mismatch throws with the old expense intact,
    // and the loop below can index each series by the bonus's size. The error chosen for each
    // check names the operation, plus or minus, that the series takes part in.
    const TMathVector& bonus = investmentSignatureBonus.getValue();
    const TMathVector* const added[] = {&investmentExplorationPhase.getValue(), &investmentProductionPhase.getValue(),
                                        &investmentAbandonmentPhase.getValue()};
    const TMathVector* const addedAfterResidual[] = {&operationalCost.getValue(), &otherExpenses.getValue(),
                                                     &petroleumTaxPayment.getValue(), &incomeTaxPayment.getValue()};
    for (const TMathVector* pSeries : added) {
        requireSameSize(bonus, *pSeries, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    }
    requireSameSize(bonus, residualValue.getValue(), SeriesOperations::MINUS_ASSIGN_SIZE_ERROR);
    for (const TMathVector* pSeries : addedAfterResidual) {
        requireSameSize(bonus, *pSeries, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    }
    requireSameSize(bonus, creditTaxRecovery.getValue(), SeriesOperations::MINUS_ASSIGN_SIZE_ERROR);

    TMathVector& expense = totalExpense.getValueForUpdate();
    expense.resize(bonus.size());
    const TMathVector& residual = residualValue.getValue();
    const TMathVector& credit = creditTaxRecovery.getValue();
    // Each period is summed in one fixed order, because floating-point results can change in the
    // last digits when terms are regrouped. For example, bonus 0, investments 10, 50 and 5, less
    // residual 8, gives 57; costs and taxes of 20, 4, 6 and 3 raise it to 90, and a credit of 2
    // leaves 88.
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        double total = bonus[i];
        for (const TMathVector* pSeries : added) {
            total += (*pSeries)[i];
        }
        total -= residual[i];
        for (const TMathVector* pSeries : addedAfterResidual) {
            total += (*pSeries)[i];
        }
        total -= credit[i];
        expense[i] = total;
    }

    const TMathVector& revenue = totalRevenue.getValue();
    // The expense has the bonus's length and the revenue its own, so the two are compared before
    // netCashflow is resized. Revenue of 120 against expense of 88 gives 32.
    requireSameSize(revenue, expense, SeriesOperations::MINUS_SIZE_ERROR);
    TMathVector& cashflow = netCashflow.getValueForUpdate();
    cashflow.resize(revenue.size());
    for (std::size_t i = 0; i < revenue.size(); ++i) {
        cashflow[i] = revenue[i] - expense[i];
    }
}

}  // namespace Kestrava
