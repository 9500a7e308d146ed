/*
 * Adds the document's discount factors to the standard lines, which the base class stores through
 * the discounted calculator.
 */
#include "DiscountedCashflowReport.h"

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowReport.h"
#include "../../LibFramework/FrameworkDocument.h"

namespace Kestrava {

TDiscountedCashflowReport::TDiscountedCashflowReport(TXmlDocument* pOwnerDocument, const std::string& name)
    : TCashflowLinesReport(pOwnerDocument, name), cashflowDiscountFactor("cashflowDiscountFactor") {}

TDiscountedCashflowReport::~TDiscountedCashflowReport() = default;

void TDiscountedCashflowReport::reset() {
    TCashflowLinesReport::reset();
    resetProperty(cashflowDiscountFactor);
}

void TDiscountedCashflowReport::calculate(double /*scenarioValue*/) {
    storeLines<TAnalyticDiscountedCashflowReport>();
    // Stored last and unscaled; if a line above throws, this series keeps its previous values.
    cashflowDiscountFactor.setValue(getDocument<TFrameworkDocument>()->getDiscountFactors());
}

}  // namespace Kestrava
