/*
 * Builds and drives the six indicators of one cash-flow element. createChildren must run before
 * reset or calculate, which look the children up by type.
 */
#include "DeterministicAnalysisIndicator.h"

#include "BrentProductionUnitaryCostIndicator.h"
#include "DiscountedCashflowIndicator.h"
#include "NominalCashflowIndicator.h"
#include "OilProductionUnitaryCostIndicator.h"
#include "PaybackIndicator.h"
#include "ProfitabilityIndicator.h"

namespace Kestrava {

namespace {

// Gives the child the container's own document and the default tag of its type, so a new indicator
// needs only one call in createChildren.
template <class T>
void appendIndicator(TDeterministicAnalysisIndicator& container) {
    container.appendChild(new T(container.getOwnerDocument(), getDefaultTag<T>()));
}

}  // namespace

void TDeterministicAnalysisIndicator::createChildren() {
    appendIndicator<TNominalCashflowIndicator>(*this);
    appendIndicator<TDiscountedCashflowIndicator>(*this);
    appendIndicator<TProfitabilityIndicator>(*this);
    appendIndicator<TPaybackIndicator>(*this);
    appendIndicator<TBrentProductionUnitaryCostIndicator>(*this);
    appendIndicator<TOilProductionUnitaryCostIndicator>(*this);
}

// Covers all six, though calculate fills two: the other four then hold their reset values until
// their whole-tree passes run.
void TDeterministicAnalysisIndicator::reset() {
    getChild<TNominalCashflowIndicator>()->reset();
    getChild<TDiscountedCashflowIndicator>()->reset();
    getChild<TProfitabilityIndicator>()->reset();
    getChild<TPaybackIndicator>()->reset();
    getChild<TBrentProductionUnitaryCostIndicator>()->reset();
    getChild<TOilProductionUnitaryCostIndicator>()->reset();
}

// Both read the cash flow as it stands, so it must be calculated first.
void TDeterministicAnalysisIndicator::calculate(double scenarioValue) {
    getChild<TNominalCashflowIndicator>()->calculate(scenarioValue);
    getChild<TDiscountedCashflowIndicator>()->calculate(scenarioValue);
}

}  // namespace Kestrava
