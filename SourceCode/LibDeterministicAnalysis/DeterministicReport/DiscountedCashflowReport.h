#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The discounted standard lines of the cash flow above this report's container, period
// by period ("discountedCashflowReport"):
//
//   line(k) = ((s(k) * w(k)) / d(k)) * DF(k)
//
// s the cash-flow series of the same name, w the document's evaluation weights (scope
// weights), d 1e6 for the eight volume lines (millions) and the document's money-unit
// factor for the fifteen money lines, DF the document's discount factors; and
// cashflowDiscountFactor, the discount factors themselves (neither weighted nor
// divided).
// Summed over the periods in order from 0.0, each line gives the total of the same
// name of the discounted cash-flow indicator.
class TDiscountedCashflowReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TDiscountedCashflowReport, "discountedCashflowReport");

    TDiscountedCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDiscountedCashflowReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;
    // Every line from the cash flow, in declared order, then cashflowDiscountFactor (the
    // argument is not used). No cash flow above the container: the calculator's
    // TException, nothing written; a locked series or vectors of different lengths:
    // the standard errors, the lines before it keeping their new values.
    void calculate(double scenarioValue) override;

    TMathVectorProperty marketedOilVolumeBbl;
    TMathVectorProperty marketedGasVolumeM3;
    TMathVectorProperty volumetricMarketedTotalVolumeBoe;
    TMathVectorProperty economicMarketedTotalVolumeBoe;
    TMathVectorProperty producedOilVolumeBbl;
    TMathVectorProperty producedGasVolumeM3;
    TMathVectorProperty volumetricProducedTotalVolumeBoe;
    TMathVectorProperty energeticProducedTotalVolumeBoe;
    TMathVectorProperty cashflowDiscountFactor;
    TMathVectorProperty directRevenue;
    TMathVectorProperty indirectRevenue;
    TMathVectorProperty investmentSignatureBonus;
    TMathVectorProperty investmentExplorationPhase;
    TMathVectorProperty investmentProductionPhase;
    TMathVectorProperty investmentAbandonmentPhase;
    TMathVectorProperty residualValue;
    TMathVectorProperty operationalCost;
    TMathVectorProperty otherExpenses;
    TMathVectorProperty petroleumTaxPayment;
    TMathVectorProperty incomeTaxPayment;
    TMathVectorProperty creditTaxRecovery;
    TMathVectorProperty totalRevenue;
    TMathVectorProperty totalExpense;
    TMathVectorProperty netCashflow;
};

}  // namespace Kestrava
