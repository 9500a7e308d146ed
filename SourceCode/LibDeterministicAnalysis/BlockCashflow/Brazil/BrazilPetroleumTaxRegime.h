#pragma once

#include <string>

#include "LibDeterministicAnalysis/BlockCashflow/PetroleumTaxRegime.h"

namespace Kestrava {
namespace Brazil {

// The data and operations shared by the three Brazilian petroleum regimes (concession,
// onerous assignment, production sharing). Rates are fractions of one.
//
// registerProject widens the block's dates with each project that has any activity:
//   investment period = hull of the projects' [investmentBeginDate, investmentLastDate)
//   operation period  = hull of the producing projects' [operationBeginDate, operationLastDate)
//   first production  = earliest operationBeginDate of a producing project whose operation
//                       lasts at least 4 days (a project produces when its production
//                       totals do not sum to 0; a NaN sum counts as producing)
//   commercial declaration = that of the field of the first registered project inside a field
// accumulateRevenueStandard adds, per period,
//   accumulated volumetric BOE += volumetricProducedOil + volumetricProducedGas
//   accumulated energetic BOE  += energeticProducedOil + energeticProducedGas
//   accumulated gross revenue  += oilGrossRevenue + gasGrossRevenue
// chargeIncrement charges a project the growth of a block-level charge:
//   target := block result - already charged;  already charged := block result
// so the projects' charges of a field add up to the charge on the field's totals.
class TBrazilPetroleumTaxRegime : public TPetroleumTaxRegime {
public:
    TBrazilPetroleumTaxRegime(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBrazilPetroleumTaxRegime() override;

    // Each unlocked rate back to its input (else 0); dates unset, periods empty, the four
    // accumulated vectors zeros of the timeline. Derived regimes call it first.
    void reset() override;
    void registerProject(const TProjectContext& projectContext) override;

    // True when the period holds no day (either end not a date, or last before begin).
    static bool isEmptyPeriod(const TDatePeriod& period);
    // The period (begin, end): from begin to the day before end; empty when either is not a date.
    static TDatePeriod makePeriod(const TDate& begin, const TDate& end);
    // The empty period that reset installs.
    static TDatePeriod emptyPeriod();

    TDoubleProperty blockArea;
    TDoubleProperty blockDeepwater;
    TDoubleProperty landSurfaceOwnerRoyaltyRate;
    TDoubleProperty researchDevelopmentIncentiveRate;
    TDoubleProperty governmentRoyaltyRate;

    TDate m_firstProductionDate;
    TDate m_commercialDeclarationDate;
    TDatePeriod m_investmentPeriod;
    TDatePeriod m_operationPeriod;
    TMathVector m_accumulatedVolumetricBoe;
    TMathVector m_accumulatedEnergeticBoe;
    TMathVector m_accumulatedGrossRevenue;
    TMathVector m_accumulatedDeductions;

protected:
    // The standard revenue accumulation (concession and production sharing).
    void accumulateRevenueStandard(const TRevenueAccount& revenueAccount);
    // The incremental charging step (a locked target fails with "Cannot modify a locked
    // property." before anything changes).
    static void chargeIncrement(const TMathVector& blockResult, TMathVector& charged, TMathVectorProperty& target);
};

}  // namespace Brazil
}  // namespace Kestrava
