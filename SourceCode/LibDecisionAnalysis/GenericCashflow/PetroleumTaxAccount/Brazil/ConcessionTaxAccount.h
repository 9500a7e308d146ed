#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {
namespace Brazil {

class TConcessionTaxWrapper;

// The cut index of an account whose inputs are not cut.
constexpr std::size_t NO_RESERVE_CUT = static_cast<std::size_t>(-1);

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
// The regime works on the project's figures before the working-interest scaling, while a
// frozen series keeps the first pass's figures, scaled when partnership analysis is on; the
// account therefore keeps the cut index so that the regime can take such a series on its
// own basis: the input (zeros when none) cleared from the cut index, which is what a single
// pass on inputs cut by hand would read.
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
    // The payment formed in target's storage: the size errors of its additions, then target's lock.
    void assignTaxPaymentTo(TMathVectorProperty& target) override;

    // A level-0 input series of this project (one of this account or of the project's
    // expense account) as the regime reads it, before any working-interest scaling: its value
    // while unlocked; while frozen by the reserve analysis, its input (zeros of the timeline
    // when there is none) with the entries from m_reserveCutIndex on cleared.
    TMathVector getUnscaledInputSeries(const TMathVectorProperty& series) const;
    // The same written into basis's storage (basis is not the series' value or input).
    void getUnscaledInputSeries(const TMathVectorProperty& series, TMathVector& basis) const;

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
    // The period index from which the reserve analysis cut the project's level-0 inputs,
    // from the cut until the level-0 lock is released; NO_RESERVE_CUT otherwise (a project
    // outside a field is frozen but never cut).
    std::size_t m_reserveCutIndex;

private:
    // The series of the tax payment, in the order they are added.
    std::array<const TMathVectorProperty*, 3> taxPaymentSeries() const;

    // The deduction calculators of the concession wrapper, kept between calculations.
    friend class TConcessionTaxWrapper;
    TDeductionCalculators m_deductionCalculators;
};

// A new concession account named tag, or "concessionTaxAccount" when tag is empty.
std::unique_ptr<TConcessionTaxAccount> createConcessionTaxAccount(TXmlDocument* pOwnerDocument, const std::string& tag);

}  // namespace Brazil
}  // namespace Kestrava
