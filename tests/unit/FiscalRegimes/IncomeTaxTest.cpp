// The portfolio's income tax regime: the signature bonus written off over the later
// production (nominal and real terms), the corporate income tax and social contribution with
// and without loss compensation, and the recomputation of the cumulative schedule by project.

#include <gtest/gtest.h>

#include <cmath>

#include "LibDeterministicAnalysis/PortfolioCashflow/Brazil/IncomeTaxRegime.h"
#include "ModelTree.h"

using namespace KestravaTest;
using namespace Kestrava::Brazil;

namespace {

struct TIncomeTaxTree {
    TAnalysisTree tree;
    TIncomeTaxRegime* regime = tree.portfolio->getChild<TIncomeTaxRegime>();

    explicit TIncomeTaxTree(int years) {
        tree.setYearlyTimeline(2020, years);
        tree.context->incomeTaxRate.setValue(0.25);
        tree.context->socialContributionTaxRate.setValue(0.09);
        tree.context->nationalInflationRate.setValue(TMathVector(static_cast<std::size_t>(years), 0.0));
        regime->resetVectors();
    }
};

}  // namespace

TEST(IncomeTax, SignatureBonusIsWrittenOffOverTheLaterProduction) {
    // A bonus of 100 in period 2 with production 0, 0, 0, 30, 10: shares 30/40 and 10/40.
    TIncomeTaxTree t(5);
    t.regime->m_signatureBonus = TMathVector{0, 0, 100, 0, 0};
    t.regime->m_volumetricProduction = TMathVector{0, 0, 0, 30, 10};
    EXPECT_TRUE(nearSeries({0, 0, 0, 0.75, 0.25}, t.regime->getSpreadWeights(2)));
    t.regime->spreadCapex();
    EXPECT_TRUE(nearSeries({0, 0, 0, 75, 25}, t.regime->m_signatureBonusTaxBenefit));

    // Production only before the bonus: it is deducted in its own period. Production before
    // it does not count either: 10 in period 1 and 30 in period 4 give 100 x 30 / 30.
    t.regime->m_volumetricProduction = TMathVector{30, 10, 0, 0, 0};
    t.regime->spreadCapex();
    EXPECT_TRUE(nearSeries({0, 0, 100, 0, 0}, t.regime->m_signatureBonusTaxBenefit));
    t.regime->m_volumetricProduction = TMathVector{0, 10, 0, 0, 30};
    t.regime->spreadCapex();
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, 100}, t.regime->m_signatureBonusTaxBenefit));
    // Weights past the end are all zero.
    EXPECT_TRUE(nearSeries({0, 0, 0, 0, 0}, t.regime->getSpreadWeights(7)));
}

TEST(IncomeTax, SignatureBonusSharesAreDeflatedInRealTerms) {
    // Real terms, inflation 10 % a year: the shares 0.75 and 0.25 of periods 3 and 4 are
    // deflated from period 2 on, f_3 = 1.1^(-365 / 365.25) (2022 has 365 days) and
    // f_4 = f_3 x 1.1^(-365 / 365.25) (2023 has 365 days).
    TIncomeTaxTree t(5);
    t.tree.context->cashflowInflationEnumValue.setValue(1);
    t.tree.context->nationalInflationRate.setValue(TMathVector(5, 0.1));
    t.regime->m_signatureBonus = TMathVector{0, 0, 100, 0, 0};
    t.regime->m_volumetricProduction = TMathVector{0, 0, 0, 30, 10};
    t.regime->spreadCapex();
    const double f3 = std::pow(1.1, -365.0 / 365.25);
    EXPECT_TRUE(nearSeries({0, 0, 0, 75 * f3, 25 * f3 * f3}, t.regime->m_signatureBonusTaxBenefit));
}

TEST(IncomeTax, WithAndWithoutLossCompensation) {
    // Profits -50 and 100, rates 0.25 and 0.09, nominal terms.
    // With loss compensation: period 1 offsets 30 (30 % of 100), taxable 70, income tax
    // 17.5, social contribution 6.3, loss balance 50 then 20.
    TIncomeTaxTree with(2);
    with.regime->calculateWithLossCompensation(TMathVector{0, 100}, TMathVector{50, 0});
    EXPECT_TRUE(nearSeries({-50, 100}, with.regime->m_operationalProfit));
    EXPECT_TRUE(nearSeries({0, 30}, with.regime->m_incomeTaxLossCompensation));
    EXPECT_TRUE(nearSeries({50, 20}, with.regime->m_incomeTaxLossBalance));
    EXPECT_TRUE(nearSeries({0, 70}, with.regime->m_incomeTaxableProfit));
    EXPECT_TRUE(nearSeries({0, 17.5}, with.regime->m_incomeTaxAmount));
    EXPECT_TRUE(nearSeries({0, 6.3}, with.regime->m_socialContributionAmount));

    // Without: the loss is taxed negatively, taxable -50 and 100, income tax -12.5 and 25.
    TIncomeTaxTree without(2);
    without.regime->calculateWithoutLossCompensation(TMathVector{0, 100}, TMathVector{50, 0});
    EXPECT_TRUE(nearSeries({0, 0}, without.regime->m_incomeTaxLossCompensation));
    EXPECT_TRUE(nearSeries({0, 0}, without.regime->m_incomeTaxLossBalance));
    EXPECT_TRUE(nearSeries({-50, 100}, without.regime->m_incomeTaxableProfit));
    EXPECT_TRUE(nearSeries({-12.5, 25}, without.regime->m_incomeTaxAmount));
    EXPECT_TRUE(nearSeries({-4.5, 9}, without.regime->m_socialContributionAmount));
}

TEST(IncomeTax, EachCallRecomputesThePortfolioScheduleFromTheCumulativeFigures) {
    // A first project: revenue 0, 100 and deductions 50, 0 (tax 0, 17.5 as above). A second
    // one deducts 40 in period 1: profits -50, 60, offset min(0.3 x 60, 50) = 18, taxable 42,
    // income tax 10.5: the second project's increment is 10.5 - 17.5 = -7 in period 1.
    // A bonus of 20 in period 0 without production is deducted in period 0.
    TIncomeTaxTree t(2);
    t.regime->m_signatureBonus = TMathVector{20, 0};
    t.regime->calculateWithLossCompensation(TMathVector{0, 100}, TMathVector{30, 0});
    EXPECT_TRUE(nearSeries({-50, 100}, t.regime->m_operationalProfit));
    const TMathVector before = t.regime->m_incomeTaxAmount;
    t.regime->calculateWithLossCompensation(TMathVector{0, 0}, TMathVector{0, 40});
    EXPECT_TRUE(nearSeries({0, 100}, t.regime->m_operationalRevenue));
    EXPECT_TRUE(nearSeries({30, 40}, t.regime->m_operationalExpense));
    EXPECT_TRUE(nearSeries({20, 0}, t.regime->m_signatureBonusTaxBenefit));
    EXPECT_TRUE(nearSeries({-50, 60}, t.regime->m_operationalProfit));
    EXPECT_TRUE(nearSeries({0, 42}, t.regime->m_incomeTaxableProfit));
    EXPECT_TRUE(nearSeries({0, 17.5}, before));
    EXPECT_TRUE(nearSeries({0, 10.5}, t.regime->m_incomeTaxAmount));
    EXPECT_TRUE(nearSeries({0, 3.78}, t.regime->m_socialContributionAmount));
}

TEST(IncomeTax, SeriesOfAnotherLengthAreTheSizeError) {
    TIncomeTaxTree t(2);
    EXPECT_EQ(runtimeErrorOf([&] {
                  t.regime->calculateWithLossCompensation(TMathVector{1, 2, 3}, TMathVector{0, 0});
              }),
              "size mismatch in operator +=");
    TIncomeTaxTree u(2);
    u.regime->m_signatureBonus = TMathVector{1, 2, 3};
    EXPECT_EQ(runtimeErrorOf([&] { u.regime->spreadCapex(); }), "size mismatch in operator +=");
}
