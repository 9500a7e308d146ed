/*
 * Turns the discounted sums of a break-even solve into a price and unit costs. calculate builds a
 * solver on the reported cash flow and hands it to calculateWith with the mean Brent price as the
 * start of the search. There the solver is evaluated, each sum is divided by the discounted volume
 * and stored through a table of member pointers, and the analysis is then recalculated at the
 * input prices as a check. A reset must come before a new calculate, as it alone clears the flag
 * of a passed check.
 */
#include "BrentProductionUnitaryCostIndicator.h"

#include <limits>

#include "../../LibDecisionAnalysis/DecisionContext.h"
#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticBrentProductionUnitaryCostIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicIndicator\\BrentProductionUnitaryCostIndicator";
const TErrorSite INCONSISTENT_STATE{173, nullptr};

// The nodeId is appended directly, so the text keeps its closing colon and space.
const char* const INCONSISTENT_STATE_ERROR =
    "inconsistent cashflow state after brent production unitary cost calculation ocurred in the element: ";

// Each value with the solver's discounted sum that it divides by the volume, in declared
// order; constantUnitPrice (the price itself) comes first and is not in the table.
struct TUnitRow {
    // Pointers to members, not to objects: one constant table serves every indicator and every
    // solver, which are supplied at the call.
    TDoubleProperty TBrentProductionUnitaryCostIndicator::*value;
    double (TAnalyticBrentProductionUnitaryCostIndicator::*sum)() const;
    // The residual value reduces the cost: its quotient is negated.
    bool negated;
};
using TSolver = TAnalyticBrentProductionUnitaryCostIndicator;
using TIndicator = TBrentProductionUnitaryCostIndicator;
// With a volume of 10, a total expense sum of 400 gives productionUnitCost 40, while a residual
// value sum of 50 gives residualValueUnitCost -5, the one negated row.
constexpr TUnitRow UNIT_ROWS[] = {
    {&TIndicator::productionUnitCost, &TSolver::getDiscountedUsdTotalExpense, false},
    {&TIndicator::directUnitRevenue, &TSolver::getDiscountedUsdDirectRevenue, false},
    {&TIndicator::indirectUnitRevenue, &TSolver::getDiscountedUsdIndirectRevenue, false},
    {&TIndicator::investmentSignatureBonusUnitCost, &TSolver::getDiscountedUsdInvestmentSignatureBonus, false},
    {&TIndicator::investmentExplorationPhaseUnitCost, &TSolver::getDiscountedUsdInvestmentExplorationPhase, false},
    {&TIndicator::investmentProductionPhaseUnitCost, &TSolver::getDiscountedUsdInvestmentProductionPhase, false},
    {&TIndicator::investmentAbandonmentPhaseUnitCost, &TSolver::getDiscountedUsdInvestmentAbandonmentPhase, false},
    {&TIndicator::residualValueUnitCost, &TSolver::getDiscountedUsdResidualValue, true},
    {&TIndicator::operationalUnitCost, &TSolver::getDiscountedUsdOperationalCost, false},
    {&TIndicator::expenseUnitCost, &TSolver::getDiscountedUsdOtherExpenses, false},
    {&TIndicator::petroleumTaxPaymentUnitCost, &TSolver::getDiscountedUsdPetroleumTaxPayment, false},
    {&TIndicator::incomeTaxPaymentUnitCost, &TSolver::getDiscountedUsdIncomeTaxPayment, false},
    {&TIndicator::creditTaxRecoveryUnitCost, &TSolver::getDiscountedUsdCreditTaxRecovery, false}};

// The arithmetic mean of the series, its entries added in order; not-a-number when empty.
double meanOf(const TMathVector& series) {
    // Keeps the division away from a zero count. The periods weigh the same whatever their length:
    // prices 60, 70 and 80 give 70.
    if (series.empty()) {
        return NOT_A_NUMBER;
    }
    return series.sum() / static_cast<double>(series.size());
}

}  // namespace

// The price followed by the thirteen values of UNIT_ROWS in the same order. A new value needs an
// entry in both and a larger array size; a size raised without its entry would leave a null member
// pointer at the end.
const std::array<TDoubleProperty TBrentProductionUnitaryCostIndicator::*, 14>
    TBrentProductionUnitaryCostIndicator::VALUES = {&TIndicator::constantUnitPrice,
                                                    &TIndicator::productionUnitCost,
                                                    &TIndicator::directUnitRevenue,
                                                    &TIndicator::indirectUnitRevenue,
                                                    &TIndicator::investmentSignatureBonusUnitCost,
                                                    &TIndicator::investmentExplorationPhaseUnitCost,
                                                    &TIndicator::investmentProductionPhaseUnitCost,
                                                    &TIndicator::investmentAbandonmentPhaseUnitCost,
                                                    &TIndicator::residualValueUnitCost,
                                                    &TIndicator::operationalUnitCost,
                                                    &TIndicator::expenseUnitCost,
                                                    &TIndicator::petroleumTaxPaymentUnitCost,
                                                    &TIndicator::incomeTaxPaymentUnitCost,
                                                    &TIndicator::creditTaxRecoveryUnitCost};

TBrentProductionUnitaryCostIndicator::TBrentProductionUnitaryCostIndicator(TXmlDocument* pOwnerDocument,
                                                                           const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      constantUnitPrice("constantUnitPrice"),
      productionUnitCost("productionUnitCost"),
      directUnitRevenue("directUnitRevenue"),
      indirectUnitRevenue("indirectUnitRevenue"),
      investmentSignatureBonusUnitCost("investmentSignatureBonusUnitCost"),
      investmentExplorationPhaseUnitCost("investmentExplorationPhaseUnitCost"),
      investmentProductionPhaseUnitCost("investmentProductionPhaseUnitCost"),
      investmentAbandonmentPhaseUnitCost("investmentAbandonmentPhaseUnitCost"),
      residualValueUnitCost("residualValueUnitCost"),
      operationalUnitCost("operationalUnitCost"),
      expenseUnitCost("expenseUnitCost"),
      petroleumTaxPaymentUnitCost("petroleumTaxPaymentUnitCost"),
      incomeTaxPaymentUnitCost("incomeTaxPaymentUnitCost"),
      creditTaxRecoveryUnitCost("creditTaxRecoveryUnitCost") {}

TBrentProductionUnitaryCostIndicator::~TBrentProductionUnitaryCostIndicator() = default;

void TBrentProductionUnitaryCostIndicator::createChildren() {}

void TBrentProductionUnitaryCostIndicator::reset() {
    // Only the flag is cleared and the stored number stays, so getCheckedNetPresentValue has a
    // meaning only while hasCheckedNetPresentValue is true.
    m_hasCheckedNetPresentValue = false;
    // Not-a-number rather than 0.0, so that a solve without a price cannot be taken for a cost of
    // zero.
    resetIndicatorValue(constantUnitPrice, NOT_A_NUMBER);
    for (const TUnitRow& row : UNIT_ROWS) {
        resetIndicatorValue(this->*row.value, NOT_A_NUMBER);
    }
}

// The order of the steps is binding: evaluate leaves the analysis at the break-even price, the
// sums are read from that state, and only then may the check recalculate at the input prices. The
// message, source file and site come from the caller, so each indicator that shares these steps
// reports its own error.
void TBrentProductionUnitaryCostIndicator::calculateWith(TAnalyticBrentProductionUnitaryCostIndicator& solver,
                                                         double referencePrice, const char* inconsistentMessage,
                                                         const char* sourceFile, const TErrorSite& site) {
    solver.evaluate(referencePrice);
    const double volume = solver.m_discountedVolume;
    // When this fails, the values keep what the reset gave them, but the check below still runs,
    // because the search has moved the analysis away from the input prices in this case too.
    if (!isNonFinite(solver.m_breakEvenPrice) && !isNonFinite(volume) && volume != 0.0) {
        // The sums of the state the solve left: the analysis at the break-even price.
        constantUnitPrice.setValue(solver.m_breakEvenPrice);
        for (const TUnitRow& row : UNIT_ROWS) {
            // The sum is read from the solver for each row, so nothing in this loop may
            // recalculate the analysis.
            const double unitValue = (solver.*row.sum)() / volume;
            (this->*row.value).setValue(row.negated ? -unitValue : unitValue);
        }
    }
    // Recalculates at the input prices, which ends the break-even state; no discounted sum for the
    // unit costs may be read after this line.
    solver.m_checkNetPresentValue = solver.computeBaseNetPresentValue();
    // Exact equality with no tolerance, since the same inputs must give the same result. Written
    // as a negated equality so that a not-a-number on either side also raises the error, which a
    // plain != would do as well but a difference compared with a tolerance would not.
    if (!(solver.m_checkNetPresentValue == solver.m_baseNetPresentValue)) {
        throw TException(inconsistentMessage + solver.m_pGenericCashflow->nodeId.getValue(), sourceFile, site);
    }
    // Reached only when the check has passed; after a throw the flag keeps its earlier state,
    // false if a reset came first.
    m_checkedNetPresentValue = solver.m_checkNetPresentValue;
    m_hasCheckedNetPresentValue = true;
}

void TBrentProductionUnitaryCostIndicator::calculate(double /*scenarioValue*/) {
    // The solver lives for this call only, so what is needed later, the checked net present value,
    // is copied into the indicator.
    TAnalyticBrentProductionUnitaryCostIndicator solver(findReportedCashflow(*this));
    const double referencePrice = meanOf(getContext<TDecisionContext>()->brentOilPrice.getValue());
    calculateWith(solver, referencePrice, INCONSISTENT_STATE_ERROR, SOURCE_FILE, INCONSISTENT_STATE);
}

}  // namespace Kestrava
