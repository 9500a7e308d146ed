#pragma once

#include <string>

#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The totals of the cash flow that holds an indicator's container, shared by the
// nominal and the discounted cash-flow indicators (the cores of TAnalyticCashflowTotals):
//
//   line total(s)       = 0.0 + sum over k of x(k)    (22 lines and the net cash flow)
//   financialExposition = min over k of c(k), c(k) = c(k-1) + x(k), x the netCashflow line
//   governmentTake      = sum of the tax line / sum of the pre-tax line (0.0 when not finite)
//
// x(k) = (s(k) * w(k)) / d(k), times DF(k) in the discounted indicator: w the scope
// weights, d 1e6 for volumes (millions) and the document's money-unit factor for money
// (the input's money unit), DF the document's discount factors. The thin types hold and
// name the net cash flow's total (netCashflow, netPresentValue), the 23rd of the 25.
class TCashflowTotalsIndicator : public TIndicatorElement {
public:
    ~TCashflowTotalsIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;

    TDoubleProperty marketedOilVolumeBbl;
    TDoubleProperty marketedGasVolumeM3;
    TDoubleProperty volumetricMarketedTotalVolumeBoe;
    TDoubleProperty economicMarketedTotalVolumeBoe;
    TDoubleProperty producedOilVolumeBbl;
    TDoubleProperty producedGasVolumeM3;
    TDoubleProperty volumetricProducedTotalVolumeBoe;
    TDoubleProperty energeticProducedTotalVolumeBoe;
    TDoubleProperty directRevenue;
    TDoubleProperty indirectRevenue;
    TDoubleProperty investmentSignatureBonus;
    TDoubleProperty investmentExplorationPhase;
    TDoubleProperty investmentProductionPhase;
    TDoubleProperty investmentAbandonmentPhase;
    TDoubleProperty residualValue;
    TDoubleProperty operationalCost;
    TDoubleProperty otherExpenses;
    TDoubleProperty petroleumTaxPayment;
    TDoubleProperty incomeTaxPayment;
    TDoubleProperty creditTaxRecovery;
    TDoubleProperty totalRevenue;
    TDoubleProperty totalExpense;
    TDoubleProperty financialExposition;
    TDoubleProperty governmentTake;

protected:
    TCashflowTotalsIndicator(TXmlDocument* pOwnerDocument, const std::string& name);

    // Each unlocked value, net (the thin type's property of the net cash flow's total)
    // included, := its input when it has one, else 0.0.
    void resetTotals(TDoubleProperty& net);
    // Every value from a core of type TCore (the nominal or the discounted one), in the
    // order of the 25 rows, net := the core's netTotal the 23rd; a locked value fails
    // with "Cannot modify a locked property." and the values after it are not computed.
    // The core's errors propagate.
    template <class TCore>
    void storeTotals(TDoubleProperty& net, double (TCore::*netTotal)() const);
};

}  // namespace Kestrava
