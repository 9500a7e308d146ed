// The break-even price solver: the Newton iteration on live recalculations of the analysis,
// its start, its stops and failures, the trial prices, the currency and the stop flag.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/DecisionSupport/AnalyticBrentProductionUnitaryCostIndicator.h"
#include "SolverTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const SOLVER_SOURCE =
    "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticBrentProductionUnitaryCostIndicator";

// A solver that sets another element's stop flag whenever it applies a trial price.
class TForeignStopSolver : public TAnalyticBrentProductionUnitaryCostIndicator {
public:
    TForeignStopSolver(TGenericCashflow* pEvaluated, TGenericCashflow* pForeign)
        : TAnalyticBrentProductionUnitaryCostIndicator(pEvaluated), m_pForeign(pForeign) {}
    void applyPrice(double price) override {
        TAnalyticBrentProductionUnitaryCostIndicator::applyPrice(price);
        m_pForeign->m_bStopAfterCalculation = true;
    }

private:
    TGenericCashflow* m_pForeign;
};

}  // namespace

TEST(BreakEvenPrice, NullCashflowIsRefused) {
    expectError(exceptionOf([] { TAnalyticBrentProductionUnitaryCostIndicator solver(nullptr); }),
                "pointer with null memory address", SOLVER_SOURCE, 37, "m_pGenericCashflow == nullptr");
    expectError(exceptionOf([] { TAnalyticOilProductionUnitaryCostIndicator solver(nullptr); }),
                "pointer with null memory address", SOLVER_SOURCE, 37, "m_pGenericCashflow == nullptr");
}

// NPV(p) = 1000 (p - 40): positive at the input 60, so the search starts at 0.6 * 60 = 36,
// where NPV = -4000 and the slope is 1000: one Newton step lands on 40. Evaluations: the
// input prices, 36, 36.001, 40.
TEST(BreakEvenPrice, LinearValueIsSolvedInOneStepFromBelowTheReference) {
    TSolverTree t;
    t.cashflow->npv = [](double p) { return 1000.0 * (p - 40.0); };
    t.cashflow->volume = 8.0;
    TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
    solver.evaluate(60.0);
    EXPECT_EQ(solver.m_baseNetPresentValue, 20000.0);
    EXPECT_TRUE(near(40.0, solver.m_breakEvenPrice, 1e-9));
    EXPECT_EQ(solver.m_discountedVolume, 8.0);
    ASSERT_EQ(t.cashflow->prices.size(), 4u);
    EXPECT_EQ(t.cashflow->prices[0], 60.0);
    EXPECT_DOUBLE_EQ(t.cashflow->prices[1], 36.0);
    EXPECT_DOUBLE_EQ(t.cashflow->prices[2], 36.001);
    EXPECT_TRUE(near(40.0, t.cashflow->prices[3], 1e-9));
    // The flag is set only while the analysis is calculated.
    EXPECT_FALSE(t.cashflow->m_bStopAfterCalculation);
    // The last trial left the analysis at the break-even price; the base value brings it back.
    EXPECT_EQ(solver.computeBaseNetPresentValue(), 20000.0);
    EXPECT_EQ(t.context->brentOilPrice.getValue()[0], 60.0);
}

TEST(BreakEvenPrice, StartIsBelowTheReferenceOnlyForAPositiveBaseValue) {
    struct Case {
        const char* description;
        double baseValue;  // NPV at the input price 60
        double start;
    };
    const Case cases[] = {{"positive", 1.0, 0.6 * 60.0},
                          {"zero", 0.0, 1.4 * 60.0},
                          {"negative", -1.0, 1.4 * 60.0},
                          {"not a number", NaN, 1.4 * 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TSolverTree t;
        // The base value at the input price; within the tolerance anywhere else.
        t.cashflow->npv = [&c](double p) { return p == 60.0 ? c.baseValue : 0.05; };
        TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
        solver.evaluate(60.0);
        ASSERT_EQ(t.cashflow->prices.size(), 2u);
        EXPECT_DOUBLE_EQ(t.cashflow->prices[1], c.start);
        // Within 0.1 at the initial price: no Newton step, the initial price is the result.
        EXPECT_DOUBLE_EQ(solver.m_breakEvenPrice, c.start);
    }
}

// How the iteration ends, with the number of analysis calculations (the input prices, 36,
// then two per Newton step: the shifted price and the next iterate) and the result.
// Reference price 60, base value positive: start at 36.
TEST(BreakEvenPrice, IterationEndsAndFailures) {
    struct Case {
        const char* description;
        std::function<double(double)> npv;
        std::size_t calculations;
        double result;  // NaN: not a number expected
    };
    const Case cases[] = {
        {"a flat value has no slope", [](double) { return 5.0; }, 3, NaN},
        {"an infinite slope", [](double p) { return p == 36.0 ? -1.0 : (p == 60.0 ? 1.0 : HUGE_VAL); }, 3, NaN},
        {"not a number at the shifted price makes the slope not a number",
         [](double p) { return p == 60.0 ? 1.0 : (p == 36.0 ? -1.0 : NaN); }, 3, NaN},
        {"not a number at a Newton iterate ends the search at that price",
         [](double p) { return p == 60.0 ? 1.0 : (p < 36.5 ? 1000.0 * (p - 40.0) : NaN); }, 4, 40.0},
        // sign(p - 30) sqrt|p - 30|: every Newton step jumps to the mirror point, so |NPV|
        // never falls: 25 steps, each with two evaluations, then not a number.
        {"25 steps without meeting the tolerance",
         [](double p) { return p == 60.0 ? 1.0 : std::copysign(std::sqrt(std::fabs(p - 30.0)), p - 30.0); },
         1 + 1 + 2 * 25, NaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TSolverTree t;
        t.cashflow->npv = c.npv;
        t.cashflow->volume = 1.0;
        TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
        solver.evaluate(60.0);
        EXPECT_EQ(t.cashflow->prices.size(), c.calculations);
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(solver.m_breakEvenPrice)) << solver.m_breakEvenPrice;
        } else {
            EXPECT_TRUE(near(c.result, solver.m_breakEvenPrice, 1e-9));
        }
        // The volume is read from the state the last trial left, found or not.
        EXPECT_EQ(solver.m_discountedVolume, 1.0);
    }
}

// c (p - r)^3 with the root r = 36 - 10000, far from the start 36: each Newton step keeps
// about two thirds of the distance to the root, so |NPV| falls by about 8/27 a step. With
// c = 0.88 (|NPV| = 0.88e12 at the start) it is about 0.88e12 (8/27)^24 = 0.18 after 24
// steps and 0.88e12 (8/27)^25 = 0.05 after the 25th, which is accepted; four times that
// value needs a 26th step, which is not taken.
TEST(BreakEvenPrice, TwentyFifthStepIsTheLastAccepted) {
    const double root = 36.0 - 1e4;
    for (const double scale : {0.88, 3.52}) {
        SCOPED_TRACE(scale);
        TSolverTree t;
        t.cashflow->npv = [scale, root](double p) { return p == 60.0 ? 1.0 : scale * std::pow(p - root, 3); };
        TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
        solver.evaluate(60.0);
        EXPECT_EQ(t.cashflow->prices.size(), 1u + 1u + 2u * 25u);
        if (scale < 1.0) {
            ASSERT_TRUE(std::isfinite(solver.m_breakEvenPrice));
            EXPECT_LE(std::fabs(t.cashflow->npv(solver.m_breakEvenPrice)), 0.1);
            EXPECT_NEAR(solver.m_breakEvenPrice, root, 1.0);
        } else {
            EXPECT_TRUE(std::isnan(solver.m_breakEvenPrice));
        }
    }
}

TEST(BreakEvenPrice, NonFiniteReferenceComputesOnlyTheBaseValue) {
    for (const double reference : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        TSolverTree t;
        t.cashflow->npv = [](double p) { return 1000.0 * (p - 40.0); };
        t.cashflow->volume = 8.0;
        TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
        solver.evaluate(reference);
        EXPECT_EQ(t.cashflow->prices.size(), 1u);
        EXPECT_EQ(solver.m_baseNetPresentValue, 20000.0);
        EXPECT_TRUE(std::isnan(solver.m_breakEvenPrice));
        EXPECT_EQ(solver.m_discountedVolume, 0.0);
    }
}

// A trial sets the Brent price of every period to the trial price: factor p / Brent(k);
// a period whose input Brent price is 0 gets the factor 0 (not the infinity of p / 0).
TEST(BreakEvenPrice, BrentTrialRescalesEveryPeriodAndZeroesPeriodsWithoutBrent) {
    TSolverTree t(3);
    setSeries(t.context->brentOilPrice, {60.0, 0.0, 80.0});
    TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
    solver.netPresentValueAtPrice(45.0);
    EXPECT_TRUE(nearSeries({45.0, 0.0, 45.0}, t.context->brentOilPrice.getValue()));
    // Each evaluation starts again from the input.
    solver.netPresentValueAtPrice(30.0);
    EXPECT_TRUE(nearSeries({30.0, 0.0, 30.0}, t.context->brentOilPrice.getValue()));
    solver.computeBaseNetPresentValue();
    EXPECT_TRUE(nearSeries({60.0, 0.0, 80.0}, t.context->brentOilPrice.getValue()));
}

// Money is divided by the exchange rate (5) unless the currency is exactly "USD"; volumes never.
TEST(BreakEvenPrice, MoneyIsInDollarsUnlessTheCurrencyIsExactlyUsd) {
    const struct {
        const char* code;
        double divisor;
    } cases[] = {{"USD", 1.0}, {"usd", 5.0}, {"BRL", 5.0}, {"USD ", 5.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TSolverTree t;
        t.context->currencyISOCode.assignInput(c.code);
        t.cashflow->npv = [](double) { return 100.0; };
        t.cashflow->volume = 3.0;
        setSeries(t.cashflow->totalExpense, {20.0});
        TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
        EXPECT_EQ(solver.isUsdCurrency(), c.divisor == 1.0);
        EXPECT_EQ(solver.computeBaseNetPresentValue(), 100.0 / c.divisor);
        EXPECT_EQ(solver.getDiscountedUsdTotalExpense(), 20.0 / c.divisor);
        EXPECT_EQ(solver.getDiscountedBrentVolume(), 3.0);
        EXPECT_EQ(solver.getDiscountedEconomicVolume(), 3.0);
    }
}

// Every sum weights, converts and discounts period by period: ((s * w) / e) * DF.
TEST(BreakEvenPrice, SumsAreWeightedConvertedAndDiscounted) {
    TSolverTree t(3);
    t.context->currencyISOCode.assignInput("BRL");
    setSeries(t.context->exchangeRate, {2.0, 4.0, 5.0});
    t.document.setEvaluationWeights(TMathVector{0.0, 0.5, 1.0});
    t.document.setDiscountFactors(TMathVector{1.0, 0.8, 0.5});
    setSeries(t.cashflow->residualValue, {7.0, 8.0, 10.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {9.0, 4.0, 6.0});
    TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
    // 0 + 8 * 0.5 / 4 * 0.8 + 10 * 1 / 5 * 0.5 = 0.8 + 1 = 1.8
    EXPECT_TRUE(near(1.8, solver.getDiscountedUsdResidualValue()));
    // 0 + 4 * 0.5 * 0.8 + 6 * 0.5 = 1.6 + 3 = 4.6
    EXPECT_TRUE(near(4.6, solver.getDiscountedEconomicVolume()));
    // A shorter exchange rate is a size error, never a read past its end.
    setSeries(t.context->exchangeRate, {2.0});
    EXPECT_EQ(runtimeErrorOf([&] { solver.getDiscountedUsdResidualValue(); }), "size mismatch in operator /=");
    t.document.setDiscountFactors(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { solver.getDiscountedEconomicVolume(); }), "size mismatch in operator *=");
}

TEST(BreakEvenPrice, LockedBrentPriceIsRefused) {
    TSolverTree t;
    t.context->brentOilPrice.setLocked(true);
    TAnalyticBrentProductionUnitaryCostIndicator solver(t.cashflow);
    EXPECT_EQ(runtimeErrorOf([&] { solver.computeBaseNetPresentValue(); }), "Cannot modify a locked property.");
    EXPECT_EQ(runtimeErrorOf([&] { solver.netPresentValueAtPrice(1.0); }), "Cannot modify a locked property.");
}

// Oil variant: the trial rescales every price so that the element's average oil price
// becomes the trial price; without an oil price (an average that sums to 0) nothing is solved.
TEST(BreakEvenPrice, OilVariantWithoutOilPriceSolvesNothing) {
    TSolverTree t;
    t.cashflow->npv = [](double p) { return 1000.0 * (p - 40.0); };
    t.cashflow->volume = 8.0;
    TAnalyticOilProductionUnitaryCostIndicator solver(t.cashflow);
    solver.evaluate(60.0);
    EXPECT_EQ(solver.m_baseNetPresentValue, 20000.0);
    EXPECT_TRUE(std::isnan(solver.m_breakEvenPrice));
    EXPECT_EQ(solver.m_discountedVolume, 0.0);
    EXPECT_TRUE(nearSeries({0.0}, solver.m_referenceOilPrice));
    EXPECT_EQ(t.cashflow->prices.size(), 1u);
}

TEST(BreakEvenPrice, OilTrialRescalesByTheReferenceOilPrice) {
    TSolverTree t(2);
    TAnalyticOilProductionUnitaryCostIndicator solver(t.cashflow);
    solver.m_referenceOilPrice = TMathVector{50.0, 0.0};
    solver.netPresentValueAtPrice(40.0);
    // Brent 60 * 40 / 50 = 48; the period without an oil price gets the factor 0.
    EXPECT_TRUE(nearSeries({48.0, 0.0}, t.context->brentOilPrice.getValue()));
}

// The break-even price of a calculated project: the analysis recalculated at that price
// has a net present value within the tolerance of zero.
TEST(BreakEvenPrice, ProjectNetPresentValueVanishesAtItsBreakEvenPrice) {
    TImported imported(readFixture("answer-small.xml"));
    imported.run();
    for (const char* id : {"P1", "F1", "B1", "PF", "PG"}) {
        SCOPED_TRACE(id);
        TAnalyticBrentProductionUnitaryCostIndicator brent(imported.find(id));
        brent.evaluate(60.0);
        ASSERT_TRUE(std::isfinite(brent.m_breakEvenPrice));
        EXPECT_LE(std::fabs(brent.netPresentValueAtPrice(brent.m_breakEvenPrice)), 0.1);
        TAnalyticOilProductionUnitaryCostIndicator oil(imported.find(id));
        oil.evaluate(brent.m_breakEvenPrice);
        ASSERT_TRUE(std::isfinite(oil.m_breakEvenPrice));
        EXPECT_LE(std::fabs(oil.netPresentValueAtPrice(oil.m_breakEvenPrice)), 0.1);
        // Brent 60 and oil 50 in every period: the oil break-even is 5/6 of the Brent one.
        EXPECT_TRUE(near(brent.m_breakEvenPrice * 50.0 / 60.0, oil.m_breakEvenPrice, 1e-9));
    }
}

TEST(BreakEvenPrice, StopOfAnotherElementIsAnError) {
    TImported imported(readFixture("answer-small.xml"));
    imported.run();
    TGenericCashflow* field = imported.find("F1");
    TGenericCashflow* project = imported.find("P1");
    {
        // The project's flag stops the walk inside the field, before the field is complete.
        project->m_bStopAfterCalculation = true;
        TAnalyticBrentProductionUnitaryCostIndicator solver(field);
        expectError(exceptionOf([&] { solver.computeBaseNetPresentValue(); }),
                    "Wrong condition for brent-oil-gas unitary cost indicator, for: F1", SOLVER_SOURCE, 461,
                    "s1 != s2");
        project->m_bStopAfterCalculation = false;
    }
    {
        TForeignStopSolver solver(field, project);
        expectError(exceptionOf([&] { solver.netPresentValueAtPrice(50.0); }),
                    "Wrong condition for brent-oil-gas unitary cost indicator, for: F1", SOLVER_SOURCE, 517,
                    "s1 != s2");
    }
}
