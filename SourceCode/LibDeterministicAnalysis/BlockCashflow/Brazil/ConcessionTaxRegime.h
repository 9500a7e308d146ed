#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BrazilPetroleumTaxRegime.h"
#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/ConcessionQuarterWalk.h"
#include "LibDecisionAnalysis/FiscalLibrary/Brazil/VolumeBandTable.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {
namespace Brazil {

class TConcessionTaxAccount;
class TPeriodProrationCalculator;
class TSurfaceRentalCalculator;

// The regime of a block held under a concession contract ("concessionTaxRegime"). Each
// project is charged its increments, on the field's accumulated totals, of the
// research-and-development obligation and the land-surface-owner royalty (expense
// account) and of the surface rental, the government royalty and the special
// participation (concession tax account). With G the accumulated gross revenue, E the
// accumulated energetic BOE and D the accumulated deductions (the sum of the fifteen
// deduction series of the projects' accounts, royalty increments included):
//   royalty            = G x governmentRoyaltyRate, prorated to the validity period
//   land-owner royalty = G x landSurfaceOwnerRoyaltyRate, prorated likewise
//   research and development = the quarters' G x researchDevelopmentIncentiveRate in the
//                        quarters whose fiscalized volume (from E) pays special participation
//   special participation = by quarter on the running balance of G - D, with the rate and
//                        deduction of the special-participation table (production year,
//                        depth class of blockDeepwater, quarterly volume from E)
//   surface rental     = per day of each phase (exploration, development, production), the
//                        phase's yearly rate x the field's area of that phase / 366.25
// Royalty, land-owner royalty, research and development and special participation need a
// first production date; the surface rental an investment period and a field. Validity of
// the rules: from 1998-08-06 on.
class TConcessionTaxRegime : public TBrazilPetroleumTaxRegime {
public:
    KESTRAVA_DEFAULT_TAG(TConcessionTaxRegime, "concessionTaxRegime");

    TConcessionTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TConcessionTaxRegime() override;

    const std::type_info& getTaxAccountType() const override;
    std::unique_ptr<TPetroleumTaxAccount> createTaxAccount() const override;
    // The base reset, the three rental rates, the five charged vectors, the operation-period list.
    void reset() override;
    // The base registration, then, once a first production date is set, the project's
    // operation period appended to the list (merged into the last entry when they meet).
    void registerProject(const TProjectContext& projectContext) override;
    void accumulateRevenue(const TRevenueAccount& revenueAccount) override;
    void accumulateCapex(const TCapexAccount& capexAccount) override;
    void accumulateOpex(const TOpexAccount& opexAccount) override;
    // With a first production date: research and development, then land-owner royalty.
    void calculateExpenses(TExpenseAccount& expenseAccount) override;
    // Surface rental (with an investment period), royalty (with a first production date),
    // the accumulation of the deductions, special participation (with a first production date).
    void calculatePetroleumTaxes(TPetroleumTaxAccount& petroleumTaxAccount) override;

    void calculateResearchDevelopment(TExpenseAccount& expenseAccount);
    void calculateLandOwnerRoyalty(TExpenseAccount& expenseAccount);
    void calculateRoyalty(TConcessionTaxAccount& account);
    void calculateSurfaceRental(TConcessionTaxAccount& account);
    void calculateSpecialParticipation(TConcessionTaxAccount& account);

    TDoubleProperty explorationSurfaceRentalRate;
    TDoubleProperty developmentSurfaceRentalRate;
    TDoubleProperty productionSurfaceRentalRate;

    TMathVector m_chargedResearchDevelopment;
    TMathVector m_chargedLandOwnerRoyalty;
    TMathVector m_chargedSurfaceRental;
    TMathVector m_chargedGovernmentRoyalty;
    TMathVector m_chargedSpecialParticipation;
    // Operation intervals of the registered projects in registration order; a new interval
    // that meets the last entry is merged into it (the list is never sorted).
    std::vector<TDatePeriod> m_projectOperationPeriods;
    TDatePeriod m_validityPeriod;
    TSpecialParticipationTable m_specialParticipationTable;

private:
    // The document's cash-flow periods, on which every calculator is built.
    const std::vector<TDatePeriod>& getPeriods() const;
    // The quarter walk of the regime's dates as they stand. The block's dates grow project by
    // project but come back the same in every recalculation, so the walks are kept, one per
    // set of dates met, until the periods change (or too many are kept).
    const TConcessionQuarterWalk& getQuarterWalk();

    std::vector<TConcessionQuarterWalk> m_quarterWalks;
    std::size_t m_quarterWalksRevision = 0;

    // The calculators of the charges, kept between calculations so that a recalculation reuses
    // their series; each use zeroes the results its calculation adds into.
    template <class T>
    T& keptCalculator(TKeptCalculator<T>& kept);

    TKeptCalculator<TSpecialParticipationCalculator> m_specialParticipationCalculator;
    TKeptCalculator<TConcessionResearchDevelopmentCalculator> m_researchDevelopmentCalculator;
    // The royalty's and the land owner's, one after the other.
    TKeptCalculator<TPeriodProrationCalculator> m_prorationCalculator;
    TKeptCalculator<TSurfaceRentalCalculator> m_surfaceRentalCalculator;
};

}  // namespace Brazil
}  // namespace Kestrava
