#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The payback of the cash flow that holds this indicator's container
// ("paybackIndicator"), from TAnalyticPaybackIndicator (payback date P of the
// cumulative discounted net cash flow, break-even point BE in millions of boe, v the
// discounted economic volume per period) and the cash flow's own context:
//
//   paybackPeriodBeginInvestment = (P - investmentBeginDate) / 365.25   years
//   paybackPeriodBeginOperation  = (P - operationBeginDate) / 365.25    years
//   productionBreakevenPoint     = BE
//   productionBreakevenRatio     = BE / sum v
//
// A period is not-a-number unless both dates are present and the begin date is
// before P; the ratio is not-a-number when BE is not finite or sum v is 0.
class TPaybackIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TPaybackIndicator, "paybackIndicator");

    TPaybackIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TPaybackIndicator() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Each unlocked value := its input when it has one, else not-a-number.
    void reset() override;
    // The four values in declared order, each stored as soon as it is computed (the
    // argument is not used); a locked value fails with "Cannot modify a locked
    // property." and the later ones are not stored. The core's errors propagate.
    void calculate(double scenarioValue) override;

    TDoubleProperty paybackPeriodBeginInvestment;
    TDoubleProperty paybackPeriodBeginOperation;
    TDoubleProperty productionBreakevenPoint;
    TDoubleProperty productionBreakevenRatio;
};

}  // namespace Kestrava
