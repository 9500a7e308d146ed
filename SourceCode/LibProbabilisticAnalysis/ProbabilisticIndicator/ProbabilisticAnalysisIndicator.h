#pragma once

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/IndicatorElement.h"

namespace Kestrava {

// The statistics of one cash-flow element of a Monte Carlo run
// ("probabilisticAnalysisIndicator", a child of the element, created after the last
// scenario): the economic indicator (the net present value's distribution), then the
// reserve indicator (1P, 2P and 3P of the produced volumes).
class TProbabilisticAnalysisIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TProbabilisticAnalysisIndicator, "probabilisticAnalysisIndicator");

    using TIndicatorElement::TIndicatorElement;

    // Appends a new economic, then a new reserve indicator with their default tags, without
    // looking for existing ones.
    void createChildren() override;
    // reset of the economic, then of the reserve indicator (a missing one: getChild's TException).
    void reset() override;
    // calculate of the economic, then of the reserve indicator, with the value passed on.
    void calculate(double scenarioValue) override;
};

}  // namespace Kestrava
