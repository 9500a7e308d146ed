#include "AnalitycNominalCashflowReport.h"

#include "../FrameworkDocument.h"
#include "../GenericCashflow/GenericCashflow.h"

namespace Kestrava {

namespace {
const char* const SOURCE_FILE = "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalitycNominalCashflowReport";
const TErrorSite NULL_CASHFLOW{22, "pGenericCashflow == nullptr"};
}  // namespace

TAnalyticNominalCashflowReport::TAnalyticNominalCashflowReport(TGenericCashflow* pGenericCashflow)
    : m_pGenericCashflow(pGenericCashflow) {
    if (pGenericCashflow == nullptr) {
        throw TException(NULL_POINTER_ERROR, SOURCE_FILE, NULL_CASHFLOW);
    }
}

void TAnalyticNominalCashflowReport::setVolumeDivisor(double value) {
    m_volumeUnitDivisor.assign(m_pGenericCashflow->getTimelineSize(), value);
}

void TAnalyticNominalCashflowReport::setMonetaryUnitDivisor(const TMathVector& divisor) {
    m_monetaryUnitDivisor = divisor;
}

void TAnalyticNominalCashflowReport::storeVolumeLine(const TMathVectorProperty& series,
                                                     TMathVectorProperty& line) const {
    storeLine(series, m_volumeUnitDivisor, line);
}

void TAnalyticNominalCashflowReport::storeMoneyLine(const TMathVectorProperty& series,
                                                    TMathVectorProperty& line) const {
    storeLine(series, m_monetaryUnitDivisor, line);
}

void TAnalyticNominalCashflowReport::storeLine(const TMathVectorProperty& series, const TMathVector& divisor,
                                               TMathVectorProperty& line) const {
    const TFrameworkDocument& document = *m_pGenericCashflow->getDocument<TFrameworkDocument>();
    const TLineScaling scaling(document.getEvaluationWeights(), divisor.empty() ? nullptr : &divisor, nullptr);
    scaling.requireLength(series.size());
    scaling.fill(series.getValue(), line.getValueForUpdate());
}

}  // namespace Kestrava
