#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/ExpectedValueUncertainty.h"

namespace Kestrava {

// The uncertainty of a fixed opex item ("fixedOpexUncertainty", under "opexAccountUncertainty"):
// in scenario i the item's expectedValue becomes the model's row i, or is multiplied by the
// model's multipliers at level i of this uncertainty's own permutation, and is then scaled
// by the scenario's Brent ratio in every period (ExpectedValueUncertainty.h).
// simulateUncertainty fails without a model with "TFixedOpexUncertainty::simulateUncertainty: nullptr
// pointer" and with a model of another class with "... untreated uncertainty".
class TFixedOpexUncertainty : public TExpectedValueUncertainty<TFixedOpexItem> {
public:
    KESTRAVA_DEFAULT_TAG(TFixedOpexUncertainty, "fixedOpexUncertainty");

    TFixedOpexUncertainty(TXmlDocument* pOwnerDocument, const std::string& name);
};

}  // namespace Kestrava
