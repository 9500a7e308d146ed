/*
 * Binds the discounted totals to one cash flow, handing the shared base the source name and error
 * site to report if the pointer is null.
 */
#include "AnalyticDiscountedCashflowIndicator.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowIndicator";
const TErrorSite NULL_CASHFLOW{24, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticDiscountedCashflowIndicator::TAnalyticDiscountedCashflowIndicator(TGenericCashflow* pGenericCashflow)
    : TAnalyticCashflowTotals<TDiscounting::DISCOUNTED>(pGenericCashflow, SOURCE_FILE, NULL_CASHFLOW) {}

}  // namespace Kestrava
