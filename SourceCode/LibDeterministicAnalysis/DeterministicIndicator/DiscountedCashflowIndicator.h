#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The 25 discounted (weighted, divided and discounted) totals of the cash flow that holds this
// indicator's container ("discountedCashflowIndicator"): the 22 line totals, netPresentValue,
// financialExposition and governmentTake of TAnalyticDiscountedCashflowIndicator
// (volumes in millions, money in the input's money unit, the take a ratio).
class TDiscountedCashflowIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TDiscountedCashflowIndicator, "discountedCashflowIndicator");

    TDiscountedCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDiscountedCashflowIndicator() override;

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
    TDoubleProperty netPresentValue;
    TDoubleProperty financialExposition;
    TDoubleProperty governmentTake;
};

}  // namespace Kestrava
