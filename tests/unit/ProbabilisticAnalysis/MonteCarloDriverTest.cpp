// The Monte Carlo run on the base input (a portfolio, block B1, field F1, projects P1 and
// P2): the containers it attaches, the rows of every scenario, the deterministic price
// model as a check of the whole loop, the reserve pass, and the errors that end a run.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ErrorText.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticAnalysisIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticEconomicIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticIndicator/ProbabilisticReserveIndicator.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUncertainty.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/CashflowProbabilisticReport.h"
#include "LibProbabilisticAnalysis/ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ProbabilisticInput.h"

using namespace KestravaTest;

namespace {

// The loops below look up each of these ids with find(id), so their checks cover the aggregating
// elements as well as the projects. A test imports the input, runs the analysis and then reads
// results through the helpers that follow. Those go from an element to its container and from
// there to one report or indicator, so they need a completed import and the containers that the
// run attaches.
const char* const ELEMENTS[] = {"PF", "B1", "F1", "P1", "P2"};

// Returns a reference into the imported tree, so the TProbabilisticImported object that owns the
// tree must outlive every use of it.
const TNominalCashflowProbabilisticReport& nominalReport(const TGenericCashflow& cashflow) {
    return *cashflow.getChild<TProbabilisticAnalysisReport>()->getChild<TNominalCashflowProbabilisticReport>();
}

const TDiscountedCashflowProbabilisticReport& discountedReport(const TGenericCashflow& cashflow) {
    return *cashflow.getChild<TProbabilisticAnalysisReport>()->getChild<TDiscountedCashflowProbabilisticReport>();
}

const TProbabilisticEconomicIndicator& economicIndicator(const TGenericCashflow& cashflow) {
    return *cashflow.getChild<TProbabilisticAnalysisIndicator>()->getChild<TProbabilisticEconomicIndicator>();
}

// The reference value for the scenario rows. It is read from the deterministic container, which is
// separate from the one that holds the rows, so comparing the two is a real check.
double deterministicNpv(const TGenericCashflow& cashflow) {
    return cashflow.getChild<TDeterministicAnalysisIndicator>()
        ->getChild<TDiscountedCashflowIndicator>()
        ->netPresentValue.getValue();
}

// Follows the sibling links, so the names come in tree order and duplicates are kept. A node
// without children gives an empty vector.
std::vector<std::string> childNames(const TXmlNode& node) {
    std::vector<std::string> names;
    for (TXmlNode* pNode = node.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        names.push_back(pNode->getName());
    }
    return names;
}

// The base input with reserve analysis and a last year of P1 whose fixed cost (1e8) turns
// the field's net cash flow negative, so that the economic limit cuts 2023.
std::string withReserveAnalysis(const std::string& input) {
    // The second edit matches the 2022 and 2023 points together but changes the 2023 value alone,
    // from 100 to 1e8. Both search texts must stay exactly as the base input writes them.
    return applyEdits(input, {{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"},
                              {"<data date=\"2022-01-01\" value=\"100\"/><data date=\"2023-01-01\" value=\"100\"/>",
                               "<data date=\"2022-01-01\" value=\"100\"/><data date=\"2023-01-01\" value=\"1e8\"/>"}});
}
}  // namespace

TEST(MonteCarloDriver, EveryElementGetsItsContainersAfterTheDeterministicOnes) {
    TProbabilisticImported imported(probabilisticInput());
    imported.analysis()->run();
    for (const char* id : ELEMENTS) {
        SCOPED_TRACE(id);
        const std::vector<std::string> names = childNames(*imported.find(id));
        std::vector<std::string> results;
        for (const std::string& name : names) {
            // Keeps the result containers and drops other children, such as accounts or nested
            // elements, without changing the relative order. The match is case-sensitive and on a
            // part of the name, so it takes the deterministic and the probabilistic containers
            // alike.
            if (name.find("AnalysisReport") != std::string::npos ||
                name.find("AnalysisIndicator") != std::string::npos) {
                results.push_back(name);
            }
        }
        // Comparing whole vectors checks order and count at once: a container attached twice would
        // make the list longer and fail here.
        EXPECT_EQ(results, std::vector<std::string>({"deterministicAnalysisReport", "deterministicAnalysisIndicator",
                                                     "probabilisticAnalysisReport", "probabilisticAnalysisIndicator"}));
        EXPECT_EQ(
            childNames(*imported.find(id)->getChild<TProbabilisticAnalysisReport>()),
            std::vector<std::string>({"nominalCashflowProbabilisticReport", "discountedCashflowProbabilisticReport"}));
        EXPECT_EQ(childNames(*imported.find(id)->getChild<TProbabilisticAnalysisIndicator>()),
                  std::vector<std::string>({"probabilisticEconomicIndicator", "probabilisticReserveIndicator"}));
    }
    // The analysis itself gets none.
    EXPECT_EQ(imported.analysis()->findChild<TProbabilisticAnalysisReport>(), nullptr);
}

TEST(MonteCarloDriver, EverySeriesHasOneEntryPerScenario) {
    // Five is a count at which doubling growth (1, 2, 4, 8) would leave spare room, so the
    // capacity check below can tell an exact reservation from gradual growth.
    TProbabilisticImported imported(probabilisticInputWithModel(BASE_BROWNIAN_MODEL, 5));
    imported.analysis()->run();
    for (const char* id : ELEMENTS) {
        SCOPED_TRACE(id);
        // The casts give both pointers the same type, without which the braced list could not be
        // deduced for the loop.
        for (const TScenarioCashflowReport* report :
             {static_cast<const TScenarioCashflowReport*>(&nominalReport(*imported.find(id))),
              static_cast<const TScenarioCashflowReport*>(&discountedReport(*imported.find(id)))}) {
            // Series 0 holds the scenario numbers, counted from 1 and stored as doubles. Its
            // values are known in advance, so it is compared in full, while the loop below starts
            // at 1 and checks sizes.
            EXPECT_EQ(report->getSeries(0).getValue(), TMathVector({1.0, 2.0, 3.0, 4.0, 5.0}));
            for (std::size_t s = 1; s < TScenarioCashflowReport::SERIES_COUNT; ++s) {
                EXPECT_EQ(report->getSeries(s).size(), 5u) << report->getSeries(s).getName();
                // Room for exactly the n rows is made before the first scenario: the rows
                // hold 8 bytes per entry, not the slack of a doubling growth.
                EXPECT_EQ(report->getSeries(s).getValue().capacity(), 5u) << report->getSeries(s).getName();
            }
        }
    }
}

TEST(MonteCarloDriver, DeterministicPriceModelReproducesTheDeterministicAnalysis) {
    // Every factor is 1 and every scenario recalculates the same inputs: each scenario's net
    // present value is the deterministic one bit for bit, so over four scenarios the mean is
    // that value and the deviation 0.
    TProbabilisticImported imported(probabilisticInputWithModel("<brentOilPriceDeterministic/>", 4));
    imported.analysis()->run();
    for (const char* id : ELEMENTS) {
        SCOPED_TRACE(id);
        const TGenericCashflow& cashflow = *imported.find(id);
        const double npv = deterministicNpv(cashflow);
        // Four copies of the deterministic value, compared without a tolerance: a scenario that
        // left anything behind for the next one would show up as a differing row.
        EXPECT_EQ(discountedReport(cashflow).netPresentValue.getValue(), TMathVector(4, npv));
        const double nominalNet = cashflow.getChild<TDeterministicAnalysisIndicator>()
                                      ->getChild<TNominalCashflowIndicator>()
                                      ->netCashflow.getValue();
        EXPECT_EQ(nominalReport(cashflow).netCashflow.getValue(), TMathVector(4, nominalNet));
        const TProbabilisticEconomicIndicator& economic = economicIndicator(cashflow);
        EXPECT_EQ(economic.npvMeanValue.getValue(), npv);
        EXPECT_EQ(economic.npvStandardDeviation.getValue(), 0.0);
        // A sample without spread has the same value at both ends, so the 10th and the 90th
        // percentile coincide with the mean.
        EXPECT_EQ(economic.npv10thPercentile.getValue(), npv);
        EXPECT_EQ(economic.npv90thPercentile.getValue(), npv);
        // All four scenario values equal the deterministic one and none lies below it, so the
        // probability is 0 of 4. Counting equal values as "less than" would give 1 instead.
        EXPECT_EQ(economic.npvProbabilityLessThanDeterministicNPV.getValue(), 0.0);
    }
    // Guards the comparisons above: if the net present value were 0, rows and indicators that had
    // never been filled with real results could pass as well.
    EXPECT_NE(deterministicNpv(*imported.find("PF")), 0.0);
}

// With three identical scenarios the 1P, 2P and 3P figures have no spread to express, so each must
// equal the volume of the deterministic indicator.
TEST(MonteCarloDriver, ReservesOfEqualScenariosAreTheDeterministicVolumes) {
    TProbabilisticImported imported(probabilisticInputWithModel("<brentOilPriceDeterministic/>", 3));
    imported.analysis()->run();
    const TGenericCashflow& project = *imported.find("P1");
    const TNominalCashflowIndicator& totals =
        *project.getChild<TDeterministicAnalysisIndicator>()->getChild<TNominalCashflowIndicator>();
    const TProbabilisticReserveIndicator& reserves =
        *project.getChild<TProbabilisticAnalysisIndicator>()->getChild<TProbabilisticReserveIndicator>();
    // Rules out a comparison of 0 with 0 in the loop below.
    EXPECT_GT(totals.producedOilVolumeBbl.getValue(), 0.0);
    for (const TDoubleProperty* value :
         {&reserves.producedOilVolumeBbl1P, &reserves.producedOilVolumeBbl2P, &reserves.producedOilVolumeBbl3P}) {
        EXPECT_EQ(value->getValue(), totals.producedOilVolumeBbl.getValue());
    }
    EXPECT_EQ(reserves.energeticProducedTotalVolumeBoe2P.getValue(), totals.energeticProducedTotalVolumeBoe.getValue());
    // Gas is compared with a literal 0 and not with the totals, so this line relies on P1 yielding
    // no gas volume in the base input.
    EXPECT_EQ(reserves.producedGasVolumeM33P.getValue(), 0.0);
}

TEST(MonteCarloDriver, BrownianScenariosAreTheRecalculationsAtTheirPrices) {
    // Scenario i's row is what a deterministic analysis whose Brent path and oil prices are
    // those of the scenario gives: here checked on the direct revenue, which is linear in
    // the oil price (volume x price), period by period.
    TProbabilisticImported imported(probabilisticInput());
    imported.analysis()->run();
    // The simulated paths can still be read from the model after the run, which lets the test
    // rebuild the expected revenue from the same prices the scenarios used.
    TBrentOilPriceUncertainty& model = *imported.settings().findBrentOilPriceModel();
    const TGenericCashflow& project = *imported.find("P1");
    const TMathVector& revenue = nominalReport(project).directRevenue.getValue();
    // The deterministic direct revenue per period.
    TProbabilisticImported deterministic(probabilisticInputWithModel("<brentOilPriceDeterministic/>", 1));
    deterministic.analysis()->run();
    // Taken from a second tree whose price model leaves every factor at 1, so these are the
    // revenues per period at the base prices.
    const TMathVector& base = deterministic.find("P1")->directRevenue.getValue();
    for (std::size_t i = 0; i < 2; ++i) {
        const TMathVector path = model.getStochasticSimulation(i);
        double expected = 0.0;
        for (std::size_t t = 0; t < 4; ++t) {
            // Each period's revenue is scaled by the scenario price over the base price. With a
            // base price of 60, a path price of 66 gives the factor 1.1. getInput() supplies the
            // base path as imported, whatever value the series currently holds.
            expected += base[t] * (path[t] / imported.context().brentOilPrice.getInput()[t]);
        }
        // The tolerance is relative because the run and this sum round in a different order. It
        // needs a positive expected value, since a negative one would make the tolerance negative.
        EXPECT_NEAR(revenue[i], expected, 1e-9 * expected) << i;
    }
    // Two equal rows would mean that one price path had been used twice, which the loop alone
    // would not reveal if the model returned the same path for both indices.
    EXPECT_NE(revenue[0], revenue[1]);
}

TEST(MonteCarloDriver, ReserveAnalysisRecordsTheSecondPassAndReleasesEveryLock) {
    TProbabilisticImported cut(withReserveAnalysis(probabilisticInputWithModel("<brentOilPriceDeterministic/>", 2)));
    cut.analysis()->run();
    // Switches the reserve analysis off again but keeps the 1e8 cost, so the two inputs differ in
    // that switch alone.
    TProbabilisticImported uncut(
        applyEdits(withReserveAnalysis(probabilisticInputWithModel("<brentOilPriceDeterministic/>", 2)),
                   {{"<reserveAnalysisEnumValue value=\"1\"/>", "<reserveAnalysisEnumValue value=\"0\"/>"}}));
    uncut.analysis()->run();
    // Row 1 is the second and last scenario, so a cut or a lock left over from the first one would
    // distort the value read here.
    const double cutNpv = discountedReport(*cut.find("PF")).netPresentValue.getValue()[1];
    const double uncutNpv = discountedReport(*uncut.find("PF")).netPresentValue.getValue()[1];
    // The scenarios repeat the deterministic reserve pass, which drops the loss of 2023.
    EXPECT_EQ(cutNpv, deterministicNpv(*cut.find("PF")));
    EXPECT_EQ(uncutNpv, deterministicNpv(*uncut.find("PF")));
    // The margin is a tenth of the 1e8 cost: far above rounding, yet low enough to leave room for
    // discounting and for the other 2023 cash flows.
    EXPECT_GT(cutNpv, uncutNpv + 1e7);
    // No input is left locked: the context's Brent path and the oil item's series.
    const TOilRevenueItem& oil = *cut.find("P1")->getChild<TRevenueAccount>()->getChild<TOilRevenueItem>();
    EXPECT_FALSE(cut.context().brentOilPrice.isLocked());
    EXPECT_FALSE(oil.oilMarketPrice.isLocked());
    EXPECT_FALSE(oil.producedOilRate.isLocked());
}

TEST(MonteCarloDriver, CashflowResetAndLocksNeverTouchTheScenarioRows) {
    TProbabilisticImported imported(probabilisticInput());
    imported.analysis()->run();
    const TDiscountedCashflowProbabilisticReport& report = discountedReport(*imported.find("P1"));
    // A copy, not a reference: a reference would follow any change to the report and make the
    // comparison below meaningless.
    const TMathVector rows = report.netPresentValue.getValue();
    imported.analysis()->lockInputs(ALL_INPUTS_LEVEL, true);
    imported.analysis()->reset();
    imported.analysis()->resetInputs(ALL_INPUTS_LEVEL);
    EXPECT_EQ(report.netPresentValue.getValue(), rows);
    // Starts at 0, unlike the loop over the series sizes, because the scenario numbers must stay
    // unlocked too.
    for (std::size_t s = 0; s < TScenarioCashflowReport::SERIES_COUNT; ++s) {
        EXPECT_FALSE(report.getSeries(s).isLocked()) << report.getSeries(s).getName();
    }
    // The inputs are unlocked and the tree is recalculated before another row is added, so the new
    // row is taken from calculated values and not from the state after the reset.
    imported.analysis()->lockInputs(ALL_INPUTS_LEVEL, false);
    imported.analysis()->calculate();
    imported.analysis()->addScenarioToReports(*imported.find("PF"), typeid(TDiscountedCashflowProbabilisticReport),
                                              2.0);
    // The base input gives two rows, and the call with index 2.0 appends the number 3.0: the
    // argument counts from 0, the recorded number from 1. The call was made on PF but the row is
    // read on P1, so it also reaches the elements below.
    EXPECT_EQ(report.probabilisticScenarioNumber.getValue(), TMathVector({1.0, 2.0, 3.0}));
}

// Without scenarios the loop has nothing to do, and the run fails only when the statistics are
// asked to work on an empty sample.
TEST(MonteCarloDriver, ZeroScenariosEndAtTheStatistics) {
    TProbabilisticImported imported(probabilisticInputWithModel(BASE_BROWNIAN_MODEL, 0));
    expectError(exceptionOf([&] { imported.analysis()->run(); }), "npvMonteCarloSimulations.empty()",
                "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticEconomicIndicator", 104,
                "npvMonteCarloSimulations.empty()");
    // The report can still be reached after the error, so the containers were attached before the
    // statistics began.
    EXPECT_TRUE(discountedReport(*imported.find("PF")).netPresentValue.getValue().empty());
}

TEST(MonteCarloDriver, MeanReversionEndsTheRunAtItsFirstScenario) {
    TProbabilisticImported imported(probabilisticInputWithModel("<brentOilPriceMeanReversion/>", 2));
    EXPECT_EQ(errorText<std::out_of_range>([&] { imported.analysis()->run(); }), "out of range in class TDoubleMatrix");
    // Two scenarios were requested and no row exists, so the error came before the first scenario
    // was recorded on the portfolio.
    EXPECT_TRUE(discountedReport(*imported.find("PF")).netPresentValue.getValue().empty());
}

TEST(MonteCarloDriver, ContainerWithoutTheRequestedReportIsAnError) {
    TProbabilisticImported imported(probabilisticInput());
    // The run comes first so that P2 has its container, and the error then concerns the report
    // inside it.
    imported.analysis()->run();
    expectError(exceptionOf([&] {
                    // Asks for the container's own type. Its children are the nominal and the
                    // discounted report, so the search inside it finds no match, and the message
                    // names the type that was requested.
                    imported.analysis()->addScenarioToReports(*imported.find("P2"),
                                                              typeid(TProbabilisticAnalysisReport), 0.0);
                }),
                "pointer with null memory address : class Kestrava::TProbabilisticAnalysisReport",
                "SourceCode\\LibFramework\\Cashflow\\CashflowElement", 233, "pReportElement == nullptr");
}
