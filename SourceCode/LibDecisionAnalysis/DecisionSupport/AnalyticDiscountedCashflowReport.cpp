#include "AnalyticDiscountedCashflowReport.h"

#include "../FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowReport";
const TErrorSite NULL_CASHFLOW{23, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticDiscountedCashflowReport::TAnalyticDiscountedCashflowReport(TGenericCashflow* pGenericCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

void TAnalyticDiscountedCashflowReport::setVolumeDivisor(double value) {
    m_volumeUnitDivisor.assign(m_pGenericCashflow->getTimelineSize(), value);
}

void TAnalyticDiscountedCashflowReport::setMonetaryUnitDivisor(const TMathVector& divisor) {
    m_monetaryUnitDivisor = divisor;
}

void TAnalyticDiscountedCashflowReport::storeVolumeLine(const TMathVectorProperty& series,
                                                        TMathVectorProperty& line) const {
    storeLine(series, m_volumeUnitDivisor, line);
}

void TAnalyticDiscountedCashflowReport::storeMoneyLine(const TMathVectorProperty& series,
                                                       TMathVectorProperty& line) const {
    storeLine(series, m_monetaryUnitDivisor, line);
}

void TAnalyticDiscountedCashflowReport::storeLine(const TMathVectorProperty& series, const TMathVector& divisor,
                                                  TMathVectorProperty& line) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    const TLineScaling scaling(document.getEvaluationWeights(), divisor.empty() ? nullptr : &divisor,
                               &document.getDiscountFactors());
    scaling.requireLength(series.size());
    scaling.fill(series.getValue(), line.getValueForUpdate());
}

}  // namespace Kestrava
