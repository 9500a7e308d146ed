#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A field of a block ("fieldCashflow"): adds its projects into itself in sibling order.
// Children: the six standard accounts, the "fieldContext", one petroleum tax account of
// the block regime's type (appended by the import) and the projects.
//
// Reserve analysis: when level 0 is locked, the field finds its economic limit from the
// net cash flow of the pass just made, k = the last period with netCashflow_k > 0, and cuts
// its projects' level-0 series from j on, j = the period holding the day after period k
// (the number of periods when k is the last one).
class TFieldCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TFieldCashflow, "fieldCashflow");

    // The generic cash flow, then the "fieldContext" when missing.
    TFieldCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TFieldCashflow() override;

    // Contexts first, then each project: calculate, add, stop when flagged.
    void calculate() override;
    // The broadcast; then, when level 0 is locked, the cut at the economic limit.
    void lockInputs(TInputLevel level, bool locked) override;
};

}  // namespace Kestrava
