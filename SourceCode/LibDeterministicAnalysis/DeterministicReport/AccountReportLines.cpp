/*
 * Copies account series into report lines and scales each copy in place by the document's weights,
 * then by money factors or the volume divisor where the kind of line asks for it. The account
 * series are never changed. Lengths are checked before the plain loops run, and a mismatch is left
 * to the vector operators, which raise the error. A separate helper finds the cash flow or throws.
 */
#include "AccountReportLines.h"

#include "../../LibDecisionAnalysis/DecisionSupport/LineScaling.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"

namespace Kestrava {

namespace AccountReportLines {

void scaleMoneyLine(TMathVector& value, const TFrameworkDocument& document) {
    const TMathVector& weights = document.getEvaluationWeights();
    const TMathVector& factors = document.getMonetaryUnitFactor();
    if (weights.size() != value.size() || factors.size() != value.size()) {
        // The element-wise steps themselves: the failing one raises its size error.
        value *= weights;
        value /= factors;
        return;
    }
    // Both lengths are known to match here, so one pass does both steps: 200 with weight 0.5 and
    // factor 5 gives 100, then 20.
    for (std::size_t k = 0; k < value.size(); ++k) {
        value[k] = (value[k] * weights[k]) / factors[k];
    }
}

namespace {

// value *= weights in place, with the size error of the element-wise step.
void weightLine(TMathVector& value, const TMathVector& weights) {
    if (weights.size() != value.size()) {
        value *= weights;  // raises its size error
        return;
    }
    for (std::size_t k = 0; k < value.size(); ++k) {
        value[k] *= weights[k];
    }
}
}  // namespace

void storeScaledLine(TMathVectorProperty& line, const TMathVector& source, TLineScale scale,
                     const TFrameworkDocument& document) {
    // Taken before the copy, so a locked line fails with its old contents intact.
    TMathVector& value = line.getValueForUpdate();
    value = source;
    switch (scale) {
        case TLineScale::MONEY:
            scaleMoneyLine(value, document);
            break;
        case TLineScale::VOLUME:
            weightLine(value, document.getEvaluationWeights());
            for (double& entry : value) {
                // A volume of 3,000,000 with weight 0.5 ends as 1.5.
                entry /= VOLUME_UNIT_DIVISOR;
            }
            break;
        case TLineScale::PLAIN:
            weightLine(value, document.getEvaluationWeights());
            break;
    }
}

void storeMoneyLine(TMathVectorProperty& line, const TMathVector& source, const TFrameworkDocument& document) {
    TMathVector& value = line.getValueForUpdate();
    value = source;
    scaleMoneyLine(value, document);
}

TGenericCashflow& getReportedCashflow(const TXmlNode& report, const char* sourceFile, const TErrorSite& site) {
    TGenericCashflow* pGenericCashflow = findReportedCashflow(report);
    if (pGenericCashflow == nullptr) {
        // The caller's source name and site go into the exception, so the error names the report
        // and not this helper.
        throw TException(NULL_POINTER_ERROR, sourceFile, site);
    }
    return *pGenericCashflow;
}

}  // namespace AccountReportLines

}  // namespace Kestrava
