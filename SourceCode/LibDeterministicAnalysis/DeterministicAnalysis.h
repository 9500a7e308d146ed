#pragma once

#include <typeinfo>
#include <vector>

#include "LibDecisionAnalysis/DecisionAnalysis.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The root element of a deterministic analysis ("deterministicAnalysis"), base of the
// probabilistic and sensitivity analyses. Its children: the analysis context, one
// portfolio cash flow and any program cash flows.
class TDeterministicAnalysis : public TDecisionAnalysis {
public:
    KESTRAVA_DEFAULT_TAG(TDeterministicAnalysis, "deterministicAnalysis");

    using TDecisionAnalysis::TDecisionAnalysis;

    // The whole deterministic calculation, in this order:
    //   1. the context's reset and update (the document's time frame);
    //   2. every cash-flow child reset, then every one calculated;
    //   3. with reserve analysis, level 0 locked on the whole tree (each field cuts its
    //      inputs at its economic limit) and step 2 again;
    //   4-5. a report container for every cash-flow element of the tree that has none,
    //      then every container reset, then every one calculated;
    //   6-7. the same for the indicator containers (which compute the cash-flow totals),
    //      then, with calculationOptionEnumValue 0, four whole-tree passes: every
    //      profitability indicator, then every payback, every Brent unit-cost and every
    //      oil unit-cost indicator (TUnitCostPasses), and a last pass of step 2, since the
    //      unit costs recalculate the tree and leave it cut short after their last element;
    //   8. with reserve analysis, level 0 unlocked.
    // Each walk visits the cash-flow children of the analysis and, depth first, every
    // cash-flow element below them, a parent before its children, siblings in order.
    void run() override;

    // Steps 1 to 7 of run up to the unit-cost passes; true when calculationOptionEnumValue
    // is 0 (the passes are asked for).
    bool calculateUpToUnitCosts();
    // What the unit-cost solves read, for a tree that only solves them: steps 1 to 3 and the
    // indicator containers, created and reset (the reports and the other indicators, which
    // the solves do not read, are left out); true when calculationOptionEnumValue is 0.
    bool prepareUnitCostSolves();
    // True when the analysis has a decision context whose calculationOptionEnumValue is 0.
    bool asksForUnitCosts() const;
    // True when part of the run may go to worker trees imported from the input text, so that
    // the document keeps it: here the unit-cost passes (asksForUnitCosts); the probabilistic
    // and sensitivity analyses, whose unit costs stay on the caller's thread, say it of their
    // scenarios.
    virtual bool mayRunOnWorkerTrees() const;

    // Every cash-flow child reset in sibling order, then every one calculated (with the resets
    // put off until the calculation reaches each cash flow, TDecisionAnalysis::beginDeferredReset,
    // when the portfolio is the first cash-flow child).
    void resetAndCalculateCashflows();
    // Steps 1 to 3 of run: the context's reset and update, the cash flows calculated and,
    // with reserve analysis, level 0 locked and the cash flows calculated again.
    void calculateCashflowPasses();

    // The walks of steps 4 to 7 over the tree below the analysis.
    void createReports();
    void resetReports();
    void calculateReports();
    void createIndicators();
    void resetIndicators();
    void calculateIndicators();
    // calculate(0.0) of the indicator of exactly the type in every element's container.
    void calculateIndicatorsByType(const std::type_info& indicatorType);
    // Every cash-flow element below the analysis in the order of the walks.
    std::vector<TCashflowElement*> getCashflowElements() const;

private:
    // The cash flows marked by the last deferred reset (kept for its storage).
    std::vector<TGenericCashflow*> m_deferredResets;
};

}  // namespace Kestrava
