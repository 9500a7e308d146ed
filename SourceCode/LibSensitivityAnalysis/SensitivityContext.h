#pragma once

#include <string>

#include "../LibDeterministicAnalysis/DeterministicContext.h"
#include "../LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The decision context of a sensitivity analysis ("sensitivityContext"): the deterministic
// context's premises and time frame, and one "sensitivitySettings" child (created by the
// constructor) holding the swept cash flow's ranges (SensitivitySettings.h).
class TSensitivityContext : public TDeterministicContext {
public:
    KESTRAVA_DEFAULT_TAG(TSensitivityContext, "sensitivityContext");

    TSensitivityContext(TXmlDocument* pOwnerDocument, const std::string& name);

    // The deterministic context's reset, then that of the swept cash flow (the settings'
    // child of exactly the type TSensitivityCashflow; a missing settings node or swept cash
    // flow: getChild's TException).
    void reset() override;
    // buildTimeFrame, then the same two lookups, so that a context without them fails here.
    void update() override;
};

}  // namespace Kestrava
