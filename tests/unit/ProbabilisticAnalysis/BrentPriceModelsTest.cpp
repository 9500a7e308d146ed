// The Brent price models: their tables, the Brownian paths and their draws, the user's file.
// The base input has four yearly periods 2020-2023, the evaluation date 2020-01-01 (in
// period 0, so the evaluation index e is 1 and the periods 2 and 3 are simulated) and the
// deterministic Brent path 60, 70, 80, 90.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ErrorText.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceBrownianMotion.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceDeterministic.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceMeanReversion.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUserModel.h"
#include "ProbabilisticInput.h"
#include "TemporaryFile.h"

using namespace KestravaTest;

namespace {

const TMathVector DETERMINISTIC_PATH{60.0, 70.0, 80.0, 90.0};

// Years of the periods 2021 and 2022 (365 days each), the steps into periods 2 and 3.
const double DT = 365.0 / 365.25;

std::string brownian(const std::string& drift, const std::string& volatility, const std::string& cap) {
    std::string model = "<brentOilPriceBrownianMotion>";
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"driftRate", drift},
                                      {"volatility", volatility},
                                      {"maximumPriceLimit", cap}}) {
        if (!value.empty()) {
            model += std::string("<") + name + " value=\"" + value + "\"/>";
        }
    }
    return model + "</brentOilPriceBrownianMotion>";
}

std::string userModel(const std::string& path) {
    return "<brentOilPriceUserModel><simulationTextFile text=\"" + path + "\"/></brentOilPriceUserModel>";
}

// A scenario file in the temporary folder, removed at the end of the test.
struct TScenarioFile : TTemporaryFile {
    explicit TScenarioFile(const std::string& bytes) : TTemporaryFile("kestrava-brent-paths.csv", bytes) {}
};

template <class T>
T& modelOf(const TProbabilisticImported& imported) {
    auto* pModel = dynamic_cast<T*>(imported.settings().findBrentOilPriceModel());
    EXPECT_NE(pModel, nullptr);
    return *pModel;
}

void expectPath(const TMathVector& actual, const TMathVector& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_NEAR(actual[t], expected[t], tolerance * std::fabs(expected[t])) << "period " << t;
    }
}
}  // namespace

TEST(BrentPriceModels, BrownianPathsOfFourScenarios) {
    // n = 4, levels k/6. Period 2 takes the first permutation of the engine, (3 4 2 1)/6,
    // period 3 the second, (1 3 2 4)/6 (ProbabilisticContextTest): scenario s gets the
    // shocks z2 = N^-1(first[s]), z3 = N^-1(second[s]), with N^-1(1/2) = 0,
    // N^-1(1/6) = -0.9674215661017014, N^-1(1/3) = -0.43072729929545744 (exact quantiles).
    // mu = 0.05, sigma = 0.3: drift term (0.05 - 0.3 x 0.5 x 0.3) dt = 0.005 dt;
    //   S2 = 70 exp(sqrt(dt) z2 0.3 + 0.005 dt), S3 = S2 exp(sqrt(dt) z3 0.3 + 0.005 dt).
    // Scenario 0: z2 = 0, z3 = N^-1(1/6): S2 = 70 e^0.0049966 = 70.350636, S3 = 52.897775.
    TProbabilisticImported imported(probabilisticInputWithModel(brownian("0.05", "0.3", "1000"), 4));
    imported.prepareContext();
    const double zSixth = -0.9674215661017014;
    const double zThird = -0.43072729929545744;
    const double z[4][2] = {{0.0, zSixth}, {-zThird, 0.0}, {zThird, zThird}, {zSixth, -zThird}};
    const auto step = [](double price, double shock) {
        return price * std::exp(std::sqrt(DT) * shock * 0.3 + 0.005 * DT);
    };
    auto& model = modelOf<TBrentOilPriceBrownianMotion>(imported);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const double s2 = step(70.0, z[s][0]);
        const double s3 = step(s2, z[s][1]);
        // Periods 0 and e = 1 keep the deterministic path. The approximation of the normal
        // quantile is within 3e-9 of the exact one.
        expectPath(model.getStochasticSimulation(s), TMathVector({60.0, 70.0, s2, s3}), 1e-8);
    }
    EXPECT_NEAR(model.getStochasticSimulation(0)[2], 70.35063569781694, 1e-6);
    EXPECT_NEAR(model.getStochasticSimulation(0)[3], 52.897774561033685, 1e-6);
}

TEST(BrentPriceModels, BrownianPriceCapAndTheStepFromTheCappedValue) {
    // The same shocks with the cap 60: scenario 0 reaches 70.35 in period 2, is capped to
    // 60 and steps on from 60: S3 = 60 exp(sqrt(dt)(-0.96742)(0.3) + 0.005 dt) = 45.3390;
    // scenario 1: 80.05 -> 60, then 60 e^0.005 -> 60; scenario 3: 52.634 stays, then
    // 60.19 -> 60. Periods up to e keep their deterministic prices, 70 above the cap included.
    TProbabilisticImported imported(probabilisticInputWithModel(brownian("0.05", "0.3", "60"), 4));
    imported.prepareContext();
    auto& model = modelOf<TBrentOilPriceBrownianMotion>(imported);
    const auto step = [](double price, double shock) {
        return price * std::exp(std::sqrt(DT) * shock * 0.3 + 0.005 * DT);
    };
    expectPath(model.getStochasticSimulation(0), TMathVector({60.0, 70.0, 60.0, step(60.0, -0.9674215661017014)}),
               1e-8);
    EXPECT_EQ(model.getStochasticSimulation(1), TMathVector({60.0, 70.0, 60.0, 60.0}));
    expectPath(model.getStochasticSimulation(3), TMathVector({60.0, 70.0, step(70.0, -0.9674215661017014), 60.0}),
               1e-8);
}

TEST(BrentPriceModels, BrownianWithoutVolatilityGrowsByTheDrift) {
    // sigma = 0: S(t) = S(t-1) exp(mu dt), the same in every scenario, though the
    // permutations are still drawn (two, one per simulated period: 2 x 2n outputs).
    TProbabilisticImported imported(probabilisticInputWithModel(brownian("0.1", "0", "1000"), 3));
    imported.prepareContext();
    const double s2 = 70.0 * std::exp(0.1 * DT);
    const double s3 = s2 * std::exp(0.1 * DT);
    for (std::size_t s = 0; s < 3; ++s) {
        expectPath(modelOf<TBrentOilPriceBrownianMotion>(imported).getStochasticSimulation(s),
                   TMathVector({60.0, 70.0, s2, s3}), 1e-15);
    }
    // 12 outputs drawn: the next is output 13.
    EXPECT_EQ(imported.context().getRandomEngine()(), 1196140740u);
}

TEST(BrentPriceModels, BrownianWithoutCapPricesEveryPeriodAfterTheStartAtZero) {
    TProbabilisticImported imported(probabilisticInputWithModel(brownian("0.05", "0.3", ""), 2));
    imported.prepareContext();
    EXPECT_EQ(modelOf<TBrentOilPriceBrownianMotion>(imported).getStochasticSimulation(1),
              TMathVector({60.0, 70.0, 0.0, 0.0}));
}

TEST(BrentPriceModels, BrownianFromAZeroPriceStaysAtZero) {
    // The import fills zero prices from their neighbours, so the zero start is set directly.
    TProbabilisticImported imported(probabilisticInput());
    imported.context().brentOilPrice.setInput(TMathVector({60.0, 0.0, 80.0, 90.0}));
    imported.prepareContext();
    EXPECT_EQ(modelOf<TBrentOilPriceBrownianMotion>(imported).getStochasticSimulation(0),
              TMathVector({60.0, 0.0, 0.0, 0.0}));
}

TEST(BrentPriceModels, BrownianWithTheLastPeriodAsStartDrawsNothing) {
    // Evaluation date in 2022: e = 3 = T - 1, every row is the deterministic path.
    TProbabilisticImported imported(
        probabilisticInput({{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2022-03-01\"/>"}}));
    imported.prepareContext();
    EXPECT_EQ(modelOf<TBrentOilPriceBrownianMotion>(imported).getStochasticSimulation(1), DETERMINISTIC_PATH);
    EXPECT_EQ(imported.context().getRandomEngine()(), 3499211612u);
}

TEST(BrentPriceModels, BrownianRowShorterThanTheTimelineIsAnError) {
    // The rows start as copies of the Brent path: a path short of a period gives short rows,
    // which the simulation refuses rather than writing past them.
    TProbabilisticImported imported(probabilisticInput());
    imported.context().brentOilPrice.setInput(TMathVector({60.0, 70.0, 80.0}));
    imported.context().reset();
    EXPECT_EQ(modelOf<TBrentOilPriceBrownianMotion>(imported).getScenarioTable().getRow(0).size(), 3u);
    EXPECT_EQ(errorText<std::out_of_range>([&] { imported.context().update(); }), "invalid vector subscript");
}

TEST(BrentPriceModels, TablesHaveOneRowPerScenarioAndRefuseOthers) {
    TProbabilisticImported imported(probabilisticInputWithModel(brownian("0.05", "0.3", "1000"), 3));
    imported.prepareContext();
    auto& model = modelOf<TBrentOilPriceBrownianMotion>(imported);
    EXPECT_EQ(model.getScenarioTable().size(), 3u);
    EXPECT_EQ(errorText<std::out_of_range>([&] { model.getStochasticSimulation(3); }),
              "out of range in class TDoubleMatrix");
}

TEST(BrentPriceModels, DeterministicModelGivesTheContextPath) {
    TProbabilisticImported imported(probabilisticInputWithModel("<brentOilPriceDeterministic/>"));
    imported.prepareContext();
    auto& model = modelOf<TBrentOilPriceDeterministic>(imported);
    EXPECT_EQ(model.getStochasticSimulation(0), DETERMINISTIC_PATH);
    imported.context().brentOilPrice.setValue(TMathVector({1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(model.getStochasticSimulation(7), TMathVector({1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(imported.context().getRandomEngine()(), 3499211612u);  // nothing drawn
}

TEST(BrentPriceModels, MeanReversionHasNoPath) {
    TProbabilisticImported imported(probabilisticInputWithModel("<brentOilPriceMeanReversion/>"));
    imported.prepareContext();
    EXPECT_EQ(errorText<std::out_of_range>(
                  [&] { modelOf<TBrentOilPriceMeanReversion>(imported).getStochasticSimulation(0); }),
              "out of range in class TDoubleMatrix");
}

TEST(BrentPriceModels, UserModelReadsOneLinePerScenario) {
    // Surplus fields and lines are ignored; a Windows line end reads like a Linux one.
    const TScenarioFile file("70,71.5,72,73,99\r\n1e2, 2,3,4\r\n5,6,7,8\n");
    TProbabilisticImported imported(probabilisticInputWithModel(userModel(file.path())));
    imported.prepareContext();
    auto& model = modelOf<TBrentOilPriceUserModel>(imported);
    EXPECT_EQ(model.getStochasticSimulation(0), TMathVector({70.0, 71.5, 72.0, 73.0}));
    EXPECT_EQ(model.getStochasticSimulation(1), TMathVector({100.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(model.getScenarioTable().size(), 2u);
}

TEST(BrentPriceModels, UserModelFileErrors) {
    struct Case {
        const char* description;
        const char* bytes;  // null: no file at the path
        const char* error;
    };
    const Case cases[] = {
        {"no file", nullptr, "out of range in class TDoubleMatrix"},
        {"empty file", "", "out of range in class TDoubleMatrix"},
        {"one line for two scenarios", "1,2,3,4\n", "out of range in class TDoubleMatrix"},
        {"a line short of a period", "1,2,3,4\n1,2,3\n", "out of range in class TMathVector"},
        {"a line short of a period after a trailing comma", "1,2,3,4\n1,2,3,\r\n", "out of range in class TMathVector"},
        {"a text cell", "1,2,3,4\n1,two,3,4\n", "invalid stod argument"},
        {"an empty cell", "1,2,3,4\n1,,3,4\n", "invalid stod argument"},
        {"a number beyond a double", "1,2,3,4\n1,2,3,1e400\n", "stod argument out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::string path = testing::TempDir() + "kestrava-no-such-file.csv";
        std::unique_ptr<TScenarioFile> file;
        if (c.bytes != nullptr) {
            file = std::make_unique<TScenarioFile>(c.bytes);
            path = file->path();
        }
        TProbabilisticImported imported(probabilisticInputWithModel(userModel(path)));
        imported.context().reset();
        std::string text = "no error";
        try {
            imported.context().update();
        } catch (const std::exception& error) {
            text = error.what();
        }
        EXPECT_EQ(text, c.error);
    }
}
