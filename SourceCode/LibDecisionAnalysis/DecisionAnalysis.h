#pragma once

#include <vector>

#include "../LibFramework/Cashflow/CashflowElement.h"

namespace Kestrava {

class TGenericCashflow;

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

    // resetUpTo(last) and, with factors, multiplyValuesUpTo(last, level, *pFactors), put off cash
    // flow by cash flow until the calculation reaches each one: the cash flows resetUpTo would
    // reset are marked (TGenericCashflow::markResetPendingUpTo, the marked ones in `marked`), the
    // children of the analysis that are not cash flows scaled now, and each marked cash flow
    // resets and scales its own parts as its calculation begins, so that its series are reset,
    // scaled and calculated one after the other while they are in the cache. The calculation
    // then gives the same bits as after the two walks: a reset writes only its own cash flow's
    // series, from their inputs, a scaling only its own, by the factors, and no cash flow reads
    // the parts of another before the calculation has reached it (a cash flow reads those of
    // its ancestors, reached before it, and those of its children once they are calculated).
    // False, with nothing done, when a cash flow precedes the one holding `last` among the
    // children of the analysis (its calculation would read cash flows not reached yet) or the
    // holder is not a TGenericCashflow; the caller then makes the two walks.
    bool beginDeferredResetUpTo(const TCashflowElement& last, TInputLevel level, const TMathVector* pFactors,
                                std::vector<TGenericCashflow*>& marked);
    // The same for reset and, with factors, multiplyValues(level, *pFactors): every cash-flow
    // child marked whole. `first` is the child whose cash flows the others read (the portfolio,
    // whose elements the programs gather); false, with nothing done, unless it is the first
    // cash-flow child of the analysis and a TGenericCashflow.
    bool beginDeferredReset(const TXmlNode& first, TInputLevel level, const TMathVector* pFactors,
                            std::vector<TGenericCashflow*>& marked);
    // After the calculation, stopped or not: the marked cash flows it has not reached reset and
    // scale their own parts now, and the scaling is dropped.
    void endDeferredReset(const std::vector<TGenericCashflow*>& marked);
    // Passes the factors to every account child (an analysis has none in practice).
    void multiplyBy(const TMathVector& factors) override;
    virtual void run() = 0;

    // True when reserveAnalysisEnumValue of the first TDecisionContext child (derived
    // types accepted) is 1: the run then makes the reserve-analysis second pass.
    bool isReserveAnalysis() const;
};

}  // namespace Kestrava
