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
// document's discount factors are restored after the discount-rate sweep and the Brent
// price after the price sweep; the state the cash flows are left in is that of the last
// scenario.
class TSensitivityAnalysis : public TDeterministicAnalysis {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivityAnalysis, "sensitivityAnalysis");

    using TDeterministicAnalysis::TDeterministicAnalysis;

    // TDeterministicAnalysis::run, prepareSweeps, runSweeps.
    void run() override;
    // updatePointerAttributes, then a report container for every cash-flow element (each
    // emptied).
    void prepareSweeps();
    // The five sweeps in the order above.
    void runSweeps();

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
    struct TFactorSweep;
    void runFactorScenarios(const TFactorSweep& sweep);
    // The factor vector of v sent to the element at the level.
    void applyFactor(TFrameworkElement& element, TInputLevel level, double value);
    // Every cash-flow child of the analysis reset, then every one calculated.
    void recalculate();
    // addScenarioToReports of every cash-flow child of the analysis.
    void addScenarioToAllReports(const std::type_info& reportType, double value);
};

}  // namespace Kestrava
