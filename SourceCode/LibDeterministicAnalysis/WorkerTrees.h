#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace Kestrava {

class TFrameworkDocument;

// Worker trees: copies of the caller's tree, each imported from the caller's kept input text
// on a thread of its own, that take over part of a run's recalculations (the unit-cost solves,
// the scenarios of an analysis) while the caller's thread works on the caller's tree. A worker
// tree is built and destroyed on its thread and shares nothing with the others or with the
// caller's tree but the input text, which nobody writes while the workers run; what it
// computes is gathered into the caller's tree once every worker has ended.

// The worker trees to run beside the caller's tree on a machine with this many cores: one per
// further core, no more than shares - 1 (the work divides into at most shares parts, one of
// them the caller's tree's), and no more than 2 GiB for the worker trees together, a tree
// estimated from its cash-flow elements and periods. 0 on a single core or when the core count
// is unknown (0).
std::size_t countWorkerTrees(std::size_t shares, std::size_t elements, std::size_t periods, unsigned cores);

// Threads that take a share of a run's work beside the caller's thread (the worker trees, the
// formatting of an answer's texts): thread w runs task(w). A task that throws marks the team
// failed, and a task sees the failure between its steps so as to end early; the team joins its
// threads before it is destroyed, also when the caller's own work throws.
class TWorkerTeam {
public:
    using TTask = std::function<void(std::size_t worker)>;

    TWorkerTeam() = default;
    ~TWorkerTeam();
    TWorkerTeam(const TWorkerTeam&) = delete;
    TWorkerTeam& operator=(const TWorkerTeam&) = delete;

    // Starts the threads of workers 0 .. count - 1, one after the other, until one cannot be
    // started (std::system_error); returns the number started.
    std::size_t start(std::size_t count, TTask task);
    // Waits for every started thread to end and hands the memory their trees freed back to
    // the system; then adds the recalculations the worker trees counted to the caller's
    // document.
    void join(TFrameworkDocument* pCallerDocument);

    void fail() { m_failed.store(true); }
    bool hasFailed() const { return m_failed.load(); }

    // Called by worker w's task: the recalculations of its tree, added to the caller's count
    // once the team is joined.
    void countRecalculations(std::size_t worker, std::size_t count) { m_recalculations[worker] = count; }

private:
    void joinThreads();

    TTask m_task;
    std::vector<std::thread> m_threads;
    std::vector<std::size_t> m_recalculations;
    std::atomic<bool> m_failed{false};
};

}  // namespace Kestrava
