#pragma once

#include <array>
#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFoundation/XmlCore/Exception.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

class TAnalyticBrentProductionUnitaryCostIndicator;

// The Brent break-even price and unit costs of the cash flow that holds this indicator's
// container ("brentProductionUnitaryCostIndicator"), from
// TAnalyticBrentProductionUnitaryCostIndicator. All values are taken at the break-even
// price, in US dollars per barrel of oil equivalent, with V the discounted
// Brent-equivalent volume (brentMarketedTotalVolumeBoe) and sum(.) the discounted
// US-dollar sum of a line of the cash flow:
//
//   constantUnitPrice                  = the Brent price at which sum(netCashflow) = 0,
//                                        searched from the mean of brentOilPrice
//   productionUnitCost                 = sum(totalExpense) / V
//   directUnitRevenue                  = sum(directRevenue) / V
//   indirectUnitRevenue                = sum(indirectRevenue) / V
//   investment...UnitCost              = sum(investmentSignatureBonus, ...ExplorationPhase,
//                                        ...ProductionPhase, ...AbandonmentPhase) / V
//   residualValueUnitCost              = -sum(residualValue) / V
//   operationalUnitCost                = sum(operationalCost) / V
//   expenseUnitCost                    = sum(otherExpenses) / V
//   petroleumTaxPaymentUnitCost        = sum(petroleumTaxPayment) / V
//   incomeTaxPaymentUnitCost           = sum(incomeTaxPayment) / V
//   creditTaxRecoveryUnitCost          = sum(creditTaxRecovery) / V
//
// Without a finite break-even price, or with V zero or not finite, no value is written.
// Afterwards the analysis is recalculated at the input prices and its net present value
// must equal, bit for bit, the one computed before the search.
class TBrentProductionUnitaryCostIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TBrentProductionUnitaryCostIndicator, "brentProductionUnitaryCostIndicator");

    TBrentProductionUnitaryCostIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBrentProductionUnitaryCostIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else not-a-number.
    void reset() override;
    // The solve, the fourteen values (all or none; a locked one fails with "Cannot
    // modify a locked property."), then the check: a net present value at the input
    // prices that differs from the first raises TException "inconsistent cashflow state
    // after brent production unitary cost calculation ocurred in the element: " + the
    // element's nodeId (line 173). The argument is not used.
    void calculate(double scenarioValue) override;

    TDoubleProperty constantUnitPrice;
    TDoubleProperty productionUnitCost;
    TDoubleProperty directUnitRevenue;
    TDoubleProperty indirectUnitRevenue;
    TDoubleProperty investmentSignatureBonusUnitCost;
    TDoubleProperty investmentExplorationPhaseUnitCost;
    TDoubleProperty investmentProductionPhaseUnitCost;
    TDoubleProperty investmentAbandonmentPhaseUnitCost;
    TDoubleProperty residualValueUnitCost;
    TDoubleProperty operationalUnitCost;
    TDoubleProperty expenseUnitCost;
    TDoubleProperty petroleumTaxPaymentUnitCost;
    TDoubleProperty incomeTaxPaymentUnitCost;
    TDoubleProperty creditTaxRecoveryUnitCost;

    // The fourteen values in declared (and written) order.
    static const std::array<TDoubleProperty TBrentProductionUnitaryCostIndicator::*, 14> VALUES;

    // After a calculate that passed its check: true, with the net present value at the input
    // prices that the check found; cleared by a reset. The check's recalculation leaves the
    // analysis calculated at the input prices up to the element's stop, the very state an oil
    // solve of the same element begins by computing (TOilProductionUnitaryCostIndicator::
    // calculateAfterBrentSolve).
    bool hasCheckedNetPresentValue() const { return m_hasCheckedNetPresentValue; }
    double getCheckedNetPresentValue() const { return m_checkedNetPresentValue; }

protected:
    // The steps shared by both indicators: evaluate the solver at the reference price,
    // write the values when there is a price and a volume, then the consistency check,
    // whose failure is TException(inconsistentMessage + nodeId, sourceFile, site).
    void calculateWith(TAnalyticBrentProductionUnitaryCostIndicator& solver, double referencePrice,
                       const char* inconsistentMessage, const char* sourceFile, const TErrorSite& site);

private:
    bool m_hasCheckedNetPresentValue = false;
    double m_checkedNetPresentValue = 0.0;
};

}  // namespace Kestrava
