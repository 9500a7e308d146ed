#pragma once

#include "../LibFramework/Cashflow/CashflowElement.h"

namespace Kestrava {

// Abstract base of the analysis elements, the root element of every input. Its
// children are the decision context, one portfolio cash flow and any program
// cash flows; run performs the analysis of its kind.
class TDecisionAnalysis : public TCashflowElement {
public:
    using TCashflowElement::TCashflowElement;

    // reset of every cash-flow child in sibling order (the context is not one).
    void reset() override;
    // calculate of every cash-flow child in sibling order.
    void calculate() override;
    // Passes the factors to every account child (an analysis has none in practice).
    void multiplyBy(const TMathVector& factors) override;
    virtual void run() = 0;

    // True when reserveAnalysisEnumValue of the first TDecisionContext child (derived
    // types accepted) is 1: the run then makes the reserve-analysis second pass.
    bool isReserveAnalysis() const;
};

}  // namespace Kestrava
