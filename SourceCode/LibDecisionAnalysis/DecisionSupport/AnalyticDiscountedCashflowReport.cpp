/*
 * Binds the discounted report lines to one cash flow; the shared base does the null check but
 * reports it under this source's name and site.
 */
#include "AnalyticDiscountedCashflowReport.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowReport";
const TErrorSite NULL_CASHFLOW{23, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticDiscountedCashflowReport::TAnalyticDiscountedCashflowReport(TGenericCashflow* pGenericCashflow)
    : TAnalyticCashflowLines<TDiscounting::DISCOUNTED>(pGenericCashflow, SOURCE_FILE, NULL_CASHFLOW) {}

}  // namespace Kestrava
