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
        std::size_t periods;
        unsigned cores;
        std::size_t workerTrees;
    };
    // A worker tree is estimated at elements x (60,000 + periods x 1,800) bytes; the worker
    // trees may take 2 GiB = 2,147,483,648 bytes together.
    const TCase cases[] = {
        {6, 20, 15, 0},      // the examples' six elements: the caller's thread alone
        {7, 40, 15, 0},      // below eight elements
        {8, 40, 15, 7},      // eight elements: seven worker trees beside the caller's
        {122, 40, 15, 14},   // one worker per further core
        {122, 40, 1, 0},     // a single core
        {122, 40, 0, 0},     // the core count unknown
        {122, 480, 15, 14},  // 122 x 924,000 = 112.7 MB a tree: the cores bound them
        {1202, 40, 15, 13},  // 1,202 x 132,000 = 158.7 MB a tree: 13 trees
        {1202, 480, 15, 1},  // 1,202 x 924,000 = 1.11 GB a tree: 1 tree
        {4000, 480, 15, 0},  // a tree larger than the memory for the worker trees
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.elements) + " elements, " + std::to_string(c.periods) + " periods, " +
                     std::to_string(c.cores) + " cores");
        EXPECT_EQ(TUnitCostPasses::workerTreeCount(c.elements, c.periods, c.cores), c.workerTrees);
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
// alone). The answers are the same bytes. The first counts the worker trees' recalculations
// besides its own, and one fewer for each element: there the oil solve of an element follows
// its Brent solve on the same tree and takes the net present value at the input prices from
// the Brent check instead of recalculating it.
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
    std::size_t elements = 0;
    for (std::size_t at = parallel.answer.find("<brentProductionUnitaryCostIndicator"); at != std::string::npos;
         at = parallel.answer.find("<brentProductionUnitaryCostIndicator", at + 1)) {
        ++elements;
    }
    EXPECT_GT(elements, 8u);
    EXPECT_GE(parallel.recalculations + elements, serial.recalculations);
}

}  // namespace
