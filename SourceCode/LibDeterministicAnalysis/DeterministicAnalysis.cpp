/*
 * Runs a deterministic analysis over its tree of cash flows. The decision context is reset and
 * updated first, then the cash flows are calculated, and only then are report and indicator
 * containers filled from the result. With reserve analysis the cash flows are calculated a second
 * time with level 0 locked, and run releases that lock as its last step. The report and indicator
 * steps share one depth-first walk and must go in the order create, reset, calculate, because the
 * later two dereference the container without a check. When the context asks for all indicators,
 * the unit-cost passes follow and the tree is recalculated once more.
 */
#include "DeterministicAnalysis.h"

#include "CashflowWalk.h"
#include "DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "DeterministicIndicator/PaybackIndicator.h"
#include "DeterministicIndicator/ProfitabilityIndicator.h"
#include "DeterministicReport/DeterministicAnalysisReport.h"
#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibDecisionAnalysis/FrameworkDocument.h"
#include "PortfolioCashflow/PortfolioCashflow.h"
#include "UnitCostPasses.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionAnalysis";
// The two sites let the exception tell which lookup found no context: the one before the cash-flow
// passes or the one after the indicators.
const TErrorSite NO_CONTEXT_AT_RUN{72, "pDecisionContext == nullptr"};
const TErrorSite NO_CONTEXT_AT_INDICATORS{87, "pDecisionContext == nullptr"};

// The first child of the analysis that casts to TDecisionContext; none raises the site's TException.
TDecisionContext& findDecisionContext(const TXmlNode& analysis, const TErrorSite& site) {
    for (TXmlNode* pNode = analysis.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pDecisionContext = dynamic_cast<TDecisionContext*>(pNode)) {
            return *pDecisionContext;
        }
    }
    throw TException(NULL_POINTER_ERROR, SOURCE_FILE, site);
}

}  // namespace

void TDeterministicAnalysis::resetAndCalculateCashflows() {
    // The resets put off until the calculation reaches each cash flow (beginDeferredReset), the
    // portfolio being the cash flow whose elements the programs gather.
    const TPortfolioCashflow* pPortfolio = findChild<TPortfolioCashflow>();
    // The deferred route needs a portfolio child and the consent of beginDeferredReset; if either
    // is lacking, control falls through to the plain reset and calculate loops below.
    if (pPortfolio != nullptr && beginDeferredReset(*pPortfolio, TInputLevel{}, nullptr, m_deferredResets)) {
        if (auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument())) {
            pDocument->countTreeRecalculations(1);
        }
        // An exception may leave this loop, such as the TStopException that calculateAndAddChild
        // throws to end a walk early. The deferred reset is therefore closed on both paths before
        // control leaves, and the exception goes on to the caller unchanged.
        try {
            for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
                if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
                    pCashflow->calculate();
                }
            }
        } catch (...) {
            endDeferredReset(m_deferredResets);
            throw;
        }
        endDeferredReset(m_deferredResets);
        return;
    }
    // Resets and calculations stay in separate loops: every cash-flow child is reset before the
    // first is calculated, so none is calculated while a later sibling still awaits its reset.
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->reset();
        }
    }
    // One pass counts as one recalculation on either route, however many cash-flow children it
    // has.
    if (auto* pDocument = dynamic_cast<TFrameworkDocument*>(getOwnerDocument())) {
        pDocument->countTreeRecalculations(1);
    }
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pCashflow = dynamic_cast<TCashflowElement*>(pNode)) {
            pCashflow->calculate();
        }
    }
}

// The container is appended to the element before the walk reads that element's children, so
// adding it does not disturb the iteration. Calling this again adds nothing to elements that
// already have one.
void TDeterministicAnalysis::createReports() {
    auto visit = [](TCashflowElement& element) { createContainer<TDeterministicAnalysisReport>(element); };
    walkCashflows(*this, visit);
}

void TDeterministicAnalysis::resetReports() {
    auto visit = [](TCashflowElement& element) { element.getChild<TDeterministicAnalysisReport>()->reset(); };
    walkCashflows(*this, visit);
}

void TDeterministicAnalysis::calculateReports() {
    auto visit = [](TCashflowElement& element) { element.getChild<TDeterministicAnalysisReport>()->calculate(0.0); };
    walkCashflows(*this, visit);
}

void TDeterministicAnalysis::createIndicators() {
    auto visit = [](TCashflowElement& element) { createContainer<TDeterministicAnalysisIndicator>(element); };
    walkCashflows(*this, visit);
}

void TDeterministicAnalysis::resetIndicators() {
    auto visit = [](TCashflowElement& element) { element.getChild<TDeterministicAnalysisIndicator>()->reset(); };
    walkCashflows(*this, visit);
}

void TDeterministicAnalysis::calculateIndicators() {
    auto visit = [](TCashflowElement& element) { element.getChild<TDeterministicAnalysisIndicator>()->calculate(0.0); };
    walkCashflows(*this, visit);
}

// One call finishes a single indicator type across the whole tree, which lets the caller make one
// type complete everywhere before the next begins.
void TDeterministicAnalysis::calculateIndicatorsByType(const std::type_info& indicatorType) {
    auto visit = [&indicatorType](TCashflowElement& element) {
        element.calculateIndicatorByType<TDeterministicAnalysisIndicator>(indicatorType, 0.0);
    };
    walkCashflows(*this, visit);
}

// The pointers are borrowed from the tree, so they hold only while their elements stay in it.
std::vector<TCashflowElement*> TDeterministicAnalysis::getCashflowElements() const {
    std::vector<TCashflowElement*> elements;
    auto visit = [&elements](TCashflowElement& element) { elements.push_back(&element); };
    walkCashflows(*this, visit);
    return elements;
}

bool TDeterministicAnalysis::asksForUnitCosts() const {
    for (TXmlNode* pNode = getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        if (auto* pDecisionContext = dynamic_cast<TDecisionContext*>(pNode)) {
            // The first decision context decides, and later ones are not looked at. Without a
            // context the answer is false, whereas findDecisionContext raises an exception.
            return pDecisionContext->calculationOptionEnumValue.getValue() ==
                   TCalculationOptionEnumProperty::ALL_INDICATORS;
        }
    }
    return false;
}

bool TDeterministicAnalysis::mayRunOnWorkerTrees() const { return asksForUnitCosts(); }

void TDeterministicAnalysis::run() {
    const bool unitCosts = calculateUpToUnitCosts();
    if (unitCosts) {
        TUnitCostPasses(*this).run();
        // Each unit-cost solve ends with a recalculation cut short after its element, so
        // the elements after the last one hold their reset values: one more whole pass
        // gives every series of the tree its calculated value again (bit for bit, since
        // a reset and a calculation reproduce the same state).
        resetAndCalculateCashflows();
    }
    // The unlock comes after the last recalculation, so that pass still runs with level 0 locked.
    // With reserve analysis and unit costs, resetAndCalculateCashflows is thus called three times
    // from this class: unlocked, locked, and locked again after the solves.
    if (isReserveAnalysis()) {
        lockInputs(RESERVE_ANALYSIS_LEVEL, false);
    }
}

void TDeterministicAnalysis::calculateCashflowPasses() {
    TDecisionContext& decisionContext = findDecisionContext(*this, NO_CONTEXT_AT_RUN);
    // This must precede the cash flows: in TDeterministicContext, update writes the periods,
    // evaluation weights, discount factors and inflation index to the document.
    decisionContext.reset();
    decisionContext.update();

    resetAndCalculateCashflows();

    if (isReserveAnalysis()) {
        lockInputs(RESERVE_ANALYSIS_LEVEL, true);
        resetAndCalculateCashflows();
    }
}

// With reserve analysis, level 0 is still locked on return, since only run unlocks it.
bool TDeterministicAnalysis::prepareUnitCostSolves() {
    calculateCashflowPasses();
    createIndicators();
    resetIndicators();
    return asksForUnitCosts();
}

bool TDeterministicAnalysis::calculateUpToUnitCosts() {
    calculateCashflowPasses();

    createReports();
    resetReports();
    calculateReports();

    createIndicators();
    resetIndicators();
    calculateIndicators();
    if (findDecisionContext(*this, NO_CONTEXT_AT_INDICATORS).calculationOptionEnumValue.getValue() !=
        TCalculationOptionEnumProperty::ALL_INDICATORS) {
        // Returning false also spares run its final recalculation, since no solve has disturbed
        // the tree.
        return false;
    }
    // In this order: the unit costs recalculate the whole analysis, and the oil unit
    // cost starts from the Brent break-even price of the same element.
    calculateIndicatorsByType(typeid(TProfitabilityIndicator));
    calculateIndicatorsByType(typeid(TPaybackIndicator));
    // True leaves the unit costs themselves to the caller; only the indicators they follow are
    // done here.
    return true;
}

}  // namespace Kestrava
