#pragma once

#include <string>

#include "BrazilPetroleumTaxRegime.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {
namespace Brazil {

class TOnerousAssignmentTaxAccount;

// The regime of a block held under an onerous-assignment contract
// ("onerousAssignmentTaxRegime"). Its government take is the royalty alone (onerous
// assignment tax account), plus the land-surface-owner royalty and the
// research-and-development obligation (expense account); no special participation and no
// surface rental. Its revenue accumulation adds volumetric BOE and gross revenue:
//   accumulated volumetric BOE += volumetricProducedOil + volumetricProducedGas
//   accumulated gross revenue G += oilGrossRevenue + gasGrossRevenue
// (the energetic BOE and the deductions stay zeros). Once a first production date is set:
//   royalty            = G x governmentRoyaltyRate, prorated to the validity period
//   land-owner royalty = G x landSurfaceOwnerRoyaltyRate, prorated likewise
//   research and development = G x researchDevelopmentIncentiveRate month by month, for the
//                        months that begin on or after the later of the commercial
//                        declaration and the first production (none while either is unset)
// each charged to the project as the growth of the field's result. The account's
// whole-field series hold the field's gross revenue and royalty as they stand when the
// project is charged. Validity: from 2010-12-22 on.
class TOnerousAssignmentTaxRegime : public TBrazilPetroleumTaxRegime {
public:
    KESTRAVA_DEFAULT_TAG(TOnerousAssignmentTaxRegime, "onerousAssignmentTaxRegime");

    TOnerousAssignmentTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TOnerousAssignmentTaxRegime() override;

    const std::type_info& getTaxAccountType() const override;
    std::unique_ptr<TPetroleumTaxAccount> createTaxAccount() const override;
    // The base reset, then the three charged vectors.
    void reset() override;
    void accumulateRevenue(const TRevenueAccount& revenueAccount) override;
    void accumulateCapex(const TCapexAccount& capexAccount) override;
    void accumulateOpex(const TOpexAccount& opexAccount) override;
    // With a first production date: research and development, then land-owner royalty.
    void calculateExpenses(TExpenseAccount& expenseAccount) override;
    // With a first production date: the royalty.
    void calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) override;

    void calculateResearchDevelopment(TExpenseAccount& expenseAccount);
    void calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount);
    void calculateRoyalty(TOnerousAssignmentTaxAccount& account);

    TMathVector m_chargedLandOwnerRoyalty;
    TMathVector m_chargedResearchDevelopment;
    TMathVector m_chargedGovernmentRoyalty;
    TDatePeriod m_validityPeriod;
};

}  // namespace Brazil
}  // namespace Kestrava
