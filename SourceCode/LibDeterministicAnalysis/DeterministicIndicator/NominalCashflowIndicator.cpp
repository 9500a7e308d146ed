/*
 * Fills the undiscounted totals of a cash flow; the base class does both the resetting and the
 * storing, and this class supplies only its own netCashflow and the core getter that feeds it.
 */
#include "NominalCashflowIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticNominalCashflowIndicator.h"

namespace Kestrava {

TNominalCashflowIndicator::TNominalCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowTotalsIndicator(pOwnerDocument, name), netCashflow("netCashflow") {}

TNominalCashflowIndicator::~TNominalCashflowIndicator() = default;

void TNominalCashflowIndicator::reset() { resetTotals(netCashflow); }

void TNominalCashflowIndicator::calculate(double /*scenarioValue*/) {
    storeTotals(netCashflow, &TAnalyticNominalCashflowIndicator::getNetCashflow);
}

}  // namespace Kestrava
