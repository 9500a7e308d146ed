#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "../LibFoundation/XmlCore/Dates.h"
#include "../LibFoundation/XmlCore/MathVector.h"
#include "../LibFoundation/XmlCore/XmlDocument.h"
#include "InputLevel.h"

namespace Kestrava {

// The per-call document's shared time frame: one entry per cash-flow period in
// every vector, entry i referring to period i. The timeline labels and money-unit
// factors are filled while the context is imported; the periods, weights, discount
// factors and inflation index by every update of the context during the run.
class TFrameworkDocument : public TXmlDocument {
public:
    using TTimePoint = std::chrono::steady_clock::time_point;

    explicit TFrameworkDocument(const std::string& name) : TXmlDocument(name) {}

    // Period labels: the begin day of each period as YYYY-MM-DD.
    const std::vector<std::string>& getCashflowTimeline() const { return m_cashflowTimeline; }
    void setCashflowTimeline(std::vector<std::string> timeline) { m_cashflowTimeline = std::move(timeline); }

    const std::vector<TDatePeriod>& getCashflowPeriods() const { return m_cashflowPeriods; }
    void setCashflowPeriods(std::vector<TDatePeriod> periods) {
        m_cashflowPeriods = std::move(periods);
        ++m_cashflowPeriodsRevision;
    }
    // Counts the replacements of the periods, so that what is worked out from them once is
    // known to be out of date.
    std::size_t getCashflowPeriodsRevision() const { return m_cashflowPeriodsRevision; }

    const TMathVector& getMonetaryUnitFactor() const { return m_monetaryUnitFactor; }
    void setMonetaryUnitFactor(TMathVector factors) { m_monetaryUnitFactor = std::move(factors); }

    const TMathVector& getEvaluationWeights() const { return m_evaluationWeights; }
    void setEvaluationWeights(TMathVector weights) { m_evaluationWeights = std::move(weights); }

    const TMathVector& getDiscountFactors() const { return m_discountFactors; }
    void setDiscountFactors(TMathVector factors) { m_discountFactors = std::move(factors); }

    const TMathVector& getInflationIndex() const { return m_inflationIndex; }
    void setInflationIndex(TMathVector index) { m_inflationIndex = std::move(index); }

    // Tree recalculations performed on this document's tree (a calculation of every cash-flow
    // child of the analysis, whole or cut short by a stop) and on the worker trees built for
    // it; read by the benchmarks.
    std::size_t getTreeRecalculationCount() const { return m_treeRecalculations; }
    void countTreeRecalculations(std::size_t count) { m_treeRecalculations += count; }

    // The scaling that goes with the resets put off until the calculation reaches each cash
    // flow (TDecisionAnalysis::beginDeferredReset and endDeferredReset): the factors, or null when the
    // resets scale nothing, and the level.
    const TMathVector* getResetScalingFactors() const { return m_pResetScalingFactors; }
    TInputLevel getResetScalingLevel() const { return m_resetScalingLevel; }
    void setResetScaling(TInputLevel level, const TMathVector* pFactors) {
        m_resetScalingLevel = level;
        m_pResetScalingFactors = pFactors;
    }

    TTimePoint getStartTime() const { return m_startTime; }
    TTimePoint getEndTime() const { return m_endTime; }
    void stampStartTime() { m_startTime = std::chrono::steady_clock::now(); }
    void stampEndTime() { m_endTime = std::chrono::steady_clock::now(); }

private:
    const TMathVector* m_pResetScalingFactors = nullptr;
    TInputLevel m_resetScalingLevel{};
    TTimePoint m_startTime{};
    TTimePoint m_endTime{};
    std::size_t m_treeRecalculations = 0;
    TMathVector m_monetaryUnitFactor;
    std::vector<std::string> m_cashflowTimeline;
    std::vector<TDatePeriod> m_cashflowPeriods;
    std::size_t m_cashflowPeriodsRevision = 0;
    TMathVector m_evaluationWeights;
    TMathVector m_discountFactors;
    TMathVector m_inflationIndex;
};

}  // namespace Kestrava
