// The economic and reserve indicators of one cash-flow element, computed from scenario rows
// written directly into its per-scenario reports.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LibDeterministicAnalysis/DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticAnalysisIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticEconomicIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticReserveIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ProbabilisticInput.h"

using namespace KestravaTest;

namespace {

// The base input after its deterministic run, with empty per-scenario reports and fresh
// indicator containers under every element.
struct TIndicatorTree {
    // The order matters: the deterministic run supplies the net present value that the economic
    // indicator compares with, and the reports and indicators must exist before they can be reset.
    // The calls start at the portfolio and go down the tree, which is how project P1 gets the
    // nodes that the accessors below fetch.
    TIndicatorTree() : imported(probabilisticInput()) {
        // The qualified name picks the base class version of run(), so no scenarios are simulated
        // and the tests can write their own rows.
        imported.analysis()->TDeterministicAnalysis::run();
        TCashflowElement& portfolio = *imported.find<TCashflowElement>("PF");
        imported.analysis()->createProbabilisticReports(portfolio);
        imported.analysis()->resetProbabilisticReports(portfolio);
        imported.analysis()->createProbabilisticIndicators(portfolio);
        imported.analysis()->resetProbabilisticIndicators(portfolio);
    }
    TGenericCashflow& project() const { return *imported.find("P1"); }
    TDiscountedCashflowProbabilisticReport& discounted() const {
        // Children are looked up by type and dereferenced without a check, which holds because the
        // constructor has created them under every element.
        return *project().getChild<TProbabilisticAnalysisReport>()->getChild<TDiscountedCashflowProbabilisticReport>();
    }
    TNominalCashflowProbabilisticReport& nominal() const {
        return *project().getChild<TProbabilisticAnalysisReport>()->getChild<TNominalCashflowProbabilisticReport>();
    }
    TProbabilisticAnalysisIndicator& indicators() const {
        return *project().getChild<TProbabilisticAnalysisIndicator>();
    }
    TProbabilisticEconomicIndicator& economic() const {
        return *indicators().getChild<TProbabilisticEconomicIndicator>();
    }
    TProbabilisticReserveIndicator& reserve() const { return *indicators().getChild<TProbabilisticReserveIndicator>(); }
    // Read from the tree after the run instead of being written as a constant, so the expected
    // values follow the base input if it changes.
    double deterministicNpv() const {
        return project()
            .getChild<TDeterministicAnalysisIndicator>()
            ->getChild<TDiscountedCashflowIndicator>()
            ->netPresentValue.getValue();
    }

    // The accessors return references into this object's tree, so they are valid only as long as
    // the fixture lives.
    TProbabilisticImported imported;
};

}  // namespace

TEST(ProbabilisticIndicators, EconomicIndicatorOfFourScenarios) {
    // x = (10, -10, 20, 0) + D, D the element's deterministic net present value: the
    // statistics of StatisticsTest shifted by D; the deterministic value is the second
    // smallest scenario value.
    TIndicatorTree tree;
    const double D = tree.deterministicNpv();
    // Given out of order on purpose, since the percentiles need sorted values: D - 10, D, D + 10,
    // D + 20.
    tree.discounted().netPresentValue.setValue(TMathVector({D + 10.0, D - 10.0, D + 20.0, D}));
    // Called on the container, which passes the calculation on to its economic child; the next
    // test calls that child directly.
    tree.indicators().calculate(0.0);
    const TProbabilisticEconomicIndicator& e = tree.economic();
    // The distances from the mean are 5, -15, 15 and -5; their squares add up to 500, and the root
    // of 500 / 3 is this value, so the divisor is n - 1.
    const double sd = 12.909944487358056;
    // Scaled by the size of D because adding D to small numbers loses digits in proportion to it.
    const double tolerance = 1e-9 * std::fabs(D);
    EXPECT_NEAR(e.npvMeanValue.getValue(), D + 5.0, tolerance);
    EXPECT_NEAR(e.npvStandardDeviation.getValue(), sd, 1e-6);
    // Position 0.1 * 3 = 0.3 in the sorted row lies between D - 10 and D, giving D - 7. For 0.9
    // the position is 2.7, between D + 10 and D + 20, giving D + 17.
    EXPECT_NEAR(e.npv10thPercentile.getValue(), D - 7.0, tolerance);
    EXPECT_NEAR(e.npv90thPercentile.getValue(), D + 17.0, tolerance);
    EXPECT_NEAR(e.npvProbabilityLessThanDeterministicNPV.getValue(), 1.0 / 3.0, 1e-9);  // F(D): i = 1, (1 - 0 / 10) / 3
    // Exactly zero because D is large enough to put even the lowest scenario, D - 10, above zero.
    EXPECT_EQ(e.npvProbabilityLessThanZero.getValue(), 0.0);
    // No scenario falls below zero, so the ratio has gains but no losses to divide by and becomes
    // infinite.
    EXPECT_EQ(e.npvOmegaRatio.getValue(), std::numeric_limits<double>::infinity());
}

TEST(ProbabilisticIndicators, EconomicIndicatorWritesEveryValueInOrder) {
    TIndicatorTree tree;
    tree.discounted().netPresentValue.setValue(TMathVector({10.0, -10.0, 20.0, 0.0}));
    tree.economic().calculate(0.0);
    // Mean, deviation, skewness, kurtosis, variation, m - sd, m + sd, one-deviation
    // probability, F(0), F(D), then P(0), P(0.1), P(0.5), P(0.9), P(1), omega.
    const double sd = 12.909944487358056;
    // Sorted, the row is -10, 0, 10, 20, and F rises evenly by 1/30 per unit. So F(0) = 10 / 30,
    // and the band from 5 - sd to 5 + sd holds 2 * sd / 30 = sd / 15. The skewness is 0 because
    // the row is symmetric about 5, and omega is the gains 10 + 20 over the loss 10.
    const double expected[] = {5.0,       sd,  0.0,   -1.2, sd / 5.0, 5.0 - sd, 5.0 + sd, sd / 15.0,
                               1.0 / 3.0, 1.0, -10.0, -7.0, 5.0,      17.0,     20.0,     3.0};
    ASSERT_GT(tree.deterministicNpv(), 20.0);  // F(D) = 1: D above every scenario
    // The loop bound comes from the class while the expected values are listed by hand, so a new
    // indicator value needs an entry here and in ECONOMIC_VALUE_NAMES at the same position.
    for (std::size_t i = 0; i < TProbabilisticEconomicIndicator::VALUE_COUNT; ++i) {
        SCOPED_TRACE(ECONOMIC_VALUE_NAMES[i]);
        EXPECT_EQ(tree.economic().getValue(i).getName(), ECONOMIC_VALUE_NAMES[i]);
        EXPECT_NEAR(tree.economic().getValue(i).getValue(), expected[i], 1e-12);
    }
}

TEST(ProbabilisticIndicators, ReserveIndicatorIsThePercentilesOfTheProducedVolumes) {
    // Produced oil (4, 1, 3, 2): s = (1, 2, 3, 4); P(0.1): h = 0.3, 1.3; P(0.5): h = 1.5,
    // 2.5; P(0.9): h = 2.7, 3.7. The gas series is the same times 10, the two BOE series
    // (8, 8, 8, 8) and one scenario's NaN sorted last: (5, 6, 7, NaN) gives 5.3, 6.5, NaN.
    TIndicatorTree tree;
    tree.nominal().producedOilVolumeBbl.setValue(TMathVector({4.0, 1.0, 3.0, 2.0}));
    tree.nominal().producedGasVolumeM3.setValue(TMathVector({40.0, 10.0, 30.0, 20.0}));
    tree.nominal().volumetricProducedTotalVolumeBoe.setValue(TMathVector({8.0, 8.0, 8.0, 8.0}));
    // The NaN is put first so that the test depends on the sort moving it to the end; left in
    // place it would spoil the 1P value instead of the 3P value.
    tree.nominal().energeticProducedTotalVolumeBoe.setValue(TMathVector({std::nan(""), 7.0, 6.0, 5.0}));
    tree.reserve().calculate(0.0);
    const TProbabilisticReserveIndicator& r = tree.reserve();
    // 1P is the 0.1 percentile and therefore the lowest of the three volumes, and 3P is the 0.9
    // percentile. The tolerance allows for the rounding of 0.3 and 2.7, while the midpoints are
    // exact in binary and compared with equality.
    EXPECT_NEAR(r.producedOilVolumeBbl1P.getValue(), 1.3, 1e-15);
    EXPECT_EQ(r.producedOilVolumeBbl2P.getValue(), 2.5);
    EXPECT_NEAR(r.producedOilVolumeBbl3P.getValue(), 3.7, 1e-15);
    EXPECT_NEAR(r.producedGasVolumeM31P.getValue(), 13.0, 1e-14);
    EXPECT_EQ(r.producedGasVolumeM32P.getValue(), 25.0);
    EXPECT_NEAR(r.producedGasVolumeM33P.getValue(), 37.0, 1e-14);
    // Interpolating between equal neighbours must return the value itself, with no rounding left
    // over.
    EXPECT_EQ(r.volumetricProducedTotalVolumeBoe1P.getValue(), 8.0);
    EXPECT_EQ(r.volumetricProducedTotalVolumeBoe3P.getValue(), 8.0);
    EXPECT_NEAR(r.energeticProducedTotalVolumeBoe1P.getValue(), 5.3, 1e-15);
    EXPECT_EQ(r.energeticProducedTotalVolumeBoe2P.getValue(), 6.5);
    // NaN compares unequal even to itself, so an equality check could not be used here.
    EXPECT_TRUE(std::isnan(r.energeticProducedTotalVolumeBoe3P.getValue()));  // between 7 and NaN
    const char* const names[] = {"producedOilVolumeBbl1P",
                                 "producedOilVolumeBbl2P",
                                 "producedOilVolumeBbl3P",
                                 "producedGasVolumeM31P",
                                 "producedGasVolumeM32P",
                                 "producedGasVolumeM33P",
                                 "volumetricProducedTotalVolumeBoe1P",
                                 "volumetricProducedTotalVolumeBoe2P",
                                 "volumetricProducedTotalVolumeBoe3P",
                                 "energeticProducedTotalVolumeBoe1P",
                                 "energeticProducedTotalVolumeBoe2P",
                                 "energeticProducedTotalVolumeBoe3P"};
    // Fixes the index order of getValue(): series by series, with 1P, 2P and 3P inside each.
    for (std::size_t i = 0; i < TProbabilisticReserveIndicator::VALUE_COUNT; ++i) {
        EXPECT_EQ(r.getValue(i).getName(), names[i]);
    }
}

TEST(ProbabilisticIndicators, ResetTakesInputsOrZeroAndLocksAreRefused) {
    TIndicatorTree tree;
    // setValue() stores a computed value and assignInput() a user's input; the reset drops the
    // first to 0 and goes back to the second, here 2.
    tree.economic().npvMeanValue.setValue(5.0);
    tree.economic().npvOmegaRatio.assignInput(2.0);
    tree.indicators().reset();
    EXPECT_EQ(tree.economic().npvMeanValue.getValue(), 0.0);
    EXPECT_EQ(tree.economic().npvOmegaRatio.getValue(), 2.0);
    tree.discounted().netPresentValue.setValue(TMathVector({1.0}));
    // The kurtosis comes after the mean in the order of calculation, so the mean is already stored
    // when the lock raises the error.
    tree.economic().npvKurtosisCoefficient.setLocked(true);
    try {
        tree.economic().calculate(0.0);
        // Reached only when calculate() returns normally; without it the test would pass with no
        // error raised.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot modify a locked property.");
    }
    // The mean of the single scenario 1.0 stays in place: a calculation that fails halfway does
    // not restore the earlier values.
    EXPECT_EQ(tree.economic().npvMeanValue.getValue(), 1.0);  // the values before it were written
}

TEST(ProbabilisticIndicators, IndicatorOutsideACashflowIsRefused) {
    TProbabilisticDocument document("probabilisticDocument");
    // The container hangs directly under the document, so no cash-flow element is found above it
    // to supply the scenario rows.
    TProbabilisticAnalysisIndicator container(&document, "probabilisticAnalysisIndicator");
    // The economic indicator has to exist first, because the error is raised there and not in the
    // container, as the expected source path shows.
    container.createChildren();
    expectError(exceptionOf([&] { container.calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticEconomicIndicator", 89,
                "pGenericCashflow == nullptr");
}
