#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/IndicatorElement.h"

namespace Kestrava {

// The indicators of one cash-flow element ("deterministicAnalysisIndicator", a child of
// the element), in this order: the nominal and discounted cash-flow totals, the
// profitability, the payback, and the Brent and oil unit costs. The container computes
// only the two cash-flow indicators; the deterministic run computes the other four in
// whole-tree passes (profitability, payback, Brent, oil), because the unit costs
// recalculate the whole analysis and must come after every other indicator of the tree.
class TDeterministicAnalysisIndicator : public TIndicatorElement {
public:
    KESTRAVA_DEFAULT_TAG(TDeterministicAnalysisIndicator, "deterministicAnalysisIndicator");

    using TIndicatorElement::TIndicatorElement;

    // Appends the six indicators, with their default tags, in the order above. Called
    // once, right after the container is appended to its cash flow.
    void createChildren() override;
    // reset of the six, each found by exact type in the order above (a missing one:
    // getChild's TException).
    void reset() override;
    // calculate(scenarioValue) of the nominal, then the discounted cash-flow indicator.
    void calculate(double scenarioValue) override;
};

}  // namespace Kestrava
