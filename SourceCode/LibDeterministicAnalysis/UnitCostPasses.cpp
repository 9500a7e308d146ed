#include "UnitCostPasses.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <typeinfo>

#include "DeterministicAnalysis.h"
#include "DeterministicDocument.h"
#include "DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "WorkerTrees.h"

namespace Kestrava {

namespace {

// Fewer cash-flow elements than this are solved on the caller's thread: importing and
// calculating a worker tree would cost about as much as the solves it takes over.
constexpr std::size_t MINIMUM_PARALLEL_ELEMENTS = 8;

using TValues = std::array<double, TBrentProductionUnitaryCostIndicator::VALUES.size()>;

// The Brent and the oil unit-cost values of one element, as a worker tree solved them.
struct TSolvedElement {
    TValues brent{};
    TValues oil{};
    bool solved = false;
};

// The Brent or the oil unit-cost indicator (the oil one derives from the Brent one).
TBrentProductionUnitaryCostIndicator& indicatorOf(const TCashflowElement& element, const std::type_info& type) {
    return static_cast<TBrentProductionUnitaryCostIndicator&>(
        *TCashflowElement::getIndicatorByType(*element.getChild<TDeterministicAnalysisIndicator>(), type));
}

TValues valuesOf(const TBrentProductionUnitaryCostIndicator& indicator) {
    TValues values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = (indicator.*TBrentProductionUnitaryCostIndicator::VALUES[i]).getValue();
    }
    return values;
}

// The values solved on another tree written into the indicator: each one whose bits differ
// from the indicator's (the others are those its reset gave, which the solve left alone).
void assignValues(TBrentProductionUnitaryCostIndicator& indicator, const TValues& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        TDoubleProperty& property = indicator.*TBrentProductionUnitaryCostIndicator::VALUES[i];
        const double current = property.getValue();
        if (std::memcmp(&current, &values[i], sizeof(double)) != 0) {
            property.setValue(values[i]);
        }
    }
}

// The Brent solve, then the oil solve on the state the Brent check left.
void solveElement(TCashflowElement& element) {
    element.calculateIndicatorByType<TDeterministicAnalysisIndicator>(typeid(TBrentProductionUnitaryCostIndicator),
                                                                      0.0);
    static_cast<TOilProductionUnitaryCostIndicator&>(indicatorOf(element, typeid(TOilProductionUnitaryCostIndicator)))
        .calculateAfterBrentSolve();
}

// The place of each element, in walk order, among the ends of the elements' calculations:
// a solve recalculates the tree up to the end of its element's calculation, so the later
// that end, the longer the solve.
// The walk visits an element before the elements below it, so the element met in that
// order is the element of that index.
void rankCalculationEnds(const TXmlNode& node, std::vector<std::size_t>& rank, std::size_t& walked,
                         std::size_t& ended) {
    for (TXmlNode* pNode = node.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            const std::size_t index = walked++;
            rankCalculationEnds(*pCashflow, rank, walked, ended);
            rank.at(index) = ended++;
        }
    }
}

// The elements handed out one at a time to the trees that solve them, the longest solves
// first so that no long one is left for the end; none once the team has failed.
class TElementQueue {
public:
    TElementQueue(std::vector<std::size_t> order, const TWorkerTeam& team) : m_order(std::move(order)), m_team(team) {}

    // The next element to solve; false when none is left or a solve has failed.
    bool take(std::size_t& index) {
        if (m_team.hasFailed()) {
            return false;
        }
        const std::size_t next = m_next.fetch_add(1);
        if (next >= m_order.size()) {
            return false;
        }
        index = m_order[next];
        return true;
    }

private:
    const std::vector<std::size_t> m_order;
    const TWorkerTeam& m_team;
    std::atomic<std::size_t> m_next{0};
};

// Worker w: its own tree imported from the input text and prepared for the solves, then the
// elements it takes solved on it and their values kept in their slots. Anything that goes
// wrong fails the team.
void solveOnWorkerTree(const std::string& inputText, TElementQueue& queue, std::vector<TSolvedElement>& solved,
                       TWorkerTeam& team, std::size_t worker) {
    TDeterministicDocument document("deterministicDocument");
    document.importTreeFromXml(inputText);
    TDecisionAnalysis* pAnalysis = document.getDecisionAnalysis();
    if (typeid(*pAnalysis) != typeid(TDeterministicAnalysis)) {
        team.fail();
        return;
    }
    auto& analysis = static_cast<TDeterministicAnalysis&>(*pAnalysis);
    if (!analysis.prepareUnitCostSolves()) {
        team.fail();
        return;
    }
    const std::vector<TCashflowElement*> elements = analysis.getCashflowElements();
    if (elements.size() != solved.size()) {
        team.fail();
        return;
    }
    std::size_t index = 0;
    while (queue.take(index)) {
        TCashflowElement& element = *elements[index];
        solveElement(element);
        TSolvedElement& slot = solved[index];
        slot.brent = valuesOf(indicatorOf(element, typeid(TBrentProductionUnitaryCostIndicator)));
        slot.oil = valuesOf(indicatorOf(element, typeid(TOilProductionUnitaryCostIndicator)));
        slot.solved = true;
    }
    team.countRecalculations(worker, document.getTreeRecalculationCount());
}

}  // namespace

TUnitCostPasses::TUnitCostPasses(TDeterministicAnalysis& analysis)
    : m_analysis(analysis), m_elements(analysis.getCashflowElements()) {}

std::size_t TUnitCostPasses::workerTreeCount(std::size_t elements, std::size_t periods, unsigned cores) {
    if (elements < MINIMUM_PARALLEL_ELEMENTS) {
        return 0;
    }
    // Never more trees than elements.
    return countWorkerTrees(elements, elements, periods, cores);
}

void TUnitCostPasses::run() {
    const auto* pDocument = dynamic_cast<const TDeterministicDocument*>(m_analysis.getOwnerDocument());
    // The worker trees are deterministic analyses: an analysis of another kind solves on the
    // caller's thread.
    const bool inputKept = pDocument != nullptr && !pDocument->getInputText().empty() &&
                           typeid(m_analysis) == typeid(TDeterministicAnalysis);
    const std::size_t workerTrees = inputKept
                                        ? workerTreeCount(m_elements.size(), pDocument->getCashflowTimeline().size(),
                                                          std::thread::hardware_concurrency())
                                        : 0;
    if (workerTrees == 0) {
        runSerially();
    } else {
        runInParallel(workerTrees);
    }
}

void TUnitCostPasses::runSerially() {
    m_analysis.calculateIndicatorsByType(typeid(TBrentProductionUnitaryCostIndicator));
    m_analysis.calculateIndicatorsByType(typeid(TOilProductionUnitaryCostIndicator));
}

void TUnitCostPasses::runInParallel(std::size_t workerTrees) {
    const std::string& inputText =
        static_cast<const TDeterministicDocument*>(m_analysis.getOwnerDocument())->getInputText();
    std::vector<TSolvedElement> solved(m_elements.size());
    std::vector<std::size_t> rank(m_elements.size(), 0);
    std::size_t walked = 0;
    std::size_t ended = 0;
    rankCalculationEnds(m_analysis, rank, walked, ended);
    std::vector<std::size_t> order(m_elements.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&rank](std::size_t a, std::size_t b) { return rank[a] > rank[b]; });
    TWorkerTeam team;
    TElementQueue queue(std::move(order), team);
    // Workers that cannot be started leave their share to the others and to the caller's thread.
    team.start(workerTrees, [&inputText, &queue, &solved, &team](std::size_t worker) {
        solveOnWorkerTree(inputText, queue, solved, team, worker);
    });
    try {
        std::size_t index = 0;
        while (queue.take(index)) {
            solveElement(*m_elements[index]);
        }
    } catch (...) {
        team.fail();
    }
    team.join(dynamic_cast<TFrameworkDocument*>(m_analysis.getOwnerDocument()));

    if (team.hasFailed()) {
        runSerially();
        return;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (!solved[i].solved) {
            continue;
        }
        const TCashflowElement& element = *m_elements[i];
        assignValues(indicatorOf(element, typeid(TBrentProductionUnitaryCostIndicator)), solved[i].brent);
        assignValues(indicatorOf(element, typeid(TOilProductionUnitaryCostIndicator)), solved[i].oil);
    }
}

}  // namespace Kestrava
