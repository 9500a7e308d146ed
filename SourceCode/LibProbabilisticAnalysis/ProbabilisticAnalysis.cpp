/*
 * Extends the deterministic run with a Monte Carlo loop that recalculates the tree once per
 * scenario and gathers the results in reports on every cash-flow element. The phases depend on
 * each other: the deterministic run draws the random numbers, the reports are then created and
 * reset, the scenarios fill them, and the statistics indicators come last. A worker tree replaces
 * the first two phases with prepareScenarioTree and then runs its own range through runScenarios.
 */
#include "ProbabilisticAnalysis.h"

#include "LibDeterministicAnalysis/CashflowWalk.h"
#include "MonteCarloScenarios.h"
#include "ProbabilisticContext.h"
#include "ProbabilisticIndicator/ProbabilisticAnalysisIndicator.h"
#include "ProbabilisticReport/CashflowProbabilisticReport.h"
#include "ProbabilisticReport/ProbabilisticAnalysisReport.h"
#include "ProbabilisticSettings.h"

namespace Kestrava {

namespace {

// The value the statistics are calculated with.
constexpr double STATISTICS_VALUE = 0.0;

// visit(element) for the element, then for every cash-flow element below it.
template <class TVisit>
void walkFrom(TCashflowElement& element, TVisit& visit) {
    // The visitor is taken by non-const reference, so callers have to name their lambda first; a
    // temporary would not bind.
    visit(element);
    walkCashflows(element, visit);
}

}  // namespace

void TProbabilisticAnalysis::run() {
    TDeterministicAnalysis::run();
    prepareScenarios();
    runMonteCarloSimulations();
    calculateStatistics();
}

void TProbabilisticAnalysis::prepareScenarios() {
    // Two full walks, so every element has its report container before the first one is reset.
    forEachCashflowChild([this](TCashflowElement& child) { createProbabilisticReports(child); });
    forEachCashflowChild([this](TCashflowElement& child) { resetProbabilisticReports(child); });
}

void TProbabilisticAnalysis::calculateStatistics() {
    // Created only after the scenarios, when the reports hold their results.
    forEachCashflowChild([this](TCashflowElement& child) { createProbabilisticIndicators(child); });
    forEachCashflowChild([this](TCashflowElement& child) { resetProbabilisticIndicators(child); });
    forEachCashflowChild(
        [this](TCashflowElement& child) { calculateProbabilisticIndicators(child, STATISTICS_VALUE); });
}

std::size_t TProbabilisticAnalysis::getScenarioCount() const {
    const std::int32_t n = getContext<TProbabilisticContext>()->getSettings().numberMonteCarloSimulations.getValue();
    // A negative count becomes 0. Cast directly, -1 would turn into the largest std::size_t and be
    // used as a row count.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool TProbabilisticAnalysis::mayRunOnWorkerTrees() const { return TMonteCarloScenarios::workerTreeCount(*this) > 0; }

void TProbabilisticAnalysis::runMonteCarloSimulations() {
    runMonteCarloSimulations(TMonteCarloScenarios::workerTreeCount(*this));
}

void TProbabilisticAnalysis::runMonteCarloSimulations(std::size_t workerTrees) {
    // The caller's tree reserves rows for all scenarios, however many worker trees share the work.
    reserveScenarioRows(getScenarioCount());
    TMonteCarloScenarios(*this).run(workerTrees);
}

void TProbabilisticAnalysis::reserveScenarioRows(std::size_t rows) {
    if (rows == 0) {
        return;
    }
    // The rows of every report grow to exactly this many entries, without reallocating.
    forEachCashflowChild([rows](TCashflowElement& child) {
        auto visit = [rows](TCashflowElement& e) {
            // The container and both reports must already exist, so prepareScenarios has to run
            // before this; getChild fails otherwise.
            const TProbabilisticAnalysisReport& container = *e.getChild<TProbabilisticAnalysisReport>();
            container.getChild<TNominalCashflowProbabilisticReport>()->reserveRows(rows);
            container.getChild<TDiscountedCashflowProbabilisticReport>()->reserveRows(rows);
        };
        walkFrom(child, visit);
    });
}

void TProbabilisticAnalysis::runScenarios(std::size_t first, std::size_t last) {
    TProbabilisticSettings& settings = getContext<TProbabilisticContext>()->getSettings();
    const bool reserveAnalysis = isReserveAnalysis();
    // The range excludes last: 250 to 500 runs scenarios 250 to 499. The index counts over the
    // whole run, not the range, so a scenario uses the same index on whichever tree it runs.
    for (std::size_t i = first; i < last; ++i) {
        // The reset has to precede simulateScenario; the other way round, it would put unlocked
        // properties back to their inputs and lose the simulated values.
        reset();
        settings.simulateScenario(i);
        calculate();
        if (reserveAnalysis) {
            // Second pass of the reserve analysis. The locks are set before the reset so that the
            // locked values survive it and the recalculation works from this scenario rather than
            // from the original inputs.
            lockInputs(RESERVE_ANALYSIS_LEVEL, true);
            lockInputs(ALL_INPUTS_LEVEL, true);
            reset();
            calculate();
        }
        const double scenarioValue = static_cast<double>(i);
        forEachCashflowChild([&](TCashflowElement& child) {
            addScenarioToReports(child, typeid(TNominalCashflowProbabilisticReport), scenarioValue);
        });
        forEachCashflowChild([&](TCashflowElement& child) {
            addScenarioToReports(child, typeid(TDiscountedCashflowProbabilisticReport), scenarioValue);
        });
        // Released inside the loop, after the reports have taken their values. If the locks stayed
        // on, the reset of the next scenario would keep values of this one.
        if (reserveAnalysis) {
            lockInputs(ALL_INPUTS_LEVEL, false);
            lockInputs(RESERVE_ANALYSIS_LEVEL, false);
        }
    }
}

void TProbabilisticAnalysis::prepareScenarioTree(std::size_t rows) {
    calculateCashflowPasses();
    if (isReserveAnalysis()) {
        // The reserve pass leaves this lock on. runScenarios expects to start unlocked, otherwise
        // its first reset would skip the locked properties.
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
    prepareScenarios();
    reserveScenarioRows(rows);
}

template <class TVisit>
void TProbabilisticAnalysis::forEachCashflowChild(TVisit visit) {
    // The next sibling is read after the visit, so a visit may add children to the element but
    // must not detach the element from the analysis.
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            visit(*pCashflow);
        }
    }
}

void TProbabilisticAnalysis::createProbabilisticReports(TCashflowElement& element) {
    auto visit = [](TCashflowElement& e) { createContainer<TProbabilisticAnalysisReport>(e); };
    walkFrom(element, visit);
}

void TProbabilisticAnalysis::resetProbabilisticReports(TCashflowElement& element) {
    auto visit = [](TCashflowElement& e) { e.getChild<TProbabilisticAnalysisReport>()->reset(); };
    walkFrom(element, visit);
}

// The type is passed in so that one walk fills one kind of report; runScenarios finishes the
// nominal reports of the whole tree before it starts on the discounted ones.
void TProbabilisticAnalysis::addScenarioToReports(TCashflowElement& element, const std::type_info& reportType,
                                                  double scenarioValue) {
    auto visit = [&reportType, scenarioValue](TCashflowElement& e) {
        getReportByType(*e.getChild<TProbabilisticAnalysisReport>(), reportType)->calculate(scenarioValue);
    };
    walkFrom(element, visit);
}

void TProbabilisticAnalysis::createProbabilisticIndicators(TCashflowElement& element) {
    auto visit = [](TCashflowElement& e) { createContainer<TProbabilisticAnalysisIndicator>(e); };
    walkFrom(element, visit);
}

void TProbabilisticAnalysis::resetProbabilisticIndicators(TCashflowElement& element) {
    auto visit = [](TCashflowElement& e) { e.getChild<TProbabilisticAnalysisIndicator>()->reset(); };
    walkFrom(element, visit);
}

void TProbabilisticAnalysis::calculateProbabilisticIndicators(TCashflowElement& element, double value) {
    auto visit = [value](TCashflowElement& e) { e.getChild<TProbabilisticAnalysisIndicator>()->calculate(value); };
    walkFrom(element, visit);
}

}  // namespace Kestrava
