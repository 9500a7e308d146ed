/*
 * Runs the scenarios of an analysis either one after the other on the caller's tree or split
 * between that tree and worker trees on other threads. In the parallel case each worker moves its
 * finished rows into a slot of its own, and the caller appends the slots after the join. Rows
 * carry no label: they find their report by position alone, so taking, counting and appending
 * share one traversal. A failure flag in the team lets either side stop the other, after which the
 * caller's tree does the remaining work.
 */
#include "ScenarioRanges.h"

#include <thread>

#include "DeterministicAnalysis.h"
#include "DeterministicDocument.h"
#include "LibDecisionAnalysis/DecisionSupport/ScenarioCashflowReport.h"
#include "WorkerTrees.h"

namespace Kestrava {

namespace {

// Fewer scenarios than this run on the caller's tree alone, and a worker tree takes no fewer
// than SCENARIOS_PER_TREE.
constexpr std::size_t MINIMUM_PARALLEL_SCENARIOS = 16;
// At the threshold of 16 scenarios this allows 16 / 8 = 2 as the limit handed to countWorkerTrees.
constexpr std::size_t SCENARIOS_PER_TREE = 8;

// visit(report) for every per-scenario report below the elements: for each element in order,
// the reports of each of its children (its result containers) in child order.
template <class TVisit>
void forEachScenarioReport(const std::vector<TCashflowElement*>& elements, TVisit visit) {
    // Looks exactly two levels below each element and skips nodes of other types. Changing this
    // order on one side would put rows into the wrong reports.
    for (const TCashflowElement* pElement : elements) {
        for (TXmlNode* pContainer = pElement->getFirstChild(); pContainer != nullptr;
             pContainer = pContainer->getNextSibling()) {
            for (TXmlNode* pNode = pContainer->getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
                if (auto* pReport = dynamic_cast<TScenarioCashflowReport*>(pNode)) {
                    visit(*pReport);
                }
            }
        }
    }
}

}  // namespace

void takeScenarioRows(const std::vector<TCashflowElement*>& elements, std::vector<TMathVector>& rows) {
    forEachScenarioReport(elements, [&rows](TScenarioCashflowReport& report) { report.takeRows(rows); });
}

std::size_t countScenarioSeries(const std::vector<TCashflowElement*>& elements) {
    std::size_t series = 0;
    forEachScenarioReport(elements,
                          [&series](const TScenarioCashflowReport&) { series += TScenarioCashflowReport::SERIES_COUNT; });
    return series;
}

void appendScenarioRows(const std::vector<TCashflowElement*>& elements, std::vector<TMathVector>& rows) {
    // Shared by reference between the calls, so that each report goes on in rows where the one
    // before it stopped.
    std::size_t at = 0;
    forEachScenarioReport(elements, [&rows, &at](TScenarioCashflowReport& report) { report.appendRows(rows, at); });
}

// The element pointers are taken once, so the caller's tree must keep its elements while this
// object is in use.
TScenarioRanges::TScenarioRanges(TDeterministicAnalysis& analysis, std::size_t scenarios)
    : m_analysis(analysis), m_scenarios(scenarios), m_elements(analysis.getCashflowElements()) {}

TScenarioRanges::~TScenarioRanges() = default;

std::size_t TScenarioRanges::workerTreeCount(std::size_t scenarios, std::size_t elements, std::size_t periods,
                                             unsigned cores) {
    if (scenarios < MINIMUM_PARALLEL_SCENARIOS) {
        return 0;
    }
    return countWorkerTrees(scenarios / SCENARIOS_PER_TREE, elements, periods, cores);
}

std::size_t TScenarioRanges::workerTreeCount(std::size_t scenarios, const TDeterministicAnalysis& analysis) {
    const auto* pDocument = dynamic_cast<const TFrameworkDocument*>(analysis.getOwnerDocument());
    if (pDocument == nullptr) {
        return 0;
    }
    return workerTreeCount(scenarios, analysis.getCashflowElements().size(), pDocument->getCashflowTimeline().size(),
                           std::thread::hardware_concurrency());
}

std::vector<std::size_t> TScenarioRanges::rangeBounds(std::size_t scenarios, std::size_t trees) {
    std::vector<std::size_t> bounds(trees + 1, 0);
    // The first scenarios % trees ranges take one extra: 10 scenarios on 4 trees give the bounds
    // 0, 3, 6, 8, 10.
    for (std::size_t r = 0; r < trees; ++r) {
        bounds[r + 1] = bounds[r] + scenarios / trees + (r < scenarios % trees ? 1 : 0);
    }
    return bounds;
}

void TScenarioRanges::run(std::size_t workerTrees) {
    const auto* pDocument = dynamic_cast<const TDeterministicDocument*>(m_analysis.getOwnerDocument());
    if (workerTrees == 0 || pDocument == nullptr || pDocument->getInputText().empty()) {
        runScenarios(m_analysis, 0, m_scenarios);
        return;
    }
    runInParallel(pDocument->getInputText(), workerTrees);
}

void TScenarioRanges::runInParallel(const std::string& inputText, std::size_t workerTrees) {
    // One range more than there are workers: range 0 is the caller's and worker w has range w + 1.
    const std::vector<std::size_t> bounds = rangeBounds(m_scenarios, workerTrees + 1);
    const std::size_t seriesCount = countScenarioSeries(m_elements);
    // The rows of worker w's range, as takeScenarioRows leaves them.
    std::vector<std::vector<TMathVector>> rows(workerTrees);
    TWorkerTeam team;
    // The threads use these locals by reference, so both ways out below join the team before the
    // locals go.
    const std::size_t started = team.start(workerTrees, [&](std::size_t worker) {
        const std::size_t first = bounds[worker + 1];
        const std::size_t last = bounds[worker + 2];
        const std::unique_ptr<TDeterministicDocument> pDocument = prepareWorkerTree(inputText, last - first);
        auto* pAnalysis = dynamic_cast<TDeterministicAnalysis*>(pDocument->getDecisionAnalysis());
        if (pAnalysis == nullptr) {
            team.fail();
            return;
        }
        const std::vector<TCashflowElement*> elements = pAnalysis->getCashflowElements();
        // Rows are matched by position, so a tree of another shape must not deliver any.
        if (elements.size() != m_elements.size() || countScenarioSeries(elements) != seriesCount) {
            team.fail();
            return;
        }
        // One scenario per call, so that a failure elsewhere is noticed before the next one
        // starts.
        for (std::size_t i = first; i < last; ++i) {
            if (team.hasFailed()) {
                return;
            }
            runScenarios(*pAnalysis, i, i + 1);
        }
        // Reached only with the whole range done; each worker writes to its own slot, so no lock
        // is needed.
        takeScenarioRows(elements, rows[worker]);
        team.countRecalculations(worker, pDocument->getTreeRecalculationCount());
    });
    if (started < workerTrees) {
        // A range nobody runs: the caller's tree runs every scenario after its own.
        team.fail();
    }
    auto* pCallerDocument = dynamic_cast<TFrameworkDocument*>(m_analysis.getOwnerDocument());
    try {
        runScenarios(m_analysis, 0, bounds[1]);
    } catch (...) {
        // Flagged before the join, so that the workers stop early instead of finishing their
        // ranges first.
        team.fail();
        team.join(pCallerDocument);
        throw;
    }
    team.join(pCallerDocument);
    if (team.hasFailed()) {
        // The caller's reports hold exactly the scenarios before bounds[1], so going on from there
        // keeps the rows in order.
        runScenarios(m_analysis, bounds[1], m_scenarios);
        return;
    }
    // Slots follow worker order, which is ascending scenario order.
    for (std::vector<TMathVector>& range : rows) {
        appendScenarioRows(m_elements, range);
    }
}

}  // namespace Kestrava
