#pragma once

#include "../LibDecisionAnalysis/DecisionAnalysis.h"

namespace Kestrava {

// The root element of a deterministic analysis ("deterministicAnalysis"), base of the
// probabilistic and sensitivity analyses. Its children: the analysis context, one
// portfolio cash flow and any program cash flows.
class TDeterministicAnalysis : public TDecisionAnalysis {
public:
    using TDecisionAnalysis::TDecisionAnalysis;
    // The whole deterministic calculation.
    void run() override;
};

}  // namespace Kestrava
