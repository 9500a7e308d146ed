// The protocol shared by the Brazilian petroleum regimes: reset, registration of projects
// (dates and periods), revenue accumulation, incremental charging and the account checks.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/OnerousAssignmentTaxRegime.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ProductionSharingTaxRegime.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

// Exposes the incremental charging step.
class TChargingRegime : public TConcessionTaxRegime {
public:
    using TBrazilPetroleumTaxRegime::chargeIncrement;
    using TConcessionTaxRegime::TConcessionTaxRegime;
};

// Runs the whole base document and then resets the block's regime, so a test starts with empty
// accumulators while the project contexts keep what the run calculated for them. The three
// pointers refer to nodes inside tree. That member is declared first, so it exists before the
// constructor body looks the nodes up, and the pointers are valid only as long as this struct
// lives.
struct TRegistration {
    TImported tree{readFixture("deterministic-base.xml")};
    TConcessionTaxRegime* regime;
    TProjectContext* p1;
    TProjectContext* p2;
    TRegistration() {
        // The run has to precede the reset. In the opposite order the regime would still hold the
        // state of the run when a test registers its first project.
        tree.run();
        regime =
            dynamic_cast<TConcessionTaxRegime*>(tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
        p1 = tree.find("P1")->getChild<TProjectContext>();
        p2 = tree.find("P2")->getChild<TProjectContext>();
        regime->reset();
    }
    // Overwrites the calculated values, not the inputs, so another run or a reset of the context
    // may replace them. The last date is exclusive: 2021-03-01 with 2021-03-04 registers as 1 to 3
    // March, three days.
    void setOperation(TProjectContext* context, const TDate& begin, const TDate& last) {
        context->operationBeginDate.setValue(begin);
        context->operationLastDate.setValue(last);
    }
};

}  // namespace

TEST(RegimeProtocol, ResetStartsFromNothing) {
    TRegistration r;
    EXPECT_TRUE(r.regime->m_firstProductionDate.is_special());
    EXPECT_TRUE(r.regime->m_commercialDeclarationDate.is_special());
    EXPECT_TRUE(TBrazilPetroleumTaxRegime::isEmptyPeriod(r.regime->m_investmentPeriod));
    EXPECT_TRUE(TBrazilPetroleumTaxRegime::isEmptyPeriod(r.regime->m_operationPeriod));
    EXPECT_TRUE(r.regime->m_projectOperationPeriods.empty());
    // Every accumulator must come back as zeros over the four years of the base timeline, not as
    // an empty vector, because later steps add to it element by element.
    for (const TMathVector* v : {&r.regime->m_accumulatedVolumetricBoe, &r.regime->m_accumulatedEnergeticBoe,
                                 &r.regime->m_accumulatedGrossRevenue, &r.regime->m_accumulatedDeductions,
                                 &r.regime->m_chargedGovernmentRoyalty, &r.regime->m_chargedSpecialParticipation}) {
        EXPECT_TRUE(nearSeries({0, 0, 0, 0}, *v));
    }
    EXPECT_EQ(r.regime->governmentRoyaltyRate.getValue(), 0.1);  // back to its input
    EXPECT_EQ(r.regime->blockDeepwater.getValue(), 0.0);         // no input
}

// Tests the threshold from both sides on one regime. The regime is not reset in between, so the
// test also shows that a registration too short to count does not block a later one from setting
// the first production date.
TEST(RegimeProtocol, FirstProductionNeedsFourDaysOfOperation) {
    TRegistration r;
    r.setOperation(r.p1, day(2021, 3, 1), day(2021, 3, 4));  // 3 days
    r.regime->registerProject(*r.p1);
    EXPECT_TRUE(r.regime->m_firstProductionDate.is_special());
    // The operation period widens even though three days are too few for a first production date,
    // so the two must not be taken as set together.
    EXPECT_EQ(r.regime->m_operationPeriod.begin(), day(2021, 3, 1));
    EXPECT_EQ(r.regime->m_operationPeriod.last(), day(2021, 3, 3));
    // The project lies in F1: its declaration date is taken once.
    EXPECT_EQ(r.regime->m_commercialDeclarationDate, day(2020, 6, 1));
    EXPECT_TRUE(r.regime->m_projectOperationPeriods.empty());  // no first production yet

    // One more day is enough: 1 to 4 March gives four days, and first production becomes the begin
    // date itself, not the day on which the threshold is reached.
    r.setOperation(r.p1, day(2021, 3, 1), day(2021, 3, 5));  // 4 days
    r.regime->registerProject(*r.p1);
    EXPECT_EQ(r.regime->m_firstProductionDate, day(2021, 3, 1));
}

// Registers the same context several times with changed dates. The regime keeps no link to earlier
// registrations, so each call counts as a further project and the results build up.
TEST(RegimeProtocol, RegistrationWidensThePeriodsAndKeepsTheEarliestFirstProduction) {
    TRegistration r;
    r.setOperation(r.p1, day(2020, 3, 1), day(2030, 1, 1));
    r.regime->registerProject(*r.p1);
    // This interval, 2019-07-01 to 2020-12-31, begins before the first one and overlaps it. The
    // union with 2020-03-01 to 2029-12-31 runs from 2019-07-01 to 2029-12-31, and the earlier
    // begin also moves the first production date back.
    r.setOperation(r.p1, day(2019, 7, 1), day(2021, 1, 1));
    r.regime->registerProject(*r.p1);
    EXPECT_EQ(r.regime->m_firstProductionDate, day(2019, 7, 1));
    EXPECT_EQ(r.regime->m_operationPeriod.begin(), day(2019, 7, 1));
    EXPECT_EQ(r.regime->m_operationPeriod.last(), day(2029, 12, 31));
    // Intervals that meet the last entry merge into it; a later one is appended.
    r.setOperation(r.p1, day(2040, 1, 1), day(2045, 1, 1));
    // 2040-01-01 lies well beyond 2029-12-31, so the gap is kept as a second entry. The single
    // operation period has no way to show such a gap, which is why the list is checked separately.
    r.regime->registerProject(*r.p1);
    ASSERT_EQ(r.regime->m_projectOperationPeriods.size(), 2u);
    EXPECT_EQ(r.regime->m_projectOperationPeriods[0].begin(), day(2019, 7, 1));
    EXPECT_EQ(r.regime->m_projectOperationPeriods[0].last(), day(2029, 12, 31));
    EXPECT_EQ(r.regime->m_projectOperationPeriods[1].last(), day(2044, 12, 31));

    // A project without production widens only the investment period.
    const TDatePeriod operation = r.regime->m_operationPeriod;
    // The investment dates begin before any other in the test, so a change in the begin of the
    // investment period can only come from this registration.
    r.p2->investmentBeginDate.setValue(day(2015, 1, 1));
    r.p2->investmentLastDate.setValue(day(2016, 1, 1));
    // These operation dates are a decoy. If the regime read them for a project without production,
    // the operation period and the first production date would both move back to 2010.
    r.setOperation(r.p2, day(2010, 1, 1), day(2011, 1, 1));
    r.regime->registerProject(*r.p2);
    EXPECT_EQ(r.regime->m_investmentPeriod.begin(), day(2015, 1, 1));
    EXPECT_EQ(r.regime->m_operationPeriod, operation);
    EXPECT_EQ(r.regime->m_firstProductionDate, day(2019, 7, 1));
}

// The charged vector carries the total between calls. Each call receives the block's cumulative
// result, gives the project the difference from that total and then raises the total to the new
// result: 10 - 0 = 10, then 25 - 10 = 15. The order in which projects are charged therefore
// decides how much each one pays.
TEST(RegimeProtocol, ChargeIncrementChargesTheGrowthOfTheBlockResult) {
    // First project: block result 10 (it pays 10); second: result 25 on both (it pays 15).
    TAnalysisTree tree;
    tree.setYearlyTimeline(2020, 2);
    TChargingRegime regime(&tree.document, "concessionTaxRegime");
    TMathVector charged{0, 0};
    TMathVectorProperty first("incrementalGovernmentRoyaltyPayment");
    TMathVectorProperty second("incrementalGovernmentRoyaltyPayment");
    TChargingRegime::chargeIncrement(TMathVector{0, 10}, charged, first);
    TChargingRegime::chargeIncrement(TMathVector{0, 25}, charged, second);
    EXPECT_TRUE(nearSeries({0, 10}, first.getValue()));
    EXPECT_TRUE(nearSeries({0, 15}, second.getValue()));
    EXPECT_TRUE(nearSeries({0, 25}, charged));
    TMathVectorProperty locked("x");
    locked.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] {
                  // A result of 30 would give an increment of 5, but writing it to the locked
                  // property throws.
                  TChargingRegime::chargeIncrement(TMathVector{0, 30}, charged, locked);
              }),
              "Cannot modify a locked property.");
    // The total stays at 25 after the failed write. Had it moved to 30 first, the 5 would count as
    // charged although no project had received it.
    EXPECT_TRUE(nearSeries({0, 25}, charged));
}

// Each regime takes an account by its common base and narrows it to its own type. An account of
// another regime must end in the null pointer error and not be charged silently.
TEST(RegimeProtocol, EachRegimeCreatesAndChargesOnlyItsOwnAccount) {
    TAnalysisTree tree;
    tree.setYearlyTimeline(2020, 2);
    TConcessionTaxRegime concession(&tree.document, "concessionTaxRegime");
    TOnerousAssignmentTaxRegime onerous(&tree.document, "onerousAssignmentTaxRegime");
    TProductionSharingTaxRegime sharing(&tree.document, "productionSharingTaxRegime");
    EXPECT_EQ(concession.createTaxAccount()->getName(), "concessionTaxAccount");
    EXPECT_EQ(onerous.createTaxAccount()->getName(), "onerousAssignmentTaxAccount");
    EXPECT_EQ(sharing.createTaxAccount()->getName(), "productionSharingTaxAccount");
    EXPECT_TRUE(concession.getTaxAccountType() == typeid(TConcessionTaxAccount));
    EXPECT_TRUE(onerous.getTaxAccountType() == typeid(TOnerousAssignmentTaxAccount));
    EXPECT_TRUE(sharing.getTaxAccountType() == typeid(TProductionSharingTaxAccount));
    EXPECT_EQ(concession.m_validityPeriod.begin(), day(1998, 8, 6));
    EXPECT_EQ(concession.m_validityPeriod.last(), day(9999, 12, 30));
    EXPECT_EQ(onerous.m_validityPeriod.begin(), day(2010, 12, 22));
    EXPECT_EQ(sharing.m_validityPeriod.begin(), day(2010, 6, 30));

    const std::string regimes = "SourceCode\\LibDeterministicAnalysis\\BlockCashflow\\Brazil\\";
    // The onerous-assignment account is foreign to the concession regime, and the concession
    // account is foreign to the other two, so two objects cover the three mismatches.
    TOnerousAssignmentTaxAccount wrong(&tree.document, "onerousAssignmentTaxAccount");
    TConcessionTaxAccount concessionAccount(&tree.document, "concessionTaxAccount");
    expectError(exceptionOf([&] { concession.calculatePetroleumTaxes(wrong); }), "pointer with null memory address",
                regimes + "ConcessionTaxRegime", 213, "pConcessionTaxAccount == nullptr");
    expectError(exceptionOf([&] { onerous.calculatePetroleumTaxes(concessionAccount); }),
                "pointer with null memory address", regimes + "OnerousAssignmentTaxRegime", 166,
                "pOnerousAssignmentTaxAccount == nullptr");
    expectError(exceptionOf([&] { sharing.calculatePetroleumTaxes(concessionAccount); }),
                "pointer with null memory address", regimes + "ProductionSharingTaxRegime", 201,
                "pProductionSharingTaxAccount == nullptr");
}

TEST(RegimeProtocol, ConcessionAccumulatesTheFifteenDeductions) {
    // Deduction series k (1 to 15) holds k in 2020: the block's deductions gain 1 + ... + 15 = 120.
    TAnalysisTree tree;
    tree.setYearlyTimeline(2020, 2);
    TConcessionTaxRegime regime(&tree.document, "concessionTaxRegime");
    regime.reset();
    TConcessionTaxAccount account(&tree.document, "concessionTaxAccount");
    account.reset();
    const auto& series = account.getSeriesList();
    // Positions 4 to 18 of the series list are the deductions, and position k receives k - 3, from
    // 1 to 15. The values all differ, so leaving one series out or swapping in a non-deduction
    // shows in the sum. A series inserted earlier in the list would shift this range.
    for (std::size_t k = 4; k < 19; ++k) {
        setSeries(*series[k], {static_cast<double>(k - 3), 0});
    }
    // If gross revenue were counted by mistake, each call would add 1120 and not 120.
    setSeries(account.oilGrossRevenue, {1000, 0});  // not a deduction
    regime.calculatePetroleumTaxes(account);
    // The second call on the same account adds another 120, giving 240. The regime does not
    // remember which accounts it has seen, so callers must pass each project once.
    regime.calculatePetroleumTaxes(account);
    EXPECT_TRUE(nearSeries({240, 0}, regime.m_accumulatedDeductions));
}

TEST(RegimeProtocol, OnerousAssignmentAccumulatesVolumetricProductionAndGrossRevenueOnly) {
    TAnalysisTree tree;
    tree.setYearlyTimeline(2020, 2);
    TOnerousAssignmentTaxRegime regime(&tree.document, "onerousAssignmentTaxRegime");
    regime.reset();
    TRevenueAccount revenue(&tree.document, "revenueAccount");
    revenue.reset();
    setSeries(revenue.volumetricProducedOilVolumeBoe, {10, 20});
    setSeries(revenue.volumetricProducedGasVolumeBoe, {1, 2});
    // The energetic volume is filled so that the zero expected from the onerous-assignment regime
    // means it was ignored, not that there was nothing to add.
    setSeries(revenue.energeticProducedOilVolumeBoe, {10, 20});
    setSeries(revenue.oilGrossRevenue, {100, 200});
    setSeries(revenue.gasGrossRevenue, {5, 5});
    regime.accumulateRevenue(revenue);
    EXPECT_TRUE(nearSeries({11, 22}, regime.m_accumulatedVolumetricBoe));
    EXPECT_TRUE(nearSeries({105, 205}, regime.m_accumulatedGrossRevenue));
    EXPECT_TRUE(nearSeries({0, 0}, regime.m_accumulatedEnergeticBoe));

    // The same revenue account given to a concession regime does fill the energetic total, which
    // confirms that the input was usable.
    TConcessionTaxRegime concession(&tree.document, "concessionTaxRegime");
    concession.reset();
    concession.accumulateRevenue(revenue);
    EXPECT_TRUE(nearSeries({10, 20}, concession.m_accumulatedEnergeticBoe));
}

TEST(RegimeProtocol, ProductionSharingResetKeepsItsRateTableAndAccumulatesRecoverableCosts) {
    TImported tree(applyEdits(
        readFixture("deterministic-base.xml"),
        {{"<concessionTaxRegime>\n          <governmentRoyaltyRate value=\"0.1\"/>\n        </concessionTaxRegime>",
          "<productionSharingTaxRegime><biddingRoundCode text=\"r2\"/><profitOilGovernmentPercentage value=\"0.3\"/>"
          "</productionSharingTaxRegime><concessionTaxRegimeX/>"},
         {"</expenseAccount>",
          "</expenseAccount><productionSharingTaxAccount>" + yearlySeries("producerWellsNumber", {0, 4, 4, 4}) +
              yearlySeries("recoveryIncreaseDeltaCostOil", {0, 7}) +
              yearlySeries("recoveryDecreaseDeltaCostOil", {0, 2}) + "</productionSharingTaxAccount>"}}));
    // The lookup returns a general regime pointer, and the cast gives null if the edited input
    // produced another regime. The assertion after it stops the test before that null is used.
    auto* regime = dynamic_cast<TProductionSharingTaxRegime*>(
        tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
    ASSERT_NE(regime, nullptr);
    // The input text is "r2", so the code is stored in upper case and comparisons with it must use
    // upper case.
    EXPECT_EQ(regime->biddingRoundCode.getValue(), "R2");
    EXPECT_FALSE(regime->isFirstBiddingRound());
    tree.run();
    // The regime was reset after F1; a direct call on P1's account accumulates its figures:
    // recoverable 7 - 2 = 5 in 2021 (P1's items are not flagged for the petroleum tax, so the
    // wrapper recovered nothing), and 10 m3/d over 4 wells = 15.724525 bbl/d per well from 2021.
    regime->reset();
    auto* account = tree.find("P1")->getChild<TProductionSharingTaxAccount>();
    // The reset has cleared the sums left by the run, so the figures below come from this one
    // call.
    regime->calculatePetroleumTaxes(*account);
    EXPECT_TRUE(nearSeries({0, 5, 0, 0}, regime->m_accumulatedDeductions));
    // Each year from 2021 gives 10 x 6.28981 / 4 = 15.724525. In 2020 the project produces but has
    // 0 wells, and the average is then 0 instead of a division by zero.
    EXPECT_TRUE(nearSeries({0, 15.724525, 15.724525, 15.724525}, regime->m_accumulatedAverageWellProduction));
    // The rate table survives the reset.
    EXPECT_GT(regime->m_productionSharingRates.getRate(70.0, 1000.0), 0.0);
}
