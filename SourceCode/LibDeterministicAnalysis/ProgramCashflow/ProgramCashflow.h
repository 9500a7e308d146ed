#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A program ("programCashflow", a child of the analysis beside the portfolio): groups cash
// flows of the portfolio's subtree by node identifier. It adds its items, already
// calculated by the portfolio's walk, in list order (an item listed twice counts twice).
//   average oil (gas) price = sum over the items' revenue accounts, to any depth, of
//       price * rate, divided by the sum of the rates; non-finite entries 0, zero gaps filled
class TProgramCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TProgramCashflow, "programCashflow");

    // The generic cash flow, then the "programContext" and the three Brazilian tax
    // accounts, each when missing.
    TProgramCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProgramCashflow() override;

    // The contexts (which resolve the items), then add of every item; then, when the
    // program's own stop flag is set, TStopException with its nodeId.
    void calculate() override;
    TMathVector getAverageOilPrice() const override;
    TMathVector getAverageGasPrice() const override;
};

}  // namespace Kestrava
