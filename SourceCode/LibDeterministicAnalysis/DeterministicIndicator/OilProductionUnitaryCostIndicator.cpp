/*
 * Finds the oil break-even price by a search that starts from the Brent break-even price of the
 * sibling indicator, so that indicator has to be calculated first. Both public entries end in
 * calculateFrom, which prepares a fresh solver and hands it to the inherited calculateWith. They
 * differ only in whether a known net present value goes along.
 */
#include "OilProductionUnitaryCostIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticBrentProductionUnitaryCostIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicIndicator\\OilProductionUnitaryCostIndicator";
const TErrorSite INCONSISTENT_STATE{116, nullptr};

const char* const INCONSISTENT_STATE_ERROR =
    "inconsistent cashflow state after oil production unitary cost calculation ocurred in the element: ";
}  // namespace

void TOilProductionUnitaryCostIndicator::calculate(double /*scenarioValue*/) { calculateFrom(nullptr); }

void TOilProductionUnitaryCostIndicator::calculateAfterBrentSolve() {
    const TBrentProductionUnitaryCostIndicator* pBrent =
        getParentNode()->getChild<TBrentProductionUnitaryCostIndicator>();
    if (!pBrent->hasCheckedNetPresentValue()) {
        calculateFrom(nullptr);
        return;
    }
    const double base = pBrent->getCheckedNetPresentValue();
    // calculateFrom reads the pointer before it returns and keeps no copy, so the address of a
    // local is enough.
    calculateFrom(&base);
}

void TOilProductionUnitaryCostIndicator::calculateFrom(const double* pBaseNetPresentValue) {
    TAnalyticOilProductionUnitaryCostIndicator solver(findReportedCashflow(*this));
    // Null stands for "not known", which leaves 0.0 usable as a real net present value.
    if (pBaseNetPresentValue != nullptr) {
        solver.giveBaseNetPresentValue(*pBaseNetPresentValue);
    }
    // The Brent break-even price of the same container, which the Brent pass has filled.
    const double referencePrice =
        getParentNode()->getChild<TBrentProductionUnitaryCostIndicator>()->constantUnitPrice.getValue();
    calculateWith(solver, referencePrice, INCONSISTENT_STATE_ERROR, SOURCE_FILE, INCONSISTENT_STATE);
}

}  // namespace Kestrava
