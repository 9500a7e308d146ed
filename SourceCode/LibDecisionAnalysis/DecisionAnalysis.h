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

    // What a calculation cut short right after `last` (a cash flow below the analysis, whose
    // parent stops the walk there) reads, and only that: the cash-flow children before the one
    // holding `last` whole, and that one by TGenericCashflow::resetUpTo. The cash flows after
    // `last` in the walk keep what they hold.
    void resetUpTo(const TCashflowElement& last);
    // multiplyValues(level, factors) sent to what the same calculation reads: every child that
    // is not a cash flow (the context), and the cash flows as resetUpTo resets them. Cash flows
    // only forward the broadcast to their children, so the elements reached are those that
    // multiplyValues of the analysis reaches, less the cash flows after `last`.
    void multiplyValuesUpTo(const TCashflowElement& last, TInputLevel level, const TMathVector& factors);
    // Passes the factors to every account child (an analysis has none in practice).
    void multiplyBy(const TMathVector& factors) override;
    virtual void run() = 0;

    // True when reserveAnalysisEnumValue of the first TDecisionContext child (derived
    // types accepted) is 1: the run then makes the reserve-analysis second pass.
    bool isReserveAnalysis() const;
};

}  // namespace Kestrava
