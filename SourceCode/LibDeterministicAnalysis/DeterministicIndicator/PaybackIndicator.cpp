/*
 * Turns the payback date and break-even point of a cash flow into two periods in years, a volume
 * point and a ratio. calculate builds the analytic core once and takes the dates, the point and
 * the volumes from it. Results that have no meaning become not-a-number instead of raising an
 * error.
 */
#include "PaybackIndicator.h"

#include <cmath>
#include <limits>

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticPaybackIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "../../LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {

// Years from begin to payback; not-a-number unless both are dates and begin < payback.
double yearsUntil(TDate begin, TDate payback) {
    // Equal dates also give not-a-number, so a returned period is always above 0.
    if (begin.is_special() || payback.is_special() || !(begin < payback)) {
        return NOT_A_NUMBER;
    }
    // From 2020-01-01 to 2024-01-01 is 1461 days, and 1461 / 365.25 = 4.0 years.
    return static_cast<double>((payback - begin).days()) / DAYS_PER_YEAR;
}

}  // namespace

TPaybackIndicator::TPaybackIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      paybackPeriodBeginInvestment("paybackPeriodBeginInvestment"),
      paybackPeriodBeginOperation("paybackPeriodBeginOperation"),
      productionBreakevenPoint("productionBreakevenPoint"),
      productionBreakevenRatio("productionBreakevenRatio") {}

TPaybackIndicator::~TPaybackIndicator() = default;

void TPaybackIndicator::createChildren() {}

void TPaybackIndicator::reset() {
    for (TDoubleProperty* pValue : {&paybackPeriodBeginInvestment, &paybackPeriodBeginOperation,
                                    &productionBreakevenPoint, &productionBreakevenRatio}) {
        resetIndicatorValue(*pValue, NOT_A_NUMBER);
    }
}

void TPaybackIndicator::calculate(double /*scenarioValue*/) {
    const TAnalyticPaybackIndicator core(findReportedCashflow(*this));
    const TGenericContext& context = *core.getGenericContext();
    const TDate payback = core.getPaybackDate();
    paybackPeriodBeginInvestment.setValue(yearsUntil(context.investmentBeginDate.getValue(), payback));
    // An operation that begins on or after the payback date gets not-a-number here, while the
    // investment period above can still be a number.
    paybackPeriodBeginOperation.setValue(yearsUntil(context.operationBeginDate.getValue(), payback));
    const double point = core.getProductionBreakevenPoint();
    productionBreakevenPoint.setValue(point);
    double ratio = NOT_A_NUMBER;
    // The volumes are summed only for a finite point; a point of 30 with a total of 120 gives
    // 0.25.
    if (std::isfinite(point)) {
        const double total = core.getDiscountedVolume().sum();
        ratio = total != 0.0 ? point / total : NOT_A_NUMBER;
    }
    productionBreakevenRatio.setValue(ratio);
}

}  // namespace Kestrava
