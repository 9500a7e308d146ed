#pragma once

#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/ReportElement.h"

namespace Kestrava {
namespace Brazil {

// The direct (income) tax account of the cash flow above this report's container, period by
// period ("directTaxReport"). Every series shows the account series of the same name as a money line,
// scaled to the scope of the analysis:
//
//   money lines           line(k) = (a(k) * w(k)) / m(k)     (the input's money unit)
//
// a the account series, w the document's evaluation weights (scope weights), m its
// money-unit factors.
class TDirectTaxReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TDirectTaxReport, "directTaxReport");

    TDirectTaxReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDirectTaxReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;
    // Every series from the account (TDirectTaxAccount child of exactly that type of the cash
    // flow), in declared order (the argument is not used). No cash flow above the
    // container: TException "pointer with null memory address" (line 22); no such account:
    // getChild's TException; a locked series or vectors of different lengths: the standard
    // errors of storeScaledLine.
    void calculate(double scenarioValue) override;

    // The series in declared order.
    std::vector<TMathVectorProperty*> getSeriesList();

    TMathVectorProperty directRevenue;
    TMathVectorProperty indirectTaxableRevenue;
    TMathVectorProperty indirectRevenuePartnership;
    TMathVectorProperty deductionIntangibleInvestmentExplorationPhase;
    TMathVectorProperty deductionIntangibleInvestmentProductionPhase;
    TMathVectorProperty deductionTangibleDepreciationExplorationPhase;
    TMathVectorProperty deductionTangibleDepreciationProductionPhase;
    TMathVectorProperty deductionInvestmentAbandonmentPhase;
    TMathVectorProperty deductionFixedOperationalCost;
    TMathVectorProperty deductionVariableOperationalCost;
    TMathVectorProperty deductionImportedGasVariableCost;
    TMathVectorProperty deductionResearchDevelopmentIncentive;
    TMathVectorProperty deductionLandSurfaceOwnerRoyalty;
    TMathVectorProperty deductionOtherGovernmentObligation;
    TMathVectorProperty deductionLocalContentPenalty;
    TMathVectorProperty deductionOtherTaxablePenalty;
    TMathVectorProperty deductionNonDepreciableContingentExpense;
    TMathVectorProperty deductionDepreciableContingentExpense;
    TMathVectorProperty deductionPetroleumTax;
    TMathVectorProperty deductionOtherIncomeTax;
    TMathVectorProperty deductionIndirectExpensePartnership;
    TMathVectorProperty corporateOperationalRevenue;
    TMathVectorProperty corporateOperationalExpense;
    TMathVectorProperty corporateSignatureBonusTaxBenefit;
    TMathVectorProperty corporateOperationalProfit;
    TMathVectorProperty corporateIncomeTaxLossCompensation;
    TMathVectorProperty corporateIncomeTaxLossBalance;
    TMathVectorProperty corporateIncomeTaxableProfit;
    TMathVectorProperty incrementalIncomeTaxableProfit;
    TMathVectorProperty incrementalIncomeTax;
    TMathVectorProperty incrementalSocialContributionTax;
};

}  // namespace Brazil
}  // namespace Kestrava
