#pragma once

#include <cstddef>
#include <typeinfo>

#include "LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The root element of a Monte Carlo analysis ("probabilisticAnalysis"). Its children: the
// probabilistic context, one portfolio cash flow and any program cash flows.
class TProbabilisticAnalysis : public TDeterministicAnalysis {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticAnalysis, "probabilisticAnalysis");

    using TDeterministicAnalysis::TDeterministicAnalysis;

    // The whole analysis, in this order:
    //   1. the deterministic run (the context's reset and update draw every random number
    //      of the analysis; the deterministic reports and indicators of every element);
    //   2-3. a per-scenario report container under every cash-flow element that has none,
    //      then every container reset;
    //   4. the scenarios (runMonteCarloSimulations);
    //   5-7. an indicator container under every cash-flow element, every one reset, then
    //      every one calculated: the statistics of the scenarios.
    // Each walk visits the cash-flow children of the analysis and, depth first, every
    // cash-flow element below them, a parent before its children. Nothing is caught.
    void run() override;

    // For i = 0 .. n-1 (n = numberMonteCarloSimulations): the cash flows reset, the
    // settings' scenario step, the cash flows calculated; with reserve analysis, the
    // inputs locked at levels 0 and 8, then a second reset and calculation (the scenario's
    // reserve pass, which the locks keep on the scenario's inputs); every nominal report
    // of the tree, then every discounted one, appends the scenario; with reserve analysis
    // the locks are released (level 8, then level 0).
    void runMonteCarloSimulations();

    // Walks of the element and, depth first, of every cash-flow element below it, a parent
    // before its children, siblings in order. A per-scenario report container for an element that has none (its reports
    // created); an existing one is left as it is.
    void createProbabilisticReports(TCashflowElement& element);
    // reset of every container (getChild's TException when an element has none).
    void resetProbabilisticReports(TCashflowElement& element);
    // calculate(scenarioValue) of the report of exactly the type reportType in every
    // container; a container without it: TException "pointer with null memory address : "
    // + the type's name (CashflowElement, line 233).
    void addScenarioToReports(TCashflowElement& element, const std::type_info& reportType, double scenarioValue);
    void createProbabilisticIndicators(TCashflowElement& element);
    void resetProbabilisticIndicators(TCashflowElement& element);
    void calculateProbabilisticIndicators(TCashflowElement& element, double value);

private:
    // visit(child) for every cash-flow child of the analysis, in child order.
    template <class TVisit>
    void forEachCashflowChild(TVisit visit);
};

}  // namespace Kestrava
