// The five sweeps of the sensitivity analysis on the small portfolio of
// tests/fixtures/sensitivity-base.xml, with the totals worked out by hand.
//
// The portfolio PF holds block B1 > field F1 > projects P1 (production) and P2 (exploration);
// program PG groups P1. Four yearly periods 2020-2023, evaluation date 2020-01-01: every
// weight is 1 and the factors leave periods 0 and 1 alone (the evaluation period and the one
// after it), scaling 2022 and 2023.
//
//   P1 oil       100 m3/d x 6.28981 bbl/m3 = 628.981 bbl/d: 230207.046 bbl in 2020 (366 days),
//                229578.065 bbl in each of 2021-2023 (365 days)
//   P1 revenue   at 50 USD/bbl: 11510352.3 in 2020, 11478903.25 in each later year
//   royalty      10 % of the revenue (the only petroleum tax: no special participation at
//                these volumes, no other rate)
//   P1 costs     fixed opex 200000 a year, intangible capex 1000000 in 2022
//   P2 costs     intangible capex 500000 in 2023
//   income tax   (0.25 + 0.09) x (revenue - royalty - opex - capex), no loss compensation
//
// So a period's pre-tax base of P1 is B = 0.9 x revenue - opex - capex, its income tax
// 0.34 B and its net cash flow 0.66 B; P2 pays -170000 in 2023 (0.34 x -500000) and its net
// cash flow is -330000. The field, the block and the portfolio hold P1 + P2; the program P1.
// Discount factors 1.1^(-d/365.25), cash at the period begin, d = 0, 366, 731, 1096 days:
//   1, 0.9089130094196511, 0.8263384594923721, 0.7512657895305325.
// Base totals: revenue 11510352.3 + 3 x 11478903.25 = 45947062.05; P1 base 0.9 x 45947062.05
// - 800000 - 1000000 = 39552355.845.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioContext.h"
#include "LibFoundation/XmlCore/NumberText.h"
#include "ModelTree.h"
#include "SensitivityInput.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

constexpr double TOLERANCE = 1e-9;
const char* const LOCKED = "Cannot modify a locked property.";

// The ranges of the base input, as its text gives them.
const std::string PRODUCTION_RANGE = "<minimumProduction value=\"0.5\"/>\n        <maximumProduction value=\"1.5\"/>";
const std::string CAPEX_RANGE = "<minimumCapex value=\"0\"/>\n        <maximumCapex value=\"2\"/>";
const std::string SCENARIOS = "<numberScenarios value=\"3\"/>";
const std::string EVALUATION_DATE = "<evaluationDate date=\"2020-01-01\"/>";

void expectRows(const TMathVectorProperty& series, const std::vector<double>& expected) {
    SCOPED_TRACE(series.getName());
    EXPECT_TRUE(nearSeries(expected, series.getValue(), TOLERANCE));
}

TOilRevenueItem& oilOf(const TGenericCashflow& project) {
    return *project.getChild<TRevenueAccount>()->getChild<TOilRevenueItem>();
}
TFixedOpexItem& fixedOpexOf(const TGenericCashflow& project) {
    return *project.getChild<TOpexAccount>()->getChild<TFixedOpexItem>();
}
TIntangibleCapexItem& capexOf(const TGenericCashflow& project) {
    return *project.getChild<TCapexAccount>()->getChild<TIntangibleCapexItem>();
}

}  // namespace

// n values from the minimum by the step (max - min) / (n - 1), i x step + min in this order:
// 0.8 .. 1.2 by three prints 0.80000000000000004, 1, 1.2 as the answer's numbers do.
TEST(SensitivitySweeps, ScenarioValues) {
    struct TCase {
        int count;
        double minimum;
        double maximum;
        std::vector<std::string> texts;
    };
    const TCase cases[] = {
        {3, 0.8, 1.2, {"0.80000000000000004", "1", "1.2"}},
        {3, 1.2, 0.8, {"1.2", "1", "0.80000000000000004"}},  // descending from the minimum
        {5, 0.0, 1.0, {"0", "0.25", "0.5", "0.75", "1"}},
        {2, 1.0, 1.0, {"1", "1"}},
        {1, 0.7, 9.0, {"0.69999999999999996"}},  // one scenario: the minimum alone
        {0, 0.7, 9.0, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " from " + formatDouble(c.minimum));
        std::vector<std::string> texts;
        for (double value : TSensitivityAnalysis::getScenarioValues(c.count, c.minimum, c.maximum)) {
            texts.push_back(formatDouble(value));
        }
        EXPECT_EQ(texts, c.texts);
    }
    try {
        TSensitivityAnalysis::getScenarioValues(-1, 0.0, 1.0);
        ADD_FAILURE() << "a negative count must fail";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "vector too long");
    }
}

// Discount rates 0.08, 0.1, 0.12 (step (0.12 - 0.08) / 2). The portfolio's net cash flow:
//   2020  0.66 x (0.9 x 11510352.3 - 200000)            = 6705149.2662
//   2021  0.66 x (0.9 x 11478903.25 - 200000)           = 6686468.5305
//   2022  0.66 x (0.9 x 11478903.25 - 1200000)          = 6026468.5305
//   2023  6686468.5305 - 330000                         = 6356468.5305
// at 8 %:  factors 1, 0.9257796125934562, 0.8572485010511001, 0.7937904254509311
//          6705149.2662 + 6190196.2458 + 5166181.1144 + 5045703.8592 = 23107230.4856
// at 10 %: the deterministic net present value                       = 22537867.5715
// at 12 %: factors 1, 0.8926493922336153, 0.7970702116695, 0.7117250376893682
//          6705149.2662 + 5968672.0699 + 4803518.5472 + 4524057.8044 = 22001397.6878
// The discounted revenue of P1 at 8 %: 11510352.3 + 11478903.25 x (0.92578 + 0.85725 + 0.79379)
// = 41089403.0031. Only the discount-rate report gets rows; the document's discount factors
// return to those at 10 %, the rate itself with the next reset.
TEST(SensitivitySweeps, DiscountRateSweepGivesTheNetPresentValueAtEachRate) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    const TMathVector inputFactors = a.document.getDiscountFactors();
    a.analysis()->runMarrScenarios();

    const double step = (0.12 - 0.08) / 2.0;
    const auto& portfolio = a.report<TDiscountedMarrSensitivityReport>("PF");
    EXPECT_EQ(portfolio.sensitivityScenario.getValue(), (TMathVector{0.08, step + 0.08, 2.0 * step + 0.08}));
    expectRows(portfolio.netPresentValue, {23107230.485578433, 22537867.571511246, 22001397.687806632});
    expectRows(a.report<TDiscountedMarrSensitivityReport>("P1").directRevenue,
               {41089403.003083445, 40052843.33911735, 39076303.00107105});
    EXPECT_EQ(a.report<TNominalPriceSensitivityReport>("PF").sensitivityScenario.size(), 0u);
    EXPECT_EQ(a.report<TDiscountedOpexSensitivityReport>("P1").netPresentValue.size(), 0u);
    EXPECT_EQ(a.document.getDiscountFactors(), inputFactors);

    TDoubleProperty& rate = a.find("PF")->getChild<TPortfolioContext>()->minimumAttractiveRateReturn;
    EXPECT_EQ(rate.getValue(), 2.0 * step + 0.08);
    a.analysis()->reset();
    EXPECT_EQ(rate.getValue(), 0.1);
}

// Price factors 0.8, 1, 1.2 on 2022 and 2023, the same for every price of the analysis:
//   revenue  11510352.3 + 11478903.25 + 2f x 11478903.25 = 41355500.75, 45947062.05, 50538623.35
//   royalty  0.1 x revenue                              = 4135550.075, 4594706.205, 5053862.335
//   P1 base  0.9 x revenue - 1800000                    = 35419950.675, 39552355.845, 43684761.015
//   P1 income tax 0.34 x base = 12042783.2295, 13447800.9873, 14852818.7451; portfolio - 170000
//   P1 net   0.66 x base      = 23377167.4455, 26104554.8577, 28831942.2699; portfolio - 330000
//   portfolio NPV: sum of 0.66 x B(k) x DF(k) - 330000 x DF(3)
//            = 20386498.5864, 22537867.5715, 24689236.5566
// The Brent price is its input again once the sweep is over.
TEST(SensitivitySweeps, PriceSweepScalesRevenueAndTaxes) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    a.analysis()->runPriceScenarios();

    for (const char* id : {"P1", "F1", "B1", "PF"}) {
        SCOPED_TRACE(id);
        const std::string element = id;
        const auto& nominal = a.report<TNominalPriceSensitivityReport>(id);
        const auto& discounted = a.report<TDiscontedPriceSensitivityReport>(id);
        const double step = (1.2 - 0.8) / 2.0;
        EXPECT_EQ(nominal.sensitivityScenario.getValue(), (TMathVector{0.8, step + 0.8, 2.0 * step + 0.8}));
        EXPECT_EQ(discounted.sensitivityScenario.getValue(), nominal.sensitivityScenario.getValue());
        expectRows(nominal.directRevenue, {41355500.75, 45947062.05, 50538623.35});
        expectRows(nominal.petroleumTaxPayment, {4135550.075, 4594706.205, 5053862.335});
        const double p2Tax = element == "P1" ? 0.0 : -170000.0;
        const double p2Net = element == "P1" ? 0.0 : -330000.0;
        expectRows(nominal.incomeTaxPayment, {12042783.2295 + p2Tax, 13447800.9873 + p2Tax, 14852818.7451 + p2Tax});
        expectRows(nominal.netCashflow, {23377167.4455 + p2Net, 26104554.8577 + p2Net, 28831942.2699 + p2Net});
    }
    expectRows(a.report<TDiscontedPriceSensitivityReport>("PF").netPresentValue,
               {20386498.586402092, 22537867.571511246, 24689236.556620397});
    const TMathVectorProperty& brent = a.context()->brentOilPrice;
    EXPECT_EQ(brent.getValue(), brent.getInput());
    EXPECT_FALSE(brent.isLocked());
}

// Production factors 0.5, 1, 1.5 on P1's 2022 and 2023 rates, seen at P1, F1, B1, PF and the
// program (which groups P1):
//   oil      (230207.046 + 229578.065 + 2q x 229578.065) / 1e6 = 0.689363176, 0.918941241, 1.148519306
//   revenue  50 x oil                                      = 34468158.8, 45947062.05, 57425965.3
//   P1 net   0.66 x (0.9 x revenue - 1800000)              = 19286086.3272, 26104554.8577, 32923023.3882
// P2 has no production and keeps its deterministic totals in every row.
TEST(SensitivitySweeps, ProductionSweepScalesTheSweptProjectAndItsAncestors) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    a.analysis()->runProductionScenarios();

    for (const char* id : {"P1", "F1", "B1", "PF", "PG"}) {
        SCOPED_TRACE(id);
        const std::string element = id;
        const double p2Net = element == "P1" || element == "PG" ? 0.0 : -330000.0;
        const auto& nominal = a.report<TNominalProductionSensitivityReport>(id);
        EXPECT_EQ(nominal.sensitivityScenario.getValue(), (TMathVector{0.5, 1.0, 1.5}));
        expectRows(nominal.producedOilVolumeBbl, {0.689363176, 0.918941241, 1.148519306});
        expectRows(nominal.marketedOilVolumeBbl, {0.689363176, 0.918941241, 1.148519306});
        expectRows(nominal.directRevenue, {34468158.8, 45947062.05, 57425965.3});
        expectRows(nominal.netCashflow, {19286086.3272 + p2Net, 26104554.8577 + p2Net, 32923023.3882 + p2Net});
        EXPECT_EQ(a.report<TDiscountedProductionSensitivityReport>(id).netPresentValue.size(), 3u);
    }
    const auto& exploration = a.report<TNominalProductionSensitivityReport>("P2");
    expectRows(exploration.netCashflow, {-330000.0, -330000.0, -330000.0});
    expectRows(exploration.producedOilVolumeBbl, {0.0, 0.0, 0.0});
}

// Capex factors 0, 1, 2 on P1's 2022 capex of 1e6 (P2's capex is not P1's):
//   P1 capex       0, 1000000, 2000000; the portfolio adds P2's 500000
//   P1 income tax  0.34 x (0.9 x 45947062.05 - 800000 - c x 1e6)
//                  = 13787800.9873, 13447800.9873, 13107800.9873
//   P1 net         0.66 x the same base = 26764554.8577, 26104554.8577, 25444554.8577
TEST(SensitivitySweeps, CapexSweepScalesTheSweptProjectOnly) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    a.analysis()->runCapexScenarios();

    for (const char* id : {"P1", "F1", "B1", "PF"}) {
        SCOPED_TRACE(id);
        const std::string element = id;
        const bool withP2 = element != "P1";
        const auto& nominal = a.report<TNominalCapexSensitivityReport>(id);
        expectRows(nominal.investmentProductionPhase, {0.0, 1e6, 2e6});
        expectRows(nominal.investmentExplorationPhase, std::vector<double>(3, withP2 ? 500000.0 : 0.0));
        const double p2Tax = withP2 ? -170000.0 : 0.0;
        expectRows(nominal.incomeTaxPayment, {13787800.9873 + p2Tax, 13447800.9873 + p2Tax, 13107800.9873 + p2Tax});
        const double p2Net = withP2 ? -330000.0 : 0.0;
        expectRows(nominal.netCashflow, {26764554.8577 + p2Net, 26104554.8577 + p2Net, 25444554.8577 + p2Net});
    }
}

// Opex factors 1, 2, 3 on P1's fixed opex of 2022 and 2023:
//   opex    400000 + 400000 o = 800000, 1200000, 1600000
//   P1 net  0.66 x (41352355.845 - 1000000 - 400000 - 400000 o)
//           = 26104554.8577, 25840554.8577, 25576554.8577
// The portfolio's discounted opex: 200000 x (1 + 0.90891) + 200000 o x (0.82634 + 0.75127).
TEST(SensitivitySweeps, OpexSweepScalesTheSweptProjectsOpex) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    a.analysis()->runOpexScenarios();

    for (const char* id : {"P1", "PF"}) {
        SCOPED_TRACE(id);
        const double p2Net = std::string(id) == "P1" ? 0.0 : -330000.0;
        const auto& nominal = a.report<TNominalOpexSensitivityReport>(id);
        expectRows(nominal.operationalCost, {800000.0, 1200000.0, 1600000.0});
        expectRows(nominal.netCashflow, {26104554.8577 + p2Net, 25840554.8577 + p2Net, 25576554.8577 + p2Net});
    }
    const double earlyOpex = 200000.0 * (1.0 + 0.9089130094196511);
    const double lateOpex = 200000.0 * (0.8263384594923721 + 0.7512657895305325);
    expectRows(a.report<TDiscountedOpexSensitivityReport>("PF").operationalCost,
               {earlyOpex + lateOpex, earlyOpex + 2.0 * lateOpex, earlyOpex + 3.0 * lateOpex});
}

// The portfolio as the swept element: its whole production, capex and opex are scaled. With
// capex factors 0, 1, 2 both projects' capex scale (P1's in 2022, P2's in 2023):
//   capex  0 + 0, 1000000 + 500000, 2000000 + 1000000
TEST(SensitivitySweeps, ThePortfolioCanBeTheSweptElement) {
    TSweptAnalysis a(
        sensitivityInput({{"<sensitivityCashflow nodeId=\"P1\">", "<sensitivityCashflow nodeId=\"PF\">"}}));
    a.prepareSweeps();
    a.analysis()->runCapexScenarios();
    const auto& portfolio = a.report<TNominalCapexSensitivityReport>("PF");
    expectRows(portfolio.investmentProductionPhase, {0.0, 1e6, 2e6});
    expectRows(portfolio.investmentExplorationPhase, {0.0, 500000.0, 1e6});
    expectRows(a.report<TNominalCapexSensitivityReport>("P2").netCashflow, {0.0, -330000.0, -660000.0});
}

// With reserve analysis on, each scenario's second pass cuts the field at its economic limit.
// Production factors 0 and 1: at 0 the field's net cash flow of 2022 (0.66 x -1200000 =
// -792000) and of 2023 (0.66 x -200000 - 330000 = -462000) is negative, so the second pass
// clears every input of F1 from 2022 on and the row holds 2020 and 2021 alone:
//   revenue 11510352.3 + 11478903.25 = 22989255.55; net 6705149.2662 + 6686468.5305 = 13391617.7967
// (a single pass would give 13391617.7967 - 792000 - 462000). At 1 the field stays positive to the
// end and the row is the base. No lock is left once the run is over.
TEST(SensitivitySweeps, ReserveAnalysisReportsEachScenariosSecondPass) {
    TSweptAnalysis a(
        sensitivityInput({{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"},
                          {SCENARIOS, "<numberScenarios value=\"2\"/>"},
                          {PRODUCTION_RANGE, "<minimumProduction value=\"0\"/><maximumProduction value=\"1\"/>"}}));
    a.run();
    const auto& portfolio = a.report<TNominalProductionSensitivityReport>("PF");
    expectRows(portfolio.directRevenue, {22989255.55, 45947062.05});
    expectRows(portfolio.netCashflow, {13391617.7967, 25774554.8577});
    expectRows(a.report<TNominalProductionSensitivityReport>("P2").investmentExplorationPhase, {0.0, 500000.0});

    const TGenericCashflow& p1 = *a.find("P1");
    EXPECT_FALSE(oilOf(p1).producedOilRate.isLocked());
    EXPECT_FALSE(fixedOpexOf(p1).expectedValue.isLocked());
    EXPECT_FALSE(capexOf(p1).expectedValue.isLocked());
    EXPECT_FALSE(capexOf(*a.find("P2")).expectedValue.isLocked());
    EXPECT_FALSE(a.find("PF")->getChild<TPortfolioContext>()->minimumAttractiveRateReturn.isLocked());
    EXPECT_FALSE(a.context()->brentOilPrice.isLocked());
}

// The factors leave periods 0 .. k + 1 alone when the evaluation date lies in period k: with
// the evaluation date in 2021 (k = 1) a factor of 2 doubles the Brent and item prices of 2023
// only; in the next-to-last period (2022) it scales nothing; in the last period there is no
// period left to scale and the run stops before its first sweep.
TEST(SensitivitySweeps, FactorsLeaveThePeriodsUpToTheOneAfterTheEvaluationDate) {
    {
        TSweptAnalysis a(sensitivityInput({{EVALUATION_DATE, "<evaluationDate date=\"2021-07-01\"/>"}}));
        a.prepareSweeps();
        EXPECT_EQ(a.analysis()->m_evaluationDateIndex, 2u);
        a.analysis()->reset();
        a.analysis()->applyPriceFactor(2.0);
        EXPECT_EQ(a.context()->brentOilPrice.getValue(), (TMathVector{60.0, 60.0, 60.0, 120.0}));
        EXPECT_EQ(oilOf(*a.find("P1")).oilMarketPrice.getValue(), (TMathVector{50.0, 50.0, 50.0, 100.0}));
        a.analysis()->applyProductionFactor(3.0);
        EXPECT_EQ(oilOf(*a.find("P1")).producedOilRate.getValue(), (TMathVector{100.0, 100.0, 100.0, 300.0}));
    }
    {
        TSweptAnalysis a(sensitivityInput({{EVALUATION_DATE, "<evaluationDate date=\"2022-12-31\"/>"}}));
        a.prepareSweeps();
        EXPECT_EQ(a.analysis()->m_evaluationDateIndex, 3u);
        a.analysis()->applyPriceFactor(2.0);
        a.analysis()->applyOpexFactor(2.0);
        EXPECT_EQ(a.context()->brentOilPrice.getValue(), (TMathVector{60.0, 60.0, 60.0, 60.0}));
        EXPECT_EQ(fixedOpexOf(*a.find("P1")).expectedValue.getValue(), TMathVector(4, 200000.0));
    }
    {
        TSweptAnalysis a(sensitivityInput({{EVALUATION_DATE, "<evaluationDate date=\"2023-01-01\"/>"}}));
        expectError(exceptionOf([&] { a.run(); }), "TDecisionContext::getEvaluationDateIndex: out of range",
                    "SourceCode\\LibDecisionAnalysis\\DecisionContext", 223, "k >= n");
    }
}

// Zero scenarios: every element carries its nine reports, all empty; the discount factors and
// the tree keep the deterministic run's results.
TEST(SensitivitySweeps, ZeroScenariosGiveEmptyReports) {
    TSweptAnalysis deterministic(sensitivityInput());
    deterministic.analysis()->TDeterministicAnalysis::run();
    TSweptAnalysis a(sensitivityInput({{SCENARIOS, "<numberScenarios value=\"0\"/>"}}));
    a.run();
    for (const char* id : {"PF", "B1", "F1", "P1", "P2", "PG"}) {
        SCOPED_TRACE(id);
        int reports = 0;
        a.find(id)->getChild<TSensitivityAnalysisReport>()->forEachReport([&](const TScenarioCashflowReport& report) {
            ++reports;
            for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
                EXPECT_EQ(report.getSeries(i).size(), 0u) << report.getName();
            }
        });
        EXPECT_EQ(reports, 9);
        EXPECT_EQ(a.find(id)->netCashflow.getValue(), deterministic.find(id)->netCashflow.getValue());
    }
    EXPECT_EQ(a.document.getDiscountFactors(), deterministic.document.getDiscountFactors());
}

// A sweep of one scenario runs it at the minimum alone.
TEST(SensitivitySweeps, OneScenarioRunsAtTheMinimum) {
    TSweptAnalysis a(sensitivityInput({{SCENARIOS, "<numberScenarios value=\"1\"/>"}}));
    a.run();
    EXPECT_EQ(a.report<TDiscountedMarrSensitivityReport>("PF").sensitivityScenario.getValue(), TMathVector{0.08});
    EXPECT_EQ(a.report<TNominalCapexSensitivityReport>("P1").sensitivityScenario.getValue(), TMathVector{0.0});
    expectRows(a.report<TNominalCapexSensitivityReport>("P1").netCashflow, {26764554.8577});
}

// The failures of the driver that no input can cause, each with its message.
TEST(SensitivitySweeps, DriverFailuresOutsideTheInput) {
    {
        // The element named is a cash-flow element but no generic cash flow.
        TSweptAnalysis a(sensitivityInput());
        a.prepareSweeps();
        appendNew<TTestCashflow>(a.analysis(), &a.document, "testCashflow", "T");
        a.settings()->nodeId.setValue("T");
        expectError(exceptionOf([&] { a.analysis()->updatePointerAttributes(); }),
                    "TSensitivityAnalysis::updatePointerAttributes: m_pGenericCashflow, pointer with null memory "
                    "address",
                    "SourceCode\\LibSensitivityAnalysis\\SensitivityAnalysis", 79, "m_pGenericCashflow == nullptr");
    }
    {
        // A locked discount rate, a locked input to scale, an evaluation index past the timeline.
        TSweptAnalysis a(sensitivityInput());
        a.prepareSweeps();
        a.find("PF")->getChild<TPortfolioContext>()->minimumAttractiveRateReturn.setLocked(true);
        EXPECT_EQ(runtimeErrorOf([&] { a.analysis()->runMarrScenarios(); }), LOCKED);
        fixedOpexOf(*a.find("P1")).expectedValue.setLocked(true);
        EXPECT_EQ(runtimeErrorOf([&] { a.analysis()->runOpexScenarios(); }), LOCKED);
        a.analysis()->m_evaluationDateIndex = 4;
        try {
            a.analysis()->applyCapexFactor(2.0);
            ADD_FAILURE() << "an evaluation index past the timeline must fail";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "fill_first_n: n exceeds the size of the vector");
        }
    }
    {
        // A container without the report of the sweep.
        TSweptAnalysis a(sensitivityInput());
        a.analysis()->TDeterministicAnalysis::run();
        TGenericCashflow& portfolio = *a.find("PF");
        appendNew<TSensitivityAnalysisReport>(&portfolio, &a.document, "sensitivityAnalysisReport");
        expectError(exceptionOf([&] {
                        a.analysis()->addScenarioToReports(portfolio, typeid(TDiscountedMarrSensitivityReport), 0.1);
                    }),
                    "pointer with null memory address : class Kestrava::TDiscountedMarrSensitivityReport",
                    "SourceCode\\LibFramework\\Cashflow\\CashflowElement", 233, "pReportElement == nullptr");
    }
}

// Reports already attached are kept: a second creation walk creates nothing.
TEST(SensitivitySweeps, AnExistingContainerIsKept) {
    TSweptAnalysis a(sensitivityInput());
    a.prepareSweeps();
    TGenericCashflow& portfolio = *a.find("PF");
    const TSensitivityAnalysisReport* container = portfolio.getChild<TSensitivityAnalysisReport>();
    const TXmlNode* last = portfolio.getLastChild();
    a.analysis()->createSensitivityReports(portfolio);
    EXPECT_EQ(portfolio.getChild<TSensitivityAnalysisReport>(), container);
    EXPECT_EQ(portfolio.getLastChild(), last);
}
