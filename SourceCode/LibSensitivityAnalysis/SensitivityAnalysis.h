#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "../LibDeterministicAnalysis/DeterministicAnalysis.h"
#include "../LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

class TGenericCashflow;
class TSensitivityCashflow;

// The root element of a sensitivity analysis ("sensitivityAnalysis"). Its run is the
// deterministic run, then five sweeps of n = numberScenarios scenarios each over the tree
// it left (TSensitivityCashflow holds n, the ranges and the swept element's nodeId):
//
//   scenario values  v_i = i * step + min, i = 0 .. n-1, step = (max - min) / (n - 1),
//                    evaluated in this order (n - 1 as an integer, then as a double); n = 1
//                    gives min alone, n = 0 no scenario
//   factors          f_k = 1 for the periods k = 0 .. e, e = the index of the period that
//                    holds the evaluation date plus one; f_k = v after them
//
//   1. discount rate  the portfolio context's minimumAttractiveRateReturn := v and the
//                     document's discount factors := DF(v); reports TDiscountedMarrSensitivityReport
//   2. price          every price of the analysis (Brent and item prices) *= f, PRICE_LEVEL
//   3. production     the swept element's rates *= f, PRODUCTION_LEVEL
//   4. capex          the swept element's capex *= f, CAPEX_LEVEL
//   5. opex           the swept element's opex *= f, OPEX_LEVEL
//
// Every scenario starts from the inputs (the cash flows reset), applies its value,
// recalculates every cash flow (twice, the second pass under the reserve-analysis lock and
// the sweep's own lock, with reserve analysis on), and appends one row to the sweep's
// reports under every cash-flow element: the nominal report of every element first, then
// the discounted one. The deterministic reports and indicators are never touched; the
// document's discount factors are restored after each discount-rate scenario and the Brent
// price after each price scenario, so that a scenario reads nothing an earlier one wrote;
// the state the cash flows are left in is that of the last scenario. Taken as one sequence
// of 5n scenarios (sweep j / n, its scenario j % n), they run on worker trees as the Monte
// Carlo scenarios do (TSensitivityScenarios).
class TSensitivityAnalysis : public TDeterministicAnalysis {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivityAnalysis, "sensitivityAnalysis");

    using TDeterministicAnalysis::TDeterministicAnalysis;

    // TDeterministicAnalysis::run, prepareSweeps, runSweeps.
    void run() override;
    // updatePointerAttributes, then a report container for every cash-flow element (each
    // emptied).
    void prepareSweeps();
    // The five sweeps in the order above: the 5n scenarios on worker trees beside this one
    // when the document kept the input text and the machine's cores, n and the tree's size
    // call for them (TScenarioRanges::workerTreeCount), else one after the other on this tree;
    // the rows are the same bits either way. The discount rate's lookup and the scenario
    // values are checked first, as the first sweep checks them.
    void runSweeps();
    // The same with exactly this many worker trees (0: this tree alone).
    void runSweeps(std::size_t workerTrees);
    // Scenarios j = first .. last - 1 of the sequence of the five sweeps, on this tree.
    void runScenarios(std::size_t first, std::size_t last);
    // A tree that runs scenarios only (a worker tree of TSensitivityScenarios), brought to the
    // state run leaves the cash flows in before the sweeps: the context's reset and update, the
    // cash flows calculated, with reserve analysis the reserve pass and the level-0 lock
    // released; then prepareSweeps. The deterministic reports and indicators, which no
    // scenario reads, are left out.
    void prepareScenarioTree();
    // 5n, the scenarios of the five sweeps (0 when n is not positive or the settings lack).
    static std::size_t getScenarioCount(const TSensitivityAnalysis& analysis);
    // True when the scenarios may run on worker trees on this machine
    // (TSensitivityScenarios::workerTreeCount).
    bool mayRunOnWorkerTrees() const override;

    // The swept cash flow's settings, the cash-flow element whose nodeId equals its own
    // nodeId (depth first through cash-flow elements; none, or one that is no
    // TGenericCashflow: TException at lines 75 and 79) and the evaluation date's index
    // (getEvaluationDateIndex: an evaluation date in the last period fails).
    void updatePointerAttributes();

    // A TSensitivityAnalysisReport with its nine reports for the element and every
    // cash-flow element below it that has none (an existing container is left alone).
    void createSensitivityReports(TCashflowElement& element);
    // reset of the container of the element and of every cash-flow element below it.
    void resetSensitivityReports(TCashflowElement& element);

    void runMarrScenarios();
    void runPriceScenarios();
    void runProductionScenarios();
    void runCapexScenarios();
    void runOpexScenarios();

    // The factor vector of v (see above) sent with multiplyValues to the analysis
    // (price) or to the swept cash flow. An evaluation index past the timeline fails with
    // std::out_of_range "fill_first_n: n exceeds the size of the vector".
    void applyPriceFactor(double value);
    void applyProductionFactor(double value);
    void applyCapexFactor(double value);
    void applyOpexFactor(double value);

    // calculate(value) of the report of exactly the dynamic type reportType in the
    // container of the element, then of every cash-flow element below it (pre-order). A
    // container without it: TException "pointer with null memory address : " + the type's
    // name (line 233).
    void addScenarioToReports(TCashflowElement& element, const std::type_info& reportType, double value);

    // v_0 .. v_n-1 as above; a negative count fails with std::length_error "vector too long".
    static TMathVector getScenarioValues(std::int32_t count, double minimum, double maximum);

    // Set by updatePointerAttributes; not owned.
    TSensitivityCashflow* m_pSensitivityCashflow = nullptr;
    TGenericCashflow* m_pGenericCashflow = nullptr;
    std::size_t m_evaluationDateIndex = 0;

private:
    static constexpr std::size_t SWEEP_COUNT = 5;

    struct TFactorSweep;
    // Factor sweep 0 (price) .. 3 (opex).
    static const TFactorSweep& getFactorSweep(std::size_t index);
    void runFactorScenarios(const TFactorSweep& sweep);
    // One scenario of a factor sweep, of the discount-rate sweep.
    void runFactorScenario(const TFactorSweep& sweep, double value);
    void runMarrScenario(double value);
    // The portfolio context's minimumAttractiveRateReturn above the swept cash flow.
    TDoubleProperty& getSweptRate() const;
    // The factor vector of v sent to the element at the level.
    void applyFactor(TFrameworkElement& element, TInputLevel level, double value);
    // Every cash-flow child of the analysis reset, then every one calculated.
    void recalculate();
    // addScenarioToReports of every cash-flow child of the analysis.
    void addScenarioToAllReports(const std::type_info& reportType, double value);
};

}  // namespace Kestrava
