#pragma once

#include <string>

#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The 23 standard lines of the cash flow above a report's container, period by period,
// shared by the nominal and the discounted cash-flow reports:
//
//   line(k) = (s(k) * w(k)) / d(k)              (nominal)
//   line(k) = ((s(k) * w(k)) / d(k)) * DF(k)    (discounted)
//
// s the cash-flow series of the same name, w the document's evaluation weights (scope
// weights), d 1e6 for the eight volume lines (millions) and the document's money-unit
// factor for the fifteen money lines, DF the document's discount factors. Summed over
// the periods in order from 0.0, each line gives the total of the same name of the
// cash-flow indicator of the same kind.
class TCashflowLinesReport : public TReportElement {
public:
    ~TCashflowLinesReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;

    TMathVectorProperty marketedOilVolumeBbl;
    TMathVectorProperty marketedGasVolumeM3;
    TMathVectorProperty volumetricMarketedTotalVolumeBoe;
    TMathVectorProperty economicMarketedTotalVolumeBoe;
    TMathVectorProperty producedOilVolumeBbl;
    TMathVectorProperty producedGasVolumeM3;
    TMathVectorProperty volumetricProducedTotalVolumeBoe;
    TMathVectorProperty energeticProducedTotalVolumeBoe;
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

protected:
    TCashflowLinesReport(TXmlDocument* pOwnerDocument, const std::string& name);

    // Every line from the cash flow through a lines calculator of type TLines (the
    // nominal or the discounted one), in declared order. No cash flow above the
    // container: the calculator's TException, nothing written; a locked series or
    // vectors of different lengths: the standard errors, the lines before it keeping
    // their new values.
    template <class TLines>
    void storeLines();
};

}  // namespace Kestrava
