#pragma once

#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/ReportElement.h"

namespace Kestrava {
namespace Brazil {

// The production-sharing tax account of the cash flow above this report's container, period by
// period ("productionSharingTaxReport"). Every series shows the account series of the same name,
// scaled to the scope of the analysis:
//
//   money (the others)    line(k) = (a(k) * w(k)) / m(k)     (the input's money unit)
//   energeticProducedOilVolumeBoe, energeticProducedGasVolumeBoe:
//                         line(k) = (a(k) * w(k)) / 1e6      (millions of boe)
//   producerWellsNumber, fieldAverageWellProductionBopd, fieldProfitOilGovernmentPercentage,
//   fieldCostOilRecoveryPercentage:
//                         line(k) = a(k) * w(k)
//
// a the account series, w the document's evaluation weights (scope weights), m its
// money-unit factors.
class TProductionSharingTaxReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TProductionSharingTaxReport, "productionSharingTaxReport");

    TProductionSharingTaxReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProductionSharingTaxReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;
    // Every series from the account (TProductionSharingTaxAccount child of exactly that type of the cash
    // flow), in declared order (the argument is not used). No cash flow above the
    // container: TException "pointer with null memory address" (line 22); no such account:
    // getChild's TException; a locked series or vectors of different lengths: the standard
    // errors of storeScaledLine.
    void calculate(double scenarioValue) override;

    // The series in declared order.
    std::vector<TMathVectorProperty*> getSeriesList();

    TMathVectorProperty energeticProducedOilVolumeBoe;
    TMathVectorProperty energeticProducedGasVolumeBoe;
    TMathVectorProperty oilGrossRevenue;
    TMathVectorProperty gasGrossRevenue;
    TMathVectorProperty recoveryInvestmentExplorationPhase;
    TMathVectorProperty recoveryInvestmentProductionPhase;
    TMathVectorProperty recoveryProvisioningAbandonmentPhase;
    TMathVectorProperty recoveryFixedOperationalCost;
    TMathVectorProperty recoveryVariableOperationalCost;
    TMathVectorProperty recoveryImportedGasVariableCost;
    TMathVectorProperty recoveryConsumedGasVariableCost;
    TMathVectorProperty recoveryContingentExpense;
    TMathVectorProperty recoveryIncreaseDeltaCostOil;
    TMathVectorProperty recoveryDecreaseDeltaCostOil;
    TMathVectorProperty producerWellsNumber;
    TMathVectorProperty fieldAverageWellProductionBopd;
    TMathVectorProperty fieldProfitOilGovernmentPercentage;
    TMathVectorProperty fieldProductionGrossRevenue;
    TMathVectorProperty fieldGovernmentRoyaltyPayment;
    TMathVectorProperty fieldCostOilExpenseRecognized;
    TMathVectorProperty fieldCostOilRecoveryPercentage;
    TMathVectorProperty fieldCostOilEffectivelyRecovered;
    TMathVectorProperty fieldCostOilAccumulatedBalance;
    TMathVectorProperty fieldProfitOilProducionSharing;
    TMathVectorProperty fieldProfitOilGovernmentPayment;
    TMathVectorProperty incrementalGovernmentRoyaltyPayment;
    TMathVectorProperty incrementalProfitOilGovernmentPayment;
};

}  // namespace Brazil
}  // namespace Kestrava
