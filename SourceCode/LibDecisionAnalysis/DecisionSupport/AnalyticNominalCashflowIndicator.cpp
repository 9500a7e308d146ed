/*
 * Binds the undiscounted totals to one cash flow, giving the shared base this source's own name
 * and site for the null pointer error.
 */
#include "AnalyticNominalCashflowIndicator.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticNominalCashflowIndicator";
const TErrorSite NULL_CASHFLOW{24, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticNominalCashflowIndicator::TAnalyticNominalCashflowIndicator(TGenericCashflow* pGenericCashflow)
    : TAnalyticCashflowTotals<TDiscounting::NOMINAL>(pGenericCashflow, SOURCE_FILE, NULL_CASHFLOW) {}

}  // namespace Kestrava
