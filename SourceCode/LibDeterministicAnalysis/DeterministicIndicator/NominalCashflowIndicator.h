#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The 25 undiscounted totals of the cash flow that holds this indicator's container
// ("nominalCashflowIndicator"), those of TAnalyticNominalCashflowIndicator:
//
//   line total(s)       = 0.0 + sum over k of (s(k) * w(k)) / d(k)     (22 lines and netCashflow)
//   financialExposition = min over k of c(k), c(k) = c(k-1) + x(k), x the netCashflow line
//   governmentTake      = sum of the tax line / sum of the pre-tax line (0.0 when not finite)
//
// w the scope weights, d 1e6 for volumes (millions) and the document's money-unit
// factor for money (the input's money unit).
class TNominalCashflowIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TNominalCashflowIndicator, "nominalCashflowIndicator");

    TNominalCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TNominalCashflowIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else 0.0.
    void reset() override;
    // Every value from the core, in declared order (the argument is not used); a
    // locked value fails with "Cannot modify a locked property." and the values after
    // it are not computed. The core's errors propagate.
    void calculate(double scenarioValue) override;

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
    TDoubleProperty netCashflow;
    TDoubleProperty financialExposition;
    TDoubleProperty governmentTake;
};

}  // namespace Kestrava
