#pragma once

#include <memory>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {
namespace Brazil {

// The petroleum tax account of a concession block ("concessionTaxAccount"). Series 1-19
// are the project's own figures (production, gross revenue and the fifteen deductions
// of the special participation), 20-29 the whole-field figures as they stand when the
// project is charged (the last project of a field holds the complete field), 30-32 the
// project's increments of royalty, surface rental and special participation.
//   tax payment = incrementalGovernmentRoyaltyPayment + incrementalLandSurfaceRentalPayment
//               + incrementalSpecialParticipationPayment
// Aggregation adds series 1-19 and 30-32 and copies 20-29 (so a parent shows the
// whole-field series of its last child). Reserve analysis (project accounts only):
// deductionOtherSpecialParticipation, the account's one input, is frozen and cut at level 0.
class TConcessionTaxAccount : public TPetroleumTaxAccount {
public:
    KESTRAVA_DEFAULT_TAG(TConcessionTaxAccount, "concessionTaxAccount");

    TConcessionTaxAccount(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TConcessionTaxAccount() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    // The account reset, then m_unitOfProductionBase := zeros of the timeline.
    void reset() override;
    // Every unlocked series *= factors (the year number and the rate included; locked
    // level-0 series are skipped); m_unitOfProductionBase is not scaled.
    void multiplyBy(const TMathVector& factors) override;
    // other must be a TConcessionTaxAccount (else TException); series 1-19 and 30-32
    // += other's, 20-29 := other's, each lock-checked.
    void add(const TPetroleumTaxAccount& other) override;
    TMathVector getTaxPayment() override;

    TMathVectorProperty energeticProducedOilVolumeBoe;
    TMathVectorProperty energeticProducedGasVolumeBoe;
    TMathVectorProperty oilGrossRevenue;
    TMathVectorProperty gasGrossRevenue;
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
    TMathVectorProperty incrementalGovernmentRoyaltyPayment;
    TMathVectorProperty incrementalLandSurfaceRentalPayment;
    TMathVectorProperty incrementalSpecialParticipationPayment;

    // The production profile of the project's units-of-production depreciation (not a
    // property, never written out); the concession wrapper writes it.
    TMathVector m_unitOfProductionBase;
};

// A new concession account named tag, or "concessionTaxAccount" when tag is empty.
std::unique_ptr<TConcessionTaxAccount> createConcessionTaxAccount(TXmlDocument* pOwnerDocument, const std::string& tag);

}  // namespace Brazil
}  // namespace Kestrava
