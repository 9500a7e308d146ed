#include "WorkerTrees.h"

#include <algorithm>
#include <system_error>

#include "LibFoundation/XmlCore/FreedMemory.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {

namespace {

// The memory a worker tree takes (imported, calculated, with its result containers), per
// cash-flow element and per element and period (fitted to generated portfolios of 100 and
// 1,000 projects over 40 and 480 periods: about 57 KB and 1.8 KB), and the memory all
// worker trees together may take.
constexpr std::size_t TREE_BYTES_PER_ELEMENT = 60000;
constexpr std::size_t TREE_BYTES_PER_ELEMENT_PERIOD = 1800;
constexpr std::size_t WORKER_TREES_MEMORY_BYTES = std::size_t{2} << 30;

}  // namespace

std::size_t countWorkerTrees(std::size_t shares, std::size_t elements, std::size_t periods, unsigned cores) {
    if (cores < 2 || shares < 2) {
        return 0;
    }
    // The caller's thread works too: one worker per further core.
    std::size_t workers = std::min<std::size_t>(cores - 1, shares - 1);
    const std::size_t treeBytes =
        std::max<std::size_t>(1, elements * (TREE_BYTES_PER_ELEMENT + periods * TREE_BYTES_PER_ELEMENT_PERIOD));
    return std::min(workers, WORKER_TREES_MEMORY_BYTES / treeBytes);
}

TWorkerTeam::~TWorkerTeam() { joinThreads(); }

std::size_t TWorkerTeam::start(std::size_t count, TTask task) {
    m_task = std::move(task);
    m_recalculations.assign(count, 0);
    m_threads.reserve(count);
    for (std::size_t w = 0; w < count; ++w) {
        try {
            m_threads.emplace_back([this, w] {
                try {
                    m_task(w);
                } catch (...) {
                    fail();
                }
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    return m_threads.size();
}

void TWorkerTeam::joinThreads() {
    for (std::thread& thread : m_threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void TWorkerTeam::join(TFrameworkDocument* pCallerDocument) {
    joinThreads();
    if (!m_threads.empty()) {
        // The worker trees are destroyed: their memory goes back to the system rather than
        // staying with the threads' heaps, beside what the rest of the run allocates.
        returnFreedMemoryToSystem();
    }
    if (pCallerDocument != nullptr) {
        for (const std::size_t count : m_recalculations) {
            pCallerDocument->countTreeRecalculations(count);
        }
        m_recalculations.assign(m_recalculations.size(), 0);
    }
}

}  // namespace Kestrava
