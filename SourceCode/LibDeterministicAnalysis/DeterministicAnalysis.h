#pragma once

#include "LibDecisionAnalysis/DecisionAnalysis.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The root element of a deterministic analysis ("deterministicAnalysis"), base of the
// probabilistic and sensitivity analyses. Its children: the analysis context, one
// portfolio cash flow and any program cash flows.
class TDeterministicAnalysis : public TDecisionAnalysis {
public:
    KESTRAVA_DEFAULT_TAG(TDeterministicAnalysis, "deterministicAnalysis");

    using TDecisionAnalysis::TDecisionAnalysis;

    // The whole deterministic calculation: the context's reset and time frame, a reset
    // then a calculation of every cash-flow child, and with reserve analysis a second pass
    // on the inputs cut at each field's economic limit (locked at level 0 between the
    // passes and released at the end).
    void run() override;

    // Every cash-flow child reset in sibling order, then every one calculated.
    void resetAndCalculateCashflows();
};

}  // namespace Kestrava
