/*
 * Names the net total netPresentValue and leaves the rest to the shared base, bound to the
 * discounted core.
 */
#include "DiscountedCashflowIndicator.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowIndicator.h"

namespace Kestrava {

TDiscountedCashflowIndicator::TDiscountedCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowTotalsIndicator(pOwnerDocument, name), netPresentValue("netPresentValue") {}

TDiscountedCashflowIndicator::~TDiscountedCashflowIndicator() = default;

void TDiscountedCashflowIndicator::reset() { resetTotals(netPresentValue); }

void TDiscountedCashflowIndicator::calculate(double /*scenarioValue*/) {
    // The getter's class selects the discounted core, and with it the discount factors; no other
    // argument does.
    storeTotals(netPresentValue, &TAnalyticDiscountedCashflowIndicator::getNetPresentValue);
}

}  // namespace Kestrava
