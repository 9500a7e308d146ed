#pragma once

#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/ReportElement.h"

namespace Kestrava {
namespace Brazil {

// The concession tax account of the cash flow above this report's container, period by
// period ("concessionTaxReport"). Every series shows the account series of the same name,
// scaled to the scope of the analysis:
//
//   money (the others)    line(k) = (a(k) * w(k)) / m(k)     (the input's money unit)
//   energeticProducedOilVolumeBoe, energeticProducedGasVolumeBoe:
//                         line(k) = (a(k) * w(k)) / 1e6      (millions of boe)
//   fieldFiscalizedProductionVolumeMm3, fieldProductionYearNumber, fieldSpecialParticipationTaxRate:
//                         line(k) = a(k) * w(k)
//
// a the account series, w the document's evaluation weights (scope weights), m its
// money-unit factors.
class TConcessionTaxReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TConcessionTaxReport, "concessionTaxReport");

    TConcessionTaxReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TConcessionTaxReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;
    // Every series from the account (TConcessionTaxAccount child of exactly that type of the cash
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
    TMathVectorProperty incrementalGovernmentRoyaltyPayment;
    TMathVectorProperty incrementalLandSurfaceRentalPayment;
    TMathVectorProperty deductionIntangibleInvestmentExplorationPhase;
    TMathVectorProperty deductionTangibleDepreciationExplorationPhase;
    TMathVectorProperty deductionIntangibleInvestmentProductionPhase;
    TMathVectorProperty deductionTangibleDepreciationProductionPhase;
    TMathVectorProperty deductionProvisioningAbandonmentPhase;
    TMathVectorProperty deductionFixedOperationalCost;
    TMathVectorProperty deductionVariableOperationalCost;
    TMathVectorProperty deductionImportedGasVariableCost;
    TMathVectorProperty deductionNonDepreciableContingentExpense;
    TMathVectorProperty deductionDepreciableContingentExpense;
    TMathVectorProperty deductionResearchDevelopmentIncentive;
    TMathVectorProperty deductionLandSurfaceOwnerRoyalty;
    TMathVectorProperty deductionOtherGovernmentObligation;
    TMathVectorProperty deductionGovernmentRoyaltyPayment;
    TMathVectorProperty deductionOtherSpecialParticipation;
    TMathVectorProperty fieldFiscalizedProductionVolumeMm3;
    TMathVectorProperty fieldProductionYearNumber;
    TMathVectorProperty fieldSpecialParticipationTaxRate;
    TMathVectorProperty fieldProductionGrossRevenue;
    TMathVectorProperty fieldDeductionSpecialParticipation;
    TMathVectorProperty fieldFiscalizedProductionNetRevenue;
    TMathVectorProperty fieldBalanceProductionNetRevenue;
    TMathVectorProperty fieldDeductionProductionNetRevenue;
    TMathVectorProperty fieldSpecialParticipationTaxBase;
    TMathVectorProperty fieldSpecialParticipationPayment;
    TMathVectorProperty incrementalSpecialParticipationPayment;
};

}  // namespace Brazil
}  // namespace Kestrava
