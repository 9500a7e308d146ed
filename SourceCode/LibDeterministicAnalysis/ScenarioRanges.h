#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

class TCashflowElement;
class TDeterministicAnalysis;
class TDeterministicDocument;

// The scenarios of an analysis that recalculates its whole tree once per scenario and appends
// one row per scenario to per-scenario reports (TScenarioCashflowReport) under every cash-flow
// element: the Monte Carlo scenarios and the sensitivity sweeps.
//
// A scenario starts from a reset of the cash flows to their inputs and reads nothing that an
// earlier scenario wrote, so scenarios run on different trees built from the same input give
// the same bits. With worker trees (WorkerTrees.h) the n scenarios are cut into contiguous
// ranges, one per tree: the caller's tree runs the first range, exactly as the serial run
// runs it, and each worker tree one of the later ranges, in ascending order; once every
// worker has ended, the rows of the workers' ranges are appended in scenario order to the
// reports of the caller's tree, which then hold what the serial run gives, bit for bit.
//
// Errors are the serial run's: an error in the caller's range is the serial run's own (the
// workers are stopped and it is raised once they have ended). When a worker fails, or cannot
// be started, the rows of every worker are dropped and the caller's tree runs the scenarios
// after its range one after the other, as the serial run does, meeting the same error at the
// same scenario, or none when the failure was the worker's alone (memory, say).
class TScenarioRanges {
public:
    virtual ~TScenarioRanges();

    // Scenarios 0 .. n - 1 with this many worker trees; 0, or no kept input text: all of
    // them on the caller's tree.
    void run(std::size_t workerTrees);

    // The worker trees for n scenarios of a tree of this many cash-flow elements and periods
    // on a machine with this many cores: none below 16 scenarios, else as countWorkerTrees
    // allows with at least 8 scenarios a tree (a worker tree is imported and calculated once
    // or twice before its first scenario, as much as a few scenarios cost).
    static std::size_t workerTreeCount(std::size_t scenarios, std::size_t elements, std::size_t periods,
                                       unsigned cores);
    // The same for n scenarios of the analysis's tree on this machine's cores.
    static std::size_t workerTreeCount(std::size_t scenarios, const TDeterministicAnalysis& analysis);

    // The first scenario of each of trees ranges of n scenarios, then n: range r is
    // [bounds[r], bounds[r + 1]). The ranges differ by one scenario at the most, the longer
    // ones first.
    static std::vector<std::size_t> rangeBounds(std::size_t scenarios, std::size_t trees);

protected:
    TScenarioRanges(TDeterministicAnalysis& analysis, std::size_t scenarios);

    // Scenarios first .. last - 1, in order, on the analysis (the caller's or a worker's),
    // each appending its rows to the analysis's per-scenario reports.
    virtual void runScenarios(TDeterministicAnalysis& analysis, std::size_t first, std::size_t last) const = 0;
    // On a worker's thread: a document of the analysis's kind holding a tree imported from
    // the text and prepared as the caller's tree was before its first scenario (its random
    // draws the caller's), its reports empty with room for this many rows.
    virtual std::unique_ptr<TDeterministicDocument> prepareWorkerTree(const std::string& inputText,
                                                                      std::size_t rows) const = 0;

    TDeterministicAnalysis& m_analysis;
    const std::size_t m_scenarios;

private:
    void runInParallel(const std::string& inputText, std::size_t workerTrees);

    // The cash-flow elements of the caller's tree in walk order.
    std::vector<TCashflowElement*> m_elements;
};

// The rows of every per-scenario report below the elements (those of each element's result
// containers, in child order), moved out of the reports into rows in that order, 26 series a
// report (TScenarioCashflowReport::takeRows).
void takeScenarioRows(const std::vector<TCashflowElement*>& elements, std::vector<TMathVector>& rows);
// The number of series the per-scenario reports below the elements hold together.
std::size_t countScenarioSeries(const std::vector<TCashflowElement*>& elements);
// Rows taken by takeScenarioRows from another tree of the same input, appended to the same
// reports below these elements (TScenarioCashflowReport::appendRows); rows must hold
// countScenarioSeries(elements) series.
void appendScenarioRows(const std::vector<TCashflowElement*>& elements, std::vector<TMathVector>& rows);

}  // namespace Kestrava
