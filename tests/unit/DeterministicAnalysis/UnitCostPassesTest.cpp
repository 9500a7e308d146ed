// The unit-cost passes on worker threads: when they are used, and that the answer is the one
// the caller's thread alone gives, byte for byte.

#include <gtest/gtest.h>

#include <string>

#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibDeterministicAnalysis/UnitCostPasses.h"
#include "PortfolioGenerator.h"

using namespace Kestrava;

namespace {

TEST(UnitCostPasses, WorkerTreesFollowTheCoresTheElementsAndTheMemory) {
    struct TCase {
        std::size_t elements;
        std::size_t inputTextSize;
        unsigned cores;
        std::size_t workerTrees;
    };
    const std::size_t MiB = std::size_t{1} << 20;
    const TCase cases[] = {
        {6, 100000, 15, 0},        // the examples' six elements: the caller's thread alone
        {7, 100000, 15, 0},        // below eight elements
        {8, 100000, 15, 7},        // eight elements: seven worker trees beside the caller's
        {122, 2 * MiB, 15, 14},    // one worker per further core
        {122, 2 * MiB, 1, 0},      // a single core
        {122, 2 * MiB, 0, 0},      // the core count unknown
        {1222, 40 * MiB, 15, 8},   // 2 GiB over trees of 6 x 40 MiB: 8 trees
        {1222, 400 * MiB, 15, 0},  // a tree larger than the memory for the worker trees
        {1222, 0, 15, 0},          // no input text kept
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.elements) + " elements, " + std::to_string(c.inputTextSize) + " bytes, " +
                     std::to_string(c.cores) + " cores");
        EXPECT_EQ(TUnitCostPasses::workerTreeCount(c.elements, c.inputTextSize, c.cores), c.workerTrees);
    }
}

TEST(UnitCostPasses, TheInputTextIsKeptOnlyWhenTheUnitCostsAreAskedFor) {
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option);
        KestravaBench::TPortfolioShape shape;
        shape.projects = 2;
        shape.years = 4;
        shape.calculationOption = option;
        const std::string input = KestravaBench::TPortfolioGenerator(shape).generate();
        TDeterministicDocument document("deterministicDocument");
        document.importFromXml(input);
        EXPECT_EQ(document.getInputText(), option == 0 ? input : std::string());
    }
}

// One generated portfolio analysed twice: imported with its text kept (the passes run on
// worker threads on a machine of several cores) and imported without (the caller's thread
// alone). The answers are the same bytes; the first counts the worker trees' recalculations
// besides its own.
TEST(UnitCostPasses, WorkerThreadsGiveTheAnswerOfTheCallersThread) {
    KestravaBench::TPortfolioShape shape;
    shape.projects = 12;
    shape.years = 12;
    shape.regime = KestravaBench::TPortfolioShape::PRODUCTION_SHARING;
    shape.reserveAnalysis = 1;
    const std::string input = KestravaBench::TPortfolioGenerator(shape).generate();

    struct TRun {
        std::string answer;
        std::size_t recalculations;
    };
    const auto analyse = [&input](bool keepText) {
        TDeterministicDocument document("deterministicDocument");
        document.m_version = "1.0.9147.3678";
        if (keepText) {
            document.importFromXml(input);
        } else {
            document.importTreeFromXml(input);
        }
        document.getDecisionAnalysis()->run();
        TRun run{std::string(), document.getTreeRecalculationCount()};
        document.exportToXml(run.answer);
        return run;
    };
    const TRun parallel = analyse(true);
    const TRun serial = analyse(false);
    EXPECT_EQ(parallel.answer, serial.answer);
    EXPECT_GT(serial.recalculations, 100u);
    EXPECT_GE(parallel.recalculations, serial.recalculations);
}

}  // namespace
