#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The opex account of the cash flow above this report's container, period by
// period ("opexReport"), every series a money line of the TOpexAccount:
//
//   line(k) = (a(k) * w(k)) / m(k)
//
// a the account series of the same name, w the document's evaluation weights (scope
// weights), m its money-unit factors.
class TOpexReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TOpexReport, "opexReport");

    TOpexReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TOpexReport() override;

    // Nothing: a leaf.
    void createChildren() override;
    // Every unlocked series back to its input, or zeros of the timeline's length without one
    // (reports have none).
    void reset() override;
    // Every series from the account, in declared order (the argument is not used). No
    // cash flow above the container: TException "pointer with null memory address"
    // (line 22); no account of exactly the class: getChild's TException; a locked
    // series or vectors of different lengths: the standard errors of storeMoneyLine.
    void calculate(double scenarioValue) override;

    TMathVectorProperty fixedOperationalCost;
    TMathVectorProperty variableOperationalCost;
    TMathVectorProperty importedGasVariableCost;
};

}  // namespace Kestrava
