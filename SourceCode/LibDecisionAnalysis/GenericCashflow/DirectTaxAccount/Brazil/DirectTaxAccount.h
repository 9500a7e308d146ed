#pragma once

#include <array>
#include <string>

#include "../../../../LibFramework/AccountElement.h"
#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {
namespace Brazil {

class TDirectTaxWrapper;

// The corporate income tax and social contribution of a cash flow ("directTaxAccount"):
// the project's taxable revenues (series 1-3), its eighteen deductions (4-21), the
// portfolio-wide corporate results as of the project (22-28) and the increments charged
// to the project (29-31).
//   total deduction = sum of series 4 to 21
// Aggregation adds every series except the corporate ones, which are copied, so a
// parent shows the corporate results of the last child added.
// Reserve analysis (project accounts only): deductionOtherIncomeTax is frozen and cut
// at level 0. Scaling requires both partnership series to sum to 0.
class TDirectTaxAccount : public TAccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TDirectTaxAccount, "directTaxAccount");

    TDirectTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDirectTaxAccount() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    // The account reset, then m_unitOfProductionBase := zeros of the timeline.
    void reset() override;
    // Every unlocked series *= factors (locked level-0 series are skipped), then
    // m_unitOfProductionBase *= factors, then the two partnership checks (the expense
    // partnership first).
    void multiplyBy(const TMathVector& factors) override;
    // Series 1-21 and 29-31 += other's; 22-28 := copies of other's (lock-checked).
    void add(const TDirectTaxAccount& other);

    TMathVector getTotalDeduction() const;
    // The total deduction written into total's storage.
    void getTotalDeduction(TMathVector& total) const;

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

    // The production profile of the project's units-of-production depreciation (not a
    // property, never written out); the direct-tax wrapper writes it.
    TMathVector m_unitOfProductionBase;

private:
    // The series of the total deduction, in the order they are added.
    std::array<const TMathVectorProperty*, 18> totalDeductionSeries() const;

    // The deduction calculators of the direct-tax wrapper, kept between calculations.
    friend class TDirectTaxWrapper;
    TDeductionCalculators m_deductionCalculators;
};

}  // namespace Brazil
}  // namespace Kestrava
