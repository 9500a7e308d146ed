#pragma once

// Runs of the analyses whose scenarios go to worker trees, compared with the run on the caller's
// tree alone: generated portfolios as Monte Carlo or sensitivity inputs, documents that keep
// their input text on any machine, and the checks that the answers and errors are the serial
// ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeterministicInput.h"
#include "ErrorCapture.h"
#include "PortfolioGenerator.h"

namespace KestravaTest {

// A document of the kind TDocument that keeps its input text on any machine, so that its
// scenarios run on as many worker trees as a test asks for.
template <class TDocument>
class TKeptTextDocument : public TDocument {
public:
    explicit TKeptTextDocument(const std::string& name) : TDocument(name) {}

protected:
    bool keepsInputText() const override { return true; }
};

// The generated portfolio of the shape as an analysis of the root's kind ("probabilisticAnalysis",
// "sensitivityAnalysis") whose context ("probabilisticContext", "sensitivityContext") ends with
// the settings element given.
inline std::string generatedAnalysis(const KestravaBench::TPortfolioShape& shape, const std::string& root,
                                     const std::string& context, const std::string& settings) {
    return applyEdits(KestravaBench::TPortfolioGenerator(shape).generate(),
                      {{"<deterministicAnalysis ", "<" + root + " "},
                       {"</deterministicAnalysis>", "</" + root + ">"},
                       {"<deterministicContext>", "<" + context + ">"},
                       {"</deterministicContext>", settings + "</" + context + ">"}});
}

// An answer and the tree recalculations counted to give it.
struct TAnswerRun {
    std::string answer;
    std::size_t recalculations = 0;
};

// The answer of the document, exported.
inline TAnswerRun exportedRun(Kestrava::TDeterministicDocument& document) {
    document.m_version = "1.0.9147.3678";
    TAnswerRun run{std::string(), document.getTreeRecalculationCount()};
    document.exportToXml(run.answer);
    return run;
}

// One input of a byte-identity test: the worker-tree counts to run it with, and how many times a
// worker tree is calculated before its range (once, twice with reserve analysis).
struct TWorkerTreeCase {
    const char* name;
    std::string input;
    std::size_t passesBeforeScenarios;
    std::vector<std::size_t> workerTreeCounts;
};

// For each case: the answer of runSerially(input), which holds the marker, and that of
// runOnWorkerTrees(input, w) for each count w are the same bytes, the second with as many
// recalculations as the first plus the passes of each worker tree (no scenario was left to the
// caller's tree).
template <class TRunSerially, class TRunOnWorkerTrees>
void expectTheSerialAnswers(const std::vector<TWorkerTreeCase>& cases, const std::string& marker,
                            TRunSerially runSerially, TRunOnWorkerTrees runOnWorkerTrees) {
    for (const TWorkerTreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TAnswerRun serial = runSerially(c.input);
        ASSERT_NE(serial.answer.find(marker), std::string::npos);
        for (const std::size_t workerTrees : c.workerTreeCounts) {
            SCOPED_TRACE(std::to_string(workerTrees) + " worker trees");
            const TAnswerRun parallel = runOnWorkerTrees(c.input, workerTrees);
            EXPECT_TRUE(parallel.answer == serial.answer);
            EXPECT_EQ(parallel.recalculations, serial.recalculations + workerTrees * c.passesBeforeScenarios);
        }
    }
}

// The error of the scenario that the reserve-analysis cut refuses: a field without a positive
// net cash flow.
inline void expectNoPositiveCashflowError(const Kestrava::TException& e) {
    expectError(e, "domain error condition: invalid abandon date for reserve analysis",
                "SourceCode\\LibDeterministicAnalysis\\FieldCashflow\\FieldCashflow", 113);
}

// The same error as expected: message, source, line and condition.
inline void expectTheSameError(const Kestrava::TException& e, const Kestrava::TException& expected) {
    expectError(e, expected.getMessage(), expected.getSourceFile(), expected.getLineNumber(), expected.getCondition());
}

}  // namespace KestravaTest
