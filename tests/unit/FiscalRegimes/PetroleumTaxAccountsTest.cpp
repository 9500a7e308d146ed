// The petroleum tax accounts of the three Brazilian regimes: aggregation (project series
// added, whole-field series copied), scaling, the level-0 lock and cut of project accounts,
// the tax payment and the production per well.

#include <gtest/gtest.h>

#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ProductionSharingTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

// Common prefix of the source names expected in the errors below. Each check appends the account's
// file stem without an extension, so the backslashes and the trailing separator must match the
// reported text exactly.
const char* const ACCOUNT_SOURCE = "SourceCode\\LibDecisionAnalysis\\GenericCashflow\\PetroleumTaxAccount\\Brazil\\";

// Every series of the account := {base, 2 * base} (base = 1, 2, 3, ... by position, times scale).
void fillSeries(TAccountElement& account, double scale) {
    // The base advances with the order of getSeriesList, so the numbers expected in the tests
    // depend on that order. Inserting or moving a series shifts the value of those after it.
    double base = 1.0;
    for (TMathVectorProperty* series : account.getSeriesList()) {
        setSeries(*series, {base * scale, 2 * base * scale});
        base += 1.0;
    }
}

// Positions (from 0) of the series that aggregation copies.
void expectAddedAndCopied(const TAccountElement& account, std::size_t firstCopied, std::size_t lastCopied) {
    const auto& series = account.getSeriesList();
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double base = static_cast<double>(i + 1);
        if (i >= firstCopied && i <= lastCopied) {
            EXPECT_TRUE(nearSeries({10 * base, 20 * base}, series[i]->getValue())) << series[i]->getName();
        } else {
            EXPECT_TRUE(nearSeries({11 * base, 22 * base}, series[i]->getValue())) << series[i]->getName();
        }
    }
}

// A two-year tree from 2020 with a project and a field cash flow, for accounts to hang under. Both
// are appended to the portfolio as siblings, so the tests pass accounts to add themselves. Some
// account behaviour depends on the kind of parent, which is why both are needed.
struct TAccounts {
    TAnalysisTree tree;
    TGenericCashflow* project;
    TGenericCashflow* field;
    TAccounts() {
        tree.setYearlyTimeline(2020, 2);
        project = tree.appendCashflow(tree.portfolio, "projectCashflow", "P1");
        field = tree.appendCashflow(tree.portfolio, "fieldCashflow", "F1");
    }
    // Creates an account of type T under the given cash flow with that type's default tag. Series
    // are not reset here, so a test fills them or calls reset before reading.
    template <class T>
    T* under(TGenericCashflow* parent) {
        return appendNew<T>(parent, &tree.document, getDefaultTag<T>());
    }
};

}  // namespace

// An empty name selects the default tag, while a given name is kept as it is. The series counts
// also guard the positional checks in the aggregation test: a changed list length is a sign that
// the copied ranges there need another look.
TEST(PetroleumTaxAccounts, FactoriesGiveTheDefaultTags) {
    TDeterministicDocument document("d");
    EXPECT_EQ(createConcessionTaxAccount(&document, "")->getName(), "concessionTaxAccount");
    EXPECT_EQ(createOnerousAssignmentTaxAccount(&document, "")->getName(), "onerousAssignmentTaxAccount");
    EXPECT_EQ(createProductionSharingTaxAccount(&document, "")->getName(), "productionSharingTaxAccount");
    EXPECT_EQ(createConcessionTaxAccount(&document, "mine")->getName(), "mine");
    EXPECT_EQ(TConcessionTaxAccount(&document, "x").getSeriesList().size(), 32u);
    EXPECT_EQ(TOnerousAssignmentTaxAccount(&document, "x").getSeriesList().size(), 7u);
    EXPECT_EQ(TProductionSharingTaxAccount(&document, "x").getSeriesList().size(), 27u);
}

// A whole-field series already covers the entire field in each project's account, so summing it
// over projects would count the same amounts repeatedly. It is therefore taken over from the added
// account, and the last one added determines it.
TEST(PetroleumTaxAccounts, AggregationAddsProjectSeriesAndCopiesWholeFieldSeries) {
    TAccounts t;
    {
        auto* mine = t.under<TConcessionTaxAccount>(t.field);
        auto* other = t.under<TConcessionTaxAccount>(t.project);
        fillSeries(*mine, 1.0);
        fillSeries(*other, 10.0);
        mine->add(*other);
        expectAddedAndCopied(*mine, 19, 28);  // series 20 to 29 are copied
    }
    {
        auto* mine = t.under<TOnerousAssignmentTaxAccount>(t.field);
        auto* other = t.under<TOnerousAssignmentTaxAccount>(t.project);
        fillSeries(*mine, 1.0);
        fillSeries(*other, 10.0);
        mine->add(*other);
        expectAddedAndCopied(*mine, 4, 5);  // the field gross revenue and royalty are copied
    }
    {
        auto* mine = t.under<TProductionSharingTaxAccount>(t.field);
        auto* other = t.under<TProductionSharingTaxAccount>(t.project);
        fillSeries(*mine, 1.0);
        fillSeries(*other, 10.0);
        mine->add(*other);
        expectAddedAndCopied(*mine, 15, 24);  // series 16 to 25 are copied
    }
}

// An account accepts only its own type: the argument becomes a null pointer when it is of another
// regime, and add raises an error instead of mixing series. The expected condition text contains
// the pointer's name, so renaming that variable in an add method means changing this test too.
TEST(PetroleumTaxAccounts, AddingAnAccountOfAnotherRegimeFails) {
    TAccounts t;
    auto* concession = t.under<TConcessionTaxAccount>(t.field);
    auto* onerous = t.under<TOnerousAssignmentTaxAccount>(t.field);
    auto* sharing = t.under<TProductionSharingTaxAccount>(t.field);
    expectError(exceptionOf([&] { concession->add(*onerous); }), "pointer with null memory address",
                std::string(ACCOUNT_SOURCE) + "ConcessionTaxAccount", 175, "pConcessionTaxAccount == nullptr");
    expectError(exceptionOf([&] { onerous->add(*sharing); }), "pointer with null memory address",
                std::string(ACCOUNT_SOURCE) + "OnerousAssignmentTaxAccount", 76,
                "pOnerousAssignmentTaxAccount == nullptr");
    expectError(exceptionOf([&] { sharing->add(*concession); }), "pointer with null memory address",
                std::string(ACCOUNT_SOURCE) + "ProductionSharingTaxAccount", 164,
                "pProductionSharingTaxAccount == nullptr");
}

TEST(PetroleumTaxAccounts, TaxPaymentIsTheSumOfTheIncrements) {
    TAccounts t;
    auto* concession = t.under<TConcessionTaxAccount>(t.project);
    // The reset gives the series that are not set below zeros of the timeline's length, so the sum
    // rests only on the three increments: 1 + 2 + 3 = 6 in the first year and 0 + 0 + 1 = 1 in the
    // second.
    concession->reset();
    setSeries(concession->incrementalGovernmentRoyaltyPayment, {1, 0});
    setSeries(concession->incrementalLandSurfaceRentalPayment, {2, 0});
    setSeries(concession->incrementalSpecialParticipationPayment, {3, 1});
    EXPECT_TRUE(nearSeries({6, 1}, concession->getTaxPayment()));
    auto* onerous = t.under<TOnerousAssignmentTaxAccount>(t.project);
    onerous->reset();
    setSeries(onerous->incrementalGovernmentRoyaltyPayment, {4, 5});
    // The whole-field royalty is set to a distinct value to show that it stays out of the payment;
    // counting it would give {13, 14} instead of {4, 5}.
    setSeries(onerous->fieldGovernmentRoyaltyPayment, {9, 9});
    EXPECT_TRUE(nearSeries({4, 5}, onerous->getTaxPayment()));
    auto* sharing = t.under<TProductionSharingTaxAccount>(t.project);
    sharing->reset();
    setSeries(sharing->incrementalGovernmentRoyaltyPayment, {1, 2});
    setSeries(sharing->incrementalProfitOilGovernmentPayment, {10, 20});
    EXPECT_TRUE(nearSeries({11, 22}, sharing->getTaxPayment()));
}

// Scaling covers whole-field series too, even a rate or a year number, so a scaled account no
// longer holds a literal production year.
TEST(PetroleumTaxAccounts, ScalingHalvesEverySeriesButLeavesLockedOnesAndZeroesTheWells) {
    TAccounts t;
    auto* concession = t.under<TConcessionTaxAccount>(t.project);
    fillSeries(*concession, 1.0);
    // The lock is set after the fill, so the series keeps its filled value {19, 38} as the 19th in
    // the list; unlocked, it would be halved to {9.5, 19}.
    concession->deductionOtherSpecialParticipation.setLocked(true);
    concession->multiplyBy(TMathVector{0.5, 0.5});
    EXPECT_TRUE(nearSeries({10.5, 21}, concession->fieldProductionYearNumber.getValue()));  // series 21
    EXPECT_TRUE(nearSeries({11, 22}, concession->fieldSpecialParticipationTaxRate.getValue()));
    EXPECT_TRUE(nearSeries({19, 38}, concession->deductionOtherSpecialParticipation.getValue()));  // locked: kept

    auto* sharing = t.under<TProductionSharingTaxAccount>(t.project);
    fillSeries(*sharing, 1.0);
    sharing->multiplyBy(TMathVector{0.5, 0.5});
    // The well count ends at zero, not at half its value, unlike its neighbours in the same
    // account.
    EXPECT_TRUE(nearSeries({0, 0}, sharing->producerWellsNumber.getValue()));
    EXPECT_TRUE(nearSeries({0.5, 1}, sharing->energeticProducedOilVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries({13.5, 27}, sharing->incrementalProfitOilGovernmentPayment.getValue()));
    // The factor needs one entry per period; a single factor is not spread over the two years but
    // raises an error.
    EXPECT_EQ(runtimeErrorOf([&] { sharing->multiplyBy(TMathVector{0.5}); }), "size mismatch in operator *=");
}

TEST(PetroleumTaxAccounts, ProjectAccountsFreezeAndCutTheirInputsAtLevelZero) {
    TAccounts t;
    auto* project = t.under<TConcessionTaxAccount>(t.project);
    auto* field = t.under<TConcessionTaxAccount>(t.field);
    // The same calls go to both accounts, so the parent cash flow alone explains the different
    // outcome. The cut comes after the lock and still works: index 1 onwards is cleared in the
    // project's account, turning {5, 6} into {5, 0}, while the field's account is neither locked
    // nor cut.
    for (auto* account : {project, field}) {
        setSeries(account->deductionOtherSpecialParticipation, {5, 6});
        account->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        account->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    }
    EXPECT_TRUE(project->deductionOtherSpecialParticipation.isLocked());
    EXPECT_TRUE(nearSeries({5, 0}, project->deductionOtherSpecialParticipation.getValue()));
    EXPECT_FALSE(field->deductionOtherSpecialParticipation.isLocked());
    EXPECT_TRUE(nearSeries({5, 6}, field->deductionOtherSpecialParticipation.getValue()));
    // Unlocking here also prepares the next check, which could not tell a new lock from one left
    // over.
    project->lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    EXPECT_FALSE(project->deductionOtherSpecialParticipation.isLocked());
    // Other levels do not lock.
    project->lockInputs(PRICE_LEVEL, true);
    EXPECT_FALSE(project->deductionOtherSpecialParticipation.isLocked());

    auto* sharing = t.under<TProductionSharingTaxAccount>(t.project);
    setSeries(sharing->recoveryIncreaseDeltaCostOil, {1, 2});
    setSeries(sharing->recoveryDecreaseDeltaCostOil, {3, 4});
    sharing->lockInputs(RESERVE_ANALYSIS_LEVEL, true);
    sharing->clearInputsFrom(RESERVE_ANALYSIS_LEVEL, 1);
    EXPECT_TRUE(sharing->recoveryIncreaseDeltaCostOil.isLocked());
    EXPECT_TRUE(nearSeries({1, 0}, sharing->recoveryIncreaseDeltaCostOil.getValue()));
    EXPECT_TRUE(nearSeries({3, 0}, sharing->recoveryDecreaseDeltaCostOil.getValue()));
    // reset keeps the frozen, cut values
    sharing->reset();
    EXPECT_TRUE(nearSeries({3, 0}, sharing->recoveryDecreaseDeltaCostOil.getValue()));
}

TEST(PetroleumTaxAccounts, ResetGivesInputsOrZerosAndTheProductionBaseZeros) {
    TAccounts t;
    auto* concession = t.under<TConcessionTaxAccount>(t.project);
    // setInput stores the values that reset later loads into the series; a series with no input,
    // such as the special participation payment, becomes zeros.
    concession->deductionOtherSpecialParticipation.setInput(TMathVector{7, 8});
    // Three entries on a two-period timeline: the expected {0, 0} shows that reset also resizes
    // the base to the number of periods, not just overwrites its entries.
    concession->m_unitOfProductionBase = TMathVector{1, 1, 1};
    concession->reset();
    EXPECT_TRUE(nearSeries({7, 8}, concession->deductionOtherSpecialParticipation.getValue()));
    EXPECT_TRUE(nearSeries({0, 0}, concession->incrementalSpecialParticipationPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0}, concession->m_unitOfProductionBase));
}

TEST(PetroleumTaxAccounts, AverageWellProductionIsOilPerWellInBarrelsPerDay) {
    // 100 m3/d on 4 wells: 100 * 6.28981 / 4 = 157.24525 bbl/d; no wells: 0.
    TAccounts t;
    // The oil rate belongs to the project's revenue account, not to the tax account, so the item
    // must hang under the same project as the sharing account for the average to find it.
    auto* oil = appendNew<TOilRevenueItem>(t.project->getChild<TRevenueAccount>(), &t.tree.document, "oilRevenueItem");
    setSeries(oil->producedOilRate, {100, 100});
    auto* sharing = t.under<TProductionSharingTaxAccount>(t.project);
    // The second year has production but no wells, which covers the division by zero: the result
    // must be 0.
    setSeries(sharing->producerWellsNumber, {4, 0});
    EXPECT_TRUE(nearSeries({157.24525, 0}, sharing->updateAverageWellProduction()));
}
