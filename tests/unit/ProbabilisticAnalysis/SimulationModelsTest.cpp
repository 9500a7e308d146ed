// The simulation models of one uncertainty, placed in the base input's tree (four yearly
// periods, evaluation index e = 1).

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ErrorText.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/ExpectedDeterministicModel.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/TriangularSimulationModel.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/UserDefinedSimulationModel.h"
#include "ProbabilisticInput.h"
#include "TemporaryFile.h"

using namespace KestravaTest;

namespace {

// A model of type T appended to the settings of an imported, prepared base input.
template <class T>
struct TModelInTree {
    // The default argument gives the unedited base input. A test that needs another evaluation
    // date passes its own text, as the last-period test does.
    explicit TModelInTree(const std::string& input = probabilisticInput()) : imported(input) {
        // The model is built against the imported document and appended before prepareContext(),
        // so the context is prepared on a tree that already holds it. The pointer is kept by its
        // concrete type, which lets a test set limits or a file name directly.
        model = new T(&imported.document, getDefaultTag<T>());
        imported.settings().appendChild(model);
        imported.prepareContext();
    }
    TProbabilisticImported imported;
    T* model = nullptr;
};

// Inputs first, then reset(), then update(): update() is the step that checks the limits, so an
// unordered triple throws from here and not at the later simulation call.
void setLimits(TTriangularSimulationModel& model, double lower, double mode, double upper) {
    model.lowerLimit.assignInput(lower);
    model.mostLikely.assignInput(mode);
    model.upperLimit.assignInput(upper);
    model.reset();
    model.update();
}
}  // namespace

TEST(SimulationModels, TriangularMultiplierAppliesAfterTheEvaluationIndex) {
    // Limits 0.8, 1.0, 1.2; the mode's level is (1.0 - 0.8) / (1.2 - 0.8) = 0.5.
    TModelInTree<TTriangularSimulationModel> tree;
    setLimits(*tree.model, 0.8, 1.0, 1.2);
    struct Case {
        double level;
        double multiplier;
    };
    // Below the mode's level 0.5 the value is a + sqrt(p (c - a)(b - a)), above it c - sqrt((1 -
    // p)(c - a)(c - b)). The cases take the joint, one level in each branch and the upper end,
    // where the root is 0.
    const Case cases[] = {
        {0.5, 1.0},
        {0.1, 0.8 + std::sqrt(0.4 * 0.2 * 0.1)},  // 0.889443
        {0.9, 1.2 - std::sqrt(0.1 * 0.4 * 0.2)},  // 1.110557
        {1.0, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const TMathVector m = tree.model->getStochasticSimulation(7, c.level);
        ASSERT_EQ(m.size(), 4u);
        EXPECT_EQ(m[0], 1.0);
        EXPECT_EQ(m[1], 1.0);  // up to and including e = 1
        EXPECT_NEAR(m[2], c.multiplier, 1e-15);
        // Exact equality: one multiplier holds for all periods after e, not a new one per period.
        EXPECT_EQ(m[3], m[2]);
    }
}

TEST(SimulationModels, TriangularLimitsAbsentGiveZeroMultipliers) {
    TModelInTree<TTriangularSimulationModel> tree;
    tree.model->reset();
    // No limit was assigned, so all three count as 0 and pass the order check a <= b <= c. The
    // periods after e are then multiplied by 0, not left at 1.
    tree.model->update();  // (0, 0, 0) is accepted
    EXPECT_EQ(tree.model->getStochasticSimulation(0, 0.3), TMathVector({1.0, 1.0, 0.0, 0.0}));
}

TEST(SimulationModels, TriangularModeAtTheMinimum) {
    // Limits 0.5, 0.5, 2.0: every level above 0 is in the upper branch, 2 - sqrt((1 - p) 1.5 1.5).
    TModelInTree<TTriangularSimulationModel> tree;
    setLimits(*tree.model, 0.5, 0.5, 2.0);
    // The mode's level is (0.5 - 0.5) / 1.5 = 0, so the lower branch has no width; here sqrt(0.64
    // x 2.25) = 1.2 and 2 - 1.2 = 0.8.
    EXPECT_NEAR(tree.model->getStochasticSimulation(0, 0.36)[3], 2.0 - std::sqrt(0.64 * 2.25), 1e-15);  // 0.8
    EXPECT_EQ(tree.model->getStochasticSimulation(0, 0.0)[3], 0.5);
}

TEST(SimulationModels, TriangularRefusesInvalidLimitsAndLevels) {
    TModelInTree<TTriangularSimulationModel> tree;
    tree.model->lowerLimit.assignInput(1.1);
    tree.model->mostLikely.assignInput(1.0);
    tree.model->upperLimit.assignInput(1.2);
    tree.model->reset();
    // The limits are set by hand because setLimits() would throw outside the lambda. Assignment
    // and reset() accept 1.1 > 1.0; only update() refuses it.
    EXPECT_EQ(errorText<std::logic_error>([&] { tree.model->update(); }),
              "TTriangularDistribution: invalid parameters, a > b or b > c");
    // The same model takes valid limits after the refusal. With a = b = c the distribution has no
    // width, and level 0.42 must give 1 without a division by c - a = 0 showing in the result.
    setLimits(*tree.model, 1.0, 1.0, 1.0);
    EXPECT_EQ(tree.model->getStochasticSimulation(0, 0.42)[2], 1.0);
    EXPECT_EQ(errorText<std::out_of_range>([&] { tree.model->getStochasticSimulation(0, 1.5); }),
              "TTriangularDistribution: argument out of range u~[0,1]");
}

TEST(SimulationModels, TriangularWithTheLastPeriodAsStartIsAllOnes) {
    TModelInTree<TTriangularSimulationModel> tree(
        probabilisticInput({{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2022-12-31\"/>"}}));
    // With e on the last of the four periods none is left to scale. Level 0.9 would give 3 -
    // sqrt(0.1 x 2.5 x 2) = 2.293, so a multiplier applied too early would show.
    setLimits(*tree.model, 0.5, 1.0, 3.0);
    EXPECT_EQ(tree.model->getStochasticSimulation(0, 0.9), TMathVector({1.0, 1.0, 1.0, 1.0}));
}

TEST(SimulationModels, ExpectedDeterministicModelIsNeverSimulated) {
    TModelInTree<TExpectedDeterministicModel> tree;
    expectError(exceptionOf([&] { tree.model->getStochasticSimulation(0, 0.5); }),
                "logic error: TExpectedDeterministicModel::getStochasticSimulation",
                "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\StochasticSimulationModel\\"
                "ExpectedDeterministicModel",
                52, "");
}

TEST(SimulationModels, UserDefinedModelGivesTheRowOfTheScenario) {
    const TTemporaryFile file("kestrava-item-values.csv", "1,2,3,4\r\n5,6,7,8,9\r\n");
    TModelInTree<TUserDefinedSimulationModel> tree;
    tree.model->simulationTextFile.assignInput(file.path());
    tree.model->reset();
    tree.model->update();
    // The scenario index picks the row, counted from 0, and the level plays no part. The row is
    // returned as it stands, without ones up to e, and its fifth value is dropped because there
    // are four periods.
    EXPECT_EQ(tree.model->getStochasticSimulation(1, 0.9), TMathVector({5.0, 6.0, 7.0, 8.0}));
    EXPECT_EQ(tree.model->getStochasticSimulation(0, 0.1), TMathVector({1.0, 2.0, 3.0, 4.0}));
    // Two rows allow the indexes 0 and 1; the next one throws instead of wrapping round to the
    // first row.
    EXPECT_EQ(errorText<std::out_of_range>([&] { tree.model->getStochasticSimulation(2, 0.1); }),
              "out of range in class TDoubleMatrix");
}
