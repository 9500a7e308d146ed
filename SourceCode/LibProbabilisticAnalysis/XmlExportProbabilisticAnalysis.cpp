/*
 * Writes the results of a probabilistic analysis as XML, adding reports and indicators to the
 * cash-flow elements that the base class walks. exportRoot first has formatReportsAhead turn the
 * large per-scenario series into text, on several threads if that pays off, and then starts the
 * walk. The base class calls the hook for the type of each element, and the hooks share one body.
 * The reports are the shared state: formatted text is attached to them before the walk, so the
 * formatting must be finished and joined before any element is written.
 */
#include "XmlExportProbabilisticAnalysis.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "LibDeterministicAnalysis/WorkerTrees.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/SubportfolioCashflow/SubportfolioCashflow.h"
#include "ProbabilisticAnalysis.h"
#include "ProbabilisticIndicator/ProbabilisticAnalysisIndicator.h"
#include "ProbabilisticIndicator/ProbabilisticEconomicIndicator.h"
#include "ProbabilisticIndicator/ProbabilisticReserveIndicator.h"
#include "ProbabilisticReport/CashflowProbabilisticReport.h"
#include "ProbabilisticReport/ProbabilisticAnalysisReport.h"

namespace Kestrava {

namespace {

const char* const VERSION_ATTRIBUTE = "version";

// Fewer per-scenario entries than this are formatted as the tree is written, and a formatting
// thread takes no fewer than ENTRIES_PER_THREAD (a number takes about 0.15 microseconds).
constexpr std::size_t MINIMUM_THREADED_ENTRIES = 200000;
constexpr std::size_t ENTRIES_PER_THREAD = 100000;

// The indicator's element under the container's element, with its values in declared order.
template <class TIndicator>
void writeIndicatorValues(TXmlExportDecisionAnalysis& exporter, TRapidXmlNode* pParent, const TIndicator& indicator) {
    // Works for any indicator type with a VALUE_COUNT and an indexed getValue; the index order is
    // the order in the output.
    TRapidXmlNode* pElement = exporter.appendElement(pParent, indicator.getName());
    for (std::size_t i = 0; i < TIndicator::VALUE_COUNT; ++i) {
        exporter.writeDoubleProperty(pElement, indicator.getValue(i));
    }
}

}  // namespace

TXmlExportProbabilisticAnalysis::TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument)
    : TXmlExportDeterministicAnalysis(pOwnerDocument) {}

// Stores the count even when it is 0, which differs from leaving it unset: 0 turns threading off,
// unset lets formattingThreadCount decide.
TXmlExportProbabilisticAnalysis::TXmlExportProbabilisticAnalysis(TDecisionDocument* pOwnerDocument,
                                                                 std::size_t formattingThreads)
    : TXmlExportDeterministicAnalysis(pOwnerDocument), m_formattingThreads(formattingThreads) {}

// The caller formats too, hence the two subtractions of one. With 520,000 entries on 8 cores the
// result is min(7, 5 - 1) = 4, so five threads take about 104,000 entries each; on 4 cores it is
// 3. At the threshold of 200,000 it is 1. The early return also keeps cores - 1 from wrapping
// around when cores is 0.
std::size_t TXmlExportProbabilisticAnalysis::formattingThreadCount(std::size_t entries, unsigned cores) {
    if (entries < MINIMUM_THREADED_ENTRIES || cores < 2) {
        return 0;
    }
    return std::min<std::size_t>(cores - 1, entries / ENTRIES_PER_THREAD - 1);
}

// Collects the reports, decides on the thread count, formats into a separate vector and attaches
// the texts only if everything succeeded. Returning early is harmless, as the reports are then
// still as they were.
void TXmlExportProbabilisticAnalysis::formatReportsAhead(TProbabilisticAnalysis& analysis) {
    std::vector<TScenarioCashflowReport*> reports;
    std::size_t entries = 0;
    for (const TCashflowElement* pElement : analysis.getCashflowElements()) {
        // An element without its container or reports: the writing raises the lookup's error.
        const auto* pContainer = pElement->findChild<TProbabilisticAnalysisReport>();
        if (pContainer == nullptr) {
            continue;
        }
        // The casts give both pointers one type, which the braced list needs. findChild yields
        // null for a missing report, where getChild would throw.
        for (TScenarioCashflowReport* pReport :
             {static_cast<TScenarioCashflowReport*>(pContainer->findChild<TNominalCashflowProbabilisticReport>()),
              static_cast<TScenarioCashflowReport*>(pContainer->findChild<TDiscountedCashflowProbabilisticReport>())}) {
            if (pReport != nullptr) {
                reports.push_back(pReport);
                for (std::size_t k = 0; k < TScenarioCashflowReport::SERIES_COUNT; ++k) {
                    // Counts numbers, not reports: 26 series for 10,000 scenarios add 260,000 per
                    // report.
                    entries += pReport->getSeries(k).size();
                }
            }
        }
    }
    // A count given to the constructor bypasses the thresholds. hardware_concurrency may return 0
    // when the number of cores is unknown, which formattingThreadCount treats as too few.
    const std::size_t threads = m_formattingThreads ? *m_formattingThreads
                                                    : formattingThreadCount(entries, std::thread::hardware_concurrency());
    if (threads == 0) {
        return;
    }
    // The reports handed out one at a time to the threads and the caller's.
    std::vector<TFormattedReport> formatted(reports.size());
    // Hands out each index exactly once, so no two threads write the same slot of formatted and no
    // lock is needed. Every thread stops at its first index past the end: with 3 reports and 2
    // extra threads the counter finishes at 6.
    std::atomic<std::size_t> next{0};
    const auto formatReports = [&reports, &formatted, &next] {
        for (std::size_t i = next.fetch_add(1); i < reports.size(); i = next.fetch_add(1)) {
            formatted[i] = formatCashflowReport(*reports[i]);
        }
    };
    // The threads use reports, formatted and next by reference, so these must stay alive and
    // unresized until join.
    TWorkerTeam team;
    // The thread's own number is ignored, since the work comes from the shared counter; a thread
    // with short reports simply takes more of them.
    team.start(threads, [&formatReports](std::size_t) { formatReports(); });
    try {
        // The caller takes its share as well. An exception must not leave from here while the
        // threads still use the local variables, so it is recorded as a failure and the join
        // follows in either case.
        formatReports();
    } catch (...) {
        team.fail();
    }
    // Only after this may formatted be read and the failure state be relied on.
    team.join(nullptr);
    if (team.hasFailed()) {
        // The texts are formatted as the tree is written.
        return;
    }
    // Read once before the loop, so all reports are treated alike.
    const bool release = m_pOwnerDocument->m_exportedOnce;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Must come before releaseRows: once the series are gone, the adopted text is what remains
        // to be written.
        adoptFormattedReport(*reports[i], std::move(formatted[i]));
        if (release) {
            reports[i]->releaseRows();
        }
    }
}

void TXmlExportProbabilisticAnalysis::exportRoot() {
    // Looked up before anything is appended, so a document without the analysis fails with no root
    // element written.
    TProbabilisticAnalysis& analysis = *m_pOwnerDocument->getChild<TProbabilisticAnalysis>();
    // Has to precede exportAnalysis, which writes the reports and would otherwise format them one
    // by one on this thread.
    formatReportsAhead(analysis);
    TRapidXmlNode* pRootElement = appendElement(&m_rapidXmlDocument, analysis.getName());
    appendAttribute(pRootElement, VERSION_ATTRIBUTE, m_pOwnerDocument->m_version);
    exportAnalysis(pRootElement, analysis);
}

// The base class has one hook per cash-flow type; all of them pass their element on as a
// TCashflowElement, so a change to the probabilistic output belongs in exportProbabilisticResults.
void TXmlExportProbabilisticAnalysis::exportPortfolioExtras(TRapidXmlNode* pElement, TPortfolioCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportSubportfolioExtras(TRapidXmlNode* pElement,
                                                               TSubportfolioCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportBlockExtras(TRapidXmlNode* pElement, TBlockCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportFieldExtras(TRapidXmlNode* pElement, TFieldCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProjectExtras(TRapidXmlNode* pElement, TProjectCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProgramExtras(TRapidXmlNode* pElement, TProgramCashflow& cashflow) {
    exportProbabilisticResults(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticResults(TRapidXmlNode* pElement,
                                                                 const TCashflowElement& cashflow) {
    // The call order is the order of the two containers in the output.
    exportProbabilisticReports(pElement, cashflow);
    exportProbabilisticIndicators(pElement, cashflow);
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticReports(TRapidXmlNode* pElement,
                                                                 const TCashflowElement& cashflow) {
    // getChild throws for a missing container, so an element that formatReportsAhead skipped
    // silently is reported here.
    const TProbabilisticAnalysisReport& container = *cashflow.getChild<TProbabilisticAnalysisReport>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    // Nominal before discounted, under the same container element; a text adopted earlier is used
    // instead of formatting the series again.
    exportCashflowReport(pContainer, *container.getChild<TNominalCashflowProbabilisticReport>());
    exportCashflowReport(pContainer, *container.getChild<TDiscountedCashflowProbabilisticReport>());
}

void TXmlExportProbabilisticAnalysis::exportProbabilisticIndicators(TRapidXmlNode* pElement,
                                                                    const TCashflowElement& cashflow) {
    const TProbabilisticAnalysisIndicator& container = *cashflow.getChild<TProbabilisticAnalysisIndicator>();
    TRapidXmlNode* pContainer = appendElement(pElement, container.getName());
    // The helper is a free function, so it gets the exporter to append and write through.
    writeIndicatorValues(*this, pContainer, *container.getChild<TProbabilisticEconomicIndicator>());
    writeIndicatorValues(*this, pContainer, *container.getChild<TProbabilisticReserveIndicator>());
}

}  // namespace Kestrava
