#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The profitability of the cash flow that holds this indicator's container
// ("profitabilityIndicator"), from TAnalyticProfitabilityIndicator (scope-weighted,
// discounted, no unit divisor; NPV the net present value):
//
//   internalRateReturn           = the rate (yearly fraction) that zeroes the NPV
//   unitProfitPerBoe             = NPV / discounted economic volume  (currency per boe)
//   investmentProfitabilityIndex = NPV / discounted investment (bonus, exploration,
//                                  production and abandonment; no residual value)
//   expenseProfitabilityIndex    = NPV / discounted total expense
//
// Each quotient is not-a-number when its divisor is 0; so is a rate that the search
// does not find.
class TProfitabilityIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TProfitabilityIndicator, "profitabilityIndicator");

    TProfitabilityIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProfitabilityIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else not-a-number.
    void reset() override;
    // The four values in declared order, each stored as soon as it is computed (the
    // argument is not used); a locked value fails with "Cannot modify a locked
    // property." and the later ones are not computed. The core's errors propagate.
    void calculate(double scenarioValue) override;

    TDoubleProperty internalRateReturn;
    TDoubleProperty unitProfitPerBoe;
    TDoubleProperty investmentProfitabilityIndex;
    TDoubleProperty expenseProfitabilityIndex;
};

}  // namespace Kestrava
