/*
 * Binds the shared line arithmetic of TAnalyticCashflowLines to its nominal variant and passes
 * this file's error site, under which a null cash flow is reported.
 */
#include "AnalitycNominalCashflowReport.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalitycNominalCashflowReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticNominalCashflowReport::TAnalyticNominalCashflowReport(TGenericCashflow* pGenericCashflow)
    : TAnalyticCashflowLines<TDiscounting::NOMINAL>(pGenericCashflow, SOURCE_FILE, NULL_CASHFLOW) {}

}  // namespace Kestrava
