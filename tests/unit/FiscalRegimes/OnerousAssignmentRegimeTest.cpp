// The onerous-assignment regime's charges, run through the regime on accumulated field
// totals: the royalty prorated to the validity period with its whole-field series, the
// research-and-development obligation accrued month by month from the later of the
// commercial declaration and the first production, and the land-owner royalty.

#include <gtest/gtest.h>

#include "LibDecisionAnalysis/GenericCashflow/ExpenseAccount/ExpenseAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/OnerousAssignmentTaxAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/OnerousAssignmentTaxRegime.h"
#include "RegimeTimelines.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

struct TOnerousBlock {
    TAnalysisTree tree;
    TOnerousAssignmentTaxRegime regime{&tree.document, "onerousAssignmentTaxRegime"};
    TOnerousAssignmentTaxAccount account{&tree.document, "onerousAssignmentTaxAccount"};
    TExpenseAccount expense{&tree.document, "expenseAccount"};

    explicit TOnerousBlock(const std::vector<TDatePeriod>& periods) {
        setTimeline(tree, periods);
        regime.reset();
        account.reset();
        expense.reset();
    }
};

}  // namespace

TEST(OnerousAssignmentRegime, RoyaltyIsProratedFromTheValidityBeginWithItsWholeFieldSeries) {
    // Quarters of 2010-2011, gross revenue 1000 a quarter, rate 0.1. The rules apply from
    // 2010-12-22: the quarter October-December (92 days) is charged for 10 days.
    TOnerousBlock b(periodsOf(2010, 1, 8, 3));
    b.regime.governmentRoyaltyRate.setValue(0.1);
    b.regime.m_firstProductionDate = day(2010, 1, 1);
    b.regime.m_accumulatedGrossRevenue = TMathVector(8, 1000.0);
    b.regime.calculatePetroleumTaxes(b.account);
    const double q4 = 1000 * 0.1 * 10.0 / 92.0;
    EXPECT_TRUE(nearSeries({0, 0, 0, q4, 100, 100, 100, 100}, b.account.fieldGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(
        nearSeries({0, 0, 0, q4, 100, 100, 100, 100}, b.account.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(8, 1000.0), b.account.fieldProductionGrossRevenue.getValue()));

    // A second project of the field with 500 a quarter: the whole-field series hold the
    // royalty on both, its increment only the growth it causes.
    TOnerousAssignmentTaxAccount second(&b.tree.document, "onerousAssignmentTaxAccount");
    second.reset();
    b.regime.m_accumulatedGrossRevenue += TMathVector(8, 500.0);
    b.regime.calculatePetroleumTaxes(second);
    EXPECT_TRUE(nearSeries({0, 0, 0, q4 * 1.5, 150, 150, 150, 150}, second.fieldGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, q4 / 2, 50, 50, 50, 50}, second.incrementalGovernmentRoyaltyPayment.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(8, 1500.0), second.fieldProductionGrossRevenue.getValue()));
    // The tax payment is the royalty increment alone.
    EXPECT_TRUE(nearSeries({0, 0, 0, q4 / 2, 50, 50, 50, 50}, second.getTaxPayment()));
}

TEST(OnerousAssignmentRegime, ResearchAndDevelopmentAccruesFromTheLaterOfDeclarationAndFirstProduction) {
    // Monthly periods 2015-2016, gross revenue 100 a month, rate 0.01 (1 a month), investment
    // period over both years; commercial declaration 2015-06-20. First production 2016-03-01:
    // March 2016 (index 14) is the first month charged; 2016-03-02: April (index 15), since
    // March begins before the later start date.
    struct Case {
        TDate firstProduction;
        std::size_t firstMonth;
    };
    for (const Case& c : {Case{day(2016, 3, 1), 14}, Case{day(2016, 3, 2), 15}}) {
        TOnerousBlock b(periodsOf(2015, 1, 24, 1));
        b.regime.researchDevelopmentIncentiveRate.setValue(0.01);
        b.regime.landSurfaceOwnerRoyaltyRate.setValue(0.02);
        b.regime.m_commercialDeclarationDate = day(2015, 6, 20);
        b.regime.m_firstProductionDate = c.firstProduction;
        b.regime.m_investmentPeriod = TDatePeriod(day(2015, 1, 1), day(2017, 1, 1));
        b.regime.m_accumulatedGrossRevenue = TMathVector(24, 100.0);
        b.regime.calculateExpenses(b.expense);
        std::vector<double> expected(24, 0.0);
        for (std::size_t m = c.firstMonth; m < 24; ++m) {
            expected[m] = 1.0;
        }
        EXPECT_TRUE(nearSeries(expected, b.expense.researchDevelopmentIncentive.getValue())) << c.firstMonth;
        // The land-owner royalty is prorated by period only: 0.02 x 100 in every month.
        EXPECT_TRUE(nearSeries(std::vector<double>(24, 2.0), b.expense.landSurfaceOwnerRoyalty.getValue()));
    }
}

TEST(OnerousAssignmentRegime, NoObligationWithoutBothStartDatesAndNoChargeBeforeTheFirstProduction) {
    TOnerousBlock b(periodsOf(2015, 1, 12, 1));
    b.regime.researchDevelopmentIncentiveRate.setValue(0.01);
    b.regime.governmentRoyaltyRate.setValue(0.1);
    b.regime.m_investmentPeriod = TDatePeriod(day(2015, 1, 1), day(2016, 1, 1));
    b.regime.m_accumulatedGrossRevenue = TMathVector(12, 100.0);
    // No first production yet: nothing is charged at all.
    b.regime.calculateExpenses(b.expense);
    b.regime.calculatePetroleumTaxes(b.account);
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), b.expense.researchDevelopmentIncentive.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), b.account.incrementalGovernmentRoyaltyPayment.getValue()));
    // A first production without a commercial declaration (projects outside any field):
    // royalty, but no research-and-development obligation.
    b.regime.m_firstProductionDate = day(2015, 1, 1);
    b.regime.calculateExpenses(b.expense);
    b.regime.calculatePetroleumTaxes(b.account);
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 0.0), b.expense.researchDevelopmentIncentive.getValue()));
    EXPECT_TRUE(nearSeries(std::vector<double>(12, 10.0), b.account.incrementalGovernmentRoyaltyPayment.getValue()));
}
