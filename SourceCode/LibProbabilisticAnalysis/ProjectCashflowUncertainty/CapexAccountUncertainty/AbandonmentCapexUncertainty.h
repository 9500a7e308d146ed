#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/ExpectedValueUncertainty.h"

namespace Kestrava {

// The uncertainty of an abandonment capex item ("abandonmentCapexUncertainty", under "capexAccountUncertainty"):
// in scenario i the item's expectedValue becomes the model's row i, or is multiplied by the
// model's multipliers at level i of this uncertainty's own permutation, and is then scaled
// by the scenario's Brent ratio in every period (ExpectedValueUncertainty.h).
// simulateUncertainty fails without a model with "TAbandonmentCapexUncertainty::simulateUncertainty: nullptr
// pointer" and with a model of another class with "... untreated uncertainty".
class TAbandonmentCapexUncertainty : public TExpectedValueUncertainty<TAbandonmentCapexItem> {
public:
    KESTRAVA_DEFAULT_TAG(TAbandonmentCapexUncertainty, "abandonmentCapexUncertainty");

    TAbandonmentCapexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name);
};

}  // namespace Kestrava
