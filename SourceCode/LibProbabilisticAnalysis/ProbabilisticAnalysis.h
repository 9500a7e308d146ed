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
    //      then every container reset (prepareScenarios);
    //   4. the scenarios (runMonteCarloSimulations);
    //   5-7. an indicator container under every cash-flow element, every one reset, then
    //      every one calculated: the statistics of the scenarios (calculateStatistics).
    // Each walk visits the cash-flow children of the analysis and, depth first, every
    // cash-flow element below them, a parent before its children. Nothing is caught.
    void run() override;

    // Steps 2-3 of run.
    void prepareScenarios();
    // Steps 5-7 of run.
    void calculateStatistics();

    // The n scenarios (n = numberMonteCarloSimulations; none when it is not positive), each
    // report given room for n rows first. They run on worker trees beside this one
    // (TMonteCarloScenarios) when the document kept the input text and the machine's cores,
    // n and the tree's size call for them (TMonteCarloScenarios::workerTreeCount); the rows
    // are the same bits either way.
    void runMonteCarloSimulations();
    // The same with exactly this many worker trees (0: this tree alone).
    void runMonteCarloSimulations(std::size_t workerTrees);

    // Scenarios i = first .. last - 1 on this tree, each in this order: the cash flows reset,
    // the settings' scenario step, the cash flows calculated; with reserve analysis, the
    // inputs locked at levels 0 and 8, then a second reset and calculation (the scenario's
    // reserve pass, which the locks keep on the scenario's inputs); every nominal report of
    // the tree, then every discounted one, appends the scenario (key i + 1); with reserve
    // analysis the locks are released (level 8, then level 0).
    void runScenarios(std::size_t first, std::size_t last);

    // A tree that runs scenarios only (a worker tree of TMonteCarloScenarios), brought to the
    // state run leaves the cash flows in before the scenarios: the context's reset and update
    // (the random draws), the cash flows calculated, with reserve analysis the reserve pass and
    // the level-0 lock released; then steps 2-3 of run, each report with room for rows rows.
    // The deterministic reports and indicators, which no scenario reads, are left out.
    void prepareScenarioTree(std::size_t rows);

    // n = numberMonteCarloSimulations, 0 when it is not positive.
    std::size_t getScenarioCount() const;
    // True when the scenarios may run on worker trees on this machine
    // (TMonteCarloScenarios::workerTreeCount).
    bool mayRunOnWorkerTrees() const override;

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
    // Room for this many more rows in every per-scenario report of the tree.
    void reserveScenarioRows(std::size_t rows);
    // visit(child) for every cash-flow child of the analysis, in child order.
    template <class TVisit>
    void forEachCashflowChild(TVisit visit);
};

}  // namespace Kestrava
