/*
 * Rates a cash flow by its internal rate of return and by its net present value per unit of
 * volume, investment and expense. calculate stores the rate first, then passes one lazy net
 * present value through the three quotients. That value is worked out at most once per
 * calculation, and not at all when the three divisors are 0.
 */
#include "ProfitabilityIndicator.h"

#include <limits>

#include "../../LibDecisionAnalysis/DecisionSupport/AnalyticProfitabilityIndicator.h"
#include "../../LibDecisionAnalysis/DecisionSupport/ReportedCashflow.h"
#include "IndicatorValue.h"

namespace Kestrava {

namespace {

// The net present value, computed once when a quotient first needs it.
class TLazyNetPresentValue {
public:
    explicit TLazyNetPresentValue(const TAnalyticProfitabilityIndicator& core) : m_core(core) {}
    double get() {
        // A separate flag is needed because 0.0 is also a possible net present value.
        if (!m_computed) {
            m_value = m_core.getNetPresentValue();
            // Set only after the core has returned, so a call that throws leaves nothing marked as
            // computed.
            m_computed = true;
        }
        return m_value;
    }

private:
    // Held by reference, so the core must outlive this object; in calculate both are locals and
    // the core is declared first.
    const TAnalyticProfitabilityIndicator& m_core;
    double m_value = 0.0;
    bool m_computed = false;
};

// NPV / divisor; not-a-number (and no NPV computed) for a zero divisor.
double quotientOrNaN(TLazyNetPresentValue& npv, double divisor) {
    return divisor != 0.0 ? npv.get() / divisor : NOT_A_NUMBER;
}

}  // namespace

TProfitabilityIndicator::TProfitabilityIndicator(TXmlDocument* pOwnerDocument, const std::string& name)
    : TIndicatorElement(pOwnerDocument, name),
      internalRateReturn("internalRateReturn"),
      unitProfitPerBoe("unitProfitPerBoe"),
      investmentProfitabilityIndex("investmentProfitabilityIndex"),
      expenseProfitabilityIndex("expenseProfitabilityIndex") {}

TProfitabilityIndicator::~TProfitabilityIndicator() = default;

void TProfitabilityIndicator::createChildren() {}

void TProfitabilityIndicator::reset() {
    for (TDoubleProperty* pValue :
         {&internalRateReturn, &unitProfitPerBoe, &investmentProfitabilityIndex, &expenseProfitabilityIndex}) {
        resetIndicatorValue(*pValue, NOT_A_NUMBER);
    }
}

void TProfitabilityIndicator::calculate(double /*scenarioValue*/) {
    const TAnalyticProfitabilityIndicator core(findReportedCashflow(*this));
    internalRateReturn.setValue(core.getInternalRateReturn());
    // With volume 0, investment 200, expense 500 and a net present value of 50, the first quotient
    // is not-a-number, the second computes the 50 and gives 0.25, and the third reuses it and
    // gives 0.1.
    TLazyNetPresentValue npv(core);
    unitProfitPerBoe.setValue(quotientOrNaN(npv, core.getDiscountedVolume()));
    investmentProfitabilityIndex.setValue(quotientOrNaN(npv, core.getDiscountedInvestment()));
    expenseProfitabilityIndex.setValue(quotientOrNaN(npv, core.getDiscountedExpense()));
}

}  // namespace Kestrava
