/*
 * Fills the totals shared by the nominal and the discounted indicator from an analytic core. A
 * table pairs 22 properties with the core's getters; the net total, the financial exposition and
 * the government take are handled apart. A derived type passes its own net property to resetTotals
 * and storeTotals, and the getter it gives to storeTotals selects the core. storeTotals sets the
 * core's two divisors before it reads any total, and stores the rows in table order.
 */
#include "CashflowTotalsIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticNominalCashflowIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibFramework/FrameworkDocument.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {

// Each value with the core's total of the same row, rows 1 to 22 of the 25.
template <TDiscounting D>
struct TTotalRow {
    // The property side does not depend on D, but the getter side does: each discounting has its
    // own class of totals, and so its own member pointer type.
    TDoubleProperty TCashflowTotalsIndicator::*value;
    double (TAnalyticCashflowTotals<D>::*total)() const;
};
// The order is the order of calculation and storing, so a locked row stops the rows below it. A
// new total needs its property, its name in the constructor and a row here, or it is neither reset
// nor stored.
template <TDiscounting D>
constexpr TTotalRow<D> LINE_ROWS[] = {
    {&TCashflowTotalsIndicator::marketedOilVolumeBbl, &TAnalyticCashflowTotals<D>::getMarketedOilVolumeBbl},
    {&TCashflowTotalsIndicator::marketedGasVolumeM3, &TAnalyticCashflowTotals<D>::getMarketedGasVolumeM3},
    {&TCashflowTotalsIndicator::volumetricMarketedTotalVolumeBoe,
     &TAnalyticCashflowTotals<D>::getVolumetricMarketedTotalVolumeBoe},
    {&TCashflowTotalsIndicator::economicMarketedTotalVolumeBoe,
     &TAnalyticCashflowTotals<D>::getEconomicMarketedTotalVolumeBoe},
    {&TCashflowTotalsIndicator::producedOilVolumeBbl, &TAnalyticCashflowTotals<D>::getProducedOilVolumeBbl},
    {&TCashflowTotalsIndicator::producedGasVolumeM3, &TAnalyticCashflowTotals<D>::getProducedGasVolumeM3},
    {&TCashflowTotalsIndicator::volumetricProducedTotalVolumeBoe,
     &TAnalyticCashflowTotals<D>::getVolumetricProducedTotalVolumeBoe},
    {&TCashflowTotalsIndicator::energeticProducedTotalVolumeBoe,
     &TAnalyticCashflowTotals<D>::getEnergeticProducedTotalVolumeBoe},
    {&TCashflowTotalsIndicator::directRevenue, &TAnalyticCashflowTotals<D>::getDirectRevenue},
    {&TCashflowTotalsIndicator::indirectRevenue, &TAnalyticCashflowTotals<D>::getIndirectRevenue},
    {&TCashflowTotalsIndicator::investmentSignatureBonus, &TAnalyticCashflowTotals<D>::getInvestmentSignatureBonus},
    {&TCashflowTotalsIndicator::investmentExplorationPhase, &TAnalyticCashflowTotals<D>::getInvestmentExplorationPhase},
    {&TCashflowTotalsIndicator::investmentProductionPhase, &TAnalyticCashflowTotals<D>::getInvestmentProductionPhase},
    {&TCashflowTotalsIndicator::investmentAbandonmentPhase, &TAnalyticCashflowTotals<D>::getInvestmentAbandonmentPhase},
    {&TCashflowTotalsIndicator::residualValue, &TAnalyticCashflowTotals<D>::getResidualValue},
    {&TCashflowTotalsIndicator::operationalCost, &TAnalyticCashflowTotals<D>::getOperationalCost},
    {&TCashflowTotalsIndicator::otherExpenses, &TAnalyticCashflowTotals<D>::getOtherExpenses},
    {&TCashflowTotalsIndicator::petroleumTaxPayment, &TAnalyticCashflowTotals<D>::getPetroleumTaxPayment},
    {&TCashflowTotalsIndicator::incomeTaxPayment, &TAnalyticCashflowTotals<D>::getIncomeTaxPayment},
    {&TCashflowTotalsIndicator::creditTaxRecovery, &TAnalyticCashflowTotals<D>::getCreditTaxRecovery},
    {&TCashflowTotalsIndicator::totalRevenue, &TAnalyticCashflowTotals<D>::getTotalRevenue},
    {&TCashflowTotalsIndicator::totalExpense, &TAnalyticCashflowTotals<D>::getTotalExpense}};

}  // namespace

// The net total's property belongs to the derived type and does not exist yet while this
// constructor runs, which is why it is passed to the methods below as an argument.
TCashflowTotalsIndicator::TCashflowTotalsIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      marketedOilVolumeBbl("marketedOilVolumeBbl"),
      marketedGasVolumeM3("marketedGasVolumeM3"),
      volumetricMarketedTotalVolumeBoe("volumetricMarketedTotalVolumeBoe"),
      economicMarketedTotalVolumeBoe("economicMarketedTotalVolumeBoe"),
      producedOilVolumeBbl("producedOilVolumeBbl"),
      producedGasVolumeM3("producedGasVolumeM3"),
      volumetricProducedTotalVolumeBoe("volumetricProducedTotalVolumeBoe"),
      energeticProducedTotalVolumeBoe("energeticProducedTotalVolumeBoe"),
      directRevenue("directRevenue"),
      indirectRevenue("indirectRevenue"),
      investmentSignatureBonus("investmentSignatureBonus"),
      investmentExplorationPhase("investmentExplorationPhase"),
      investmentProductionPhase("investmentProductionPhase"),
      investmentAbandonmentPhase("investmentAbandonmentPhase"),
      residualValue("residualValue"),
      operationalCost("operationalCost"),
      otherExpenses("otherExpenses"),
      petroleumTaxPayment("petroleumTaxPayment"),
      incomeTaxPayment("incomeTaxPayment"),
      creditTaxRecovery("creditTaxRecovery"),
      totalRevenue("totalRevenue"),
      totalExpense("totalExpense"),
      financialExposition("financialExposition"),
      governmentTake("governmentTake") {}

TCashflowTotalsIndicator::~TCashflowTotalsIndicator() = default;

void TCashflowTotalsIndicator::createChildren() {}

// Uses 0.0 as the absent value, so a total without an input starts as an empty sum. A locked value
// is left as it is.
void TCashflowTotalsIndicator::resetTotals(TDoubleProperty& net) {
    // Only the property column is used here, and it is the same for both discountings, so the
    // nominal table also serves the discounted indicator.
    for (const auto& row : LINE_ROWS<TDiscounting::NOMINAL>) {
        resetIndicatorValue(this->*row.value, 0.0);
    }
    // Pointers, because a braced list cannot hold references and a list of the properties
    // themselves would work on copies.
    for (TDoubleProperty* pValue : {&net, &financialExposition, &governmentTake}) {
        resetIndicatorValue(*pValue, 0.0);
    }
}

// TCore is deduced from the class in the getter's pointer type. The getter must therefore be
// declared in the core class itself: a pointer to an inherited one would name the base class and
// select another instantiation.
template <class TCore>
void TCashflowTotalsIndicator::storeTotals(TDoubleProperty& net, double (TCore::*netTotal)() const) {
    TCore core(findReportedCashflow(*this));
    // Both divisors must be set before the first getter is called, as they scale the totals. A
    // volume of 2,500,000 with scope weight 0.5 adds 2,500,000 * 0.5 / 1e6 = 1.25, and with a
    // discount factor of 0.9 it adds 1.125 to the discounted total.
    core.setVolumeDivisor(VOLUME_UNIT_DIVISOR);
    core.setMonetaryUnitDivisor(getDocument<TFrameworkDocument>()->getMonetaryUnitFactor());
    for (const auto& row : LINE_ROWS<TCore::DISCOUNTING>) {
        (this->*row.value).setValue((core.*row.total)());
    }
    // Called through the pointer because the getter's name differs between the cores, for example
    // getNetPresentValue in the discounted one.
    net.setValue((core.*netTotal)());
    // The lowest running sum, not the final one: net cash flows of -10, -5 and 20 run through -10,
    // -15 and 5, so the exposition is -15 while the net total is 5.
    financialExposition.setValue(core.getFinancialExposition());
    governmentTake.setValue(core.getGovernmentTake());
}

// The template's body is visible in this source file only, so the two cores used by the derived
// types are instantiated here. A further core type would need its own line, or the link fails.
template void TCashflowTotalsIndicator::storeTotals(TDoubleProperty&,
                                                    double (TAnalyticNominalCashflowIndicator::*)() const);
template void TCashflowTotalsIndicator::storeTotals(TDoubleProperty&,
                                                    double (TAnalyticDiscountedCashflowIndicator::*)() const);

}  // namespace Kestrava
