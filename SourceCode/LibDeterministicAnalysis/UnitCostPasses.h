#pragma once

#include <cstddef>
#include <vector>

namespace Kestrava {

class TCashflowElement;
class TDeterministicAnalysis;

// The Brent and the oil unit-cost passes of a deterministic run: the Brent unit-cost
// indicator of every cash-flow element in walk order, then the oil unit-cost indicator of
// every one. Each solve resets and recalculates the whole tree for every trial price, so
// these passes cost far more than the rest of the run on large portfolios.
//
// A solve depends only on the state the run left before the passes: every recalculation
// starts from a reset, and the oil solve of an element reads only the Brent break-even
// price of the same element. So the elements may be solved in any order, on different
// trees built from the same input, and give the same bits. On a large enough analysis
// the passes run on worker threads: the caller's thread on the analysis's own tree, each
// worker on a tree of its own imported from the kept input text and calculated as far as
// the solves read (the cash flows and the reserve-analysis pass); the elements are handed out one at a time, each
// solved for its Brent then its oil indicator, and the values gathered into the analysis's indicators in walk order.
// The number of workers follows the machine's cores, bounded by the elements to solve and
// by the memory their trees take. Should any solve fail on a worker tree, the passes are
// run again in walk order on the caller's thread, so that the error raised is the one
// the serial passes raise.
class TUnitCostPasses {
public:
    explicit TUnitCostPasses(TDeterministicAnalysis& analysis);

    void run();

    // The worker trees beside the caller's for an analysis of this many cash-flow elements
    // and periods on a machine with this many cores: 0 (the caller's thread alone) below
    // eight elements or on a single core, else one per further core, bounded by the
    // elements and by 2 GiB for the worker trees together (a tree's memory estimated from
    // its elements and periods). Without a kept input text the passes run on the caller's
    // thread alone.
    static std::size_t workerTreeCount(std::size_t elements, std::size_t periods, unsigned cores);

private:
    void runSerially();
    void runInParallel(std::size_t workerTrees);

    TDeterministicAnalysis& m_analysis;
    // The cash-flow elements of the analysis in walk order.
    std::vector<TCashflowElement*> m_elements;
};

}  // namespace Kestrava
