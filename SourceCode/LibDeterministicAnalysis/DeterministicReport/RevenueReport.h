#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "../../LibFramework/ReportElement.h"

namespace Kestrava {

// The revenue account of the cash flow above this report's container, period by
// period ("revenueReport"), every series a money line of the TRevenueAccount:
//
//   line(k) = (a(k) * w(k)) / m(k)
//
// a the account series of the same name (the account's ten direct and indirect
// revenues), w the document's evaluation weights (scope weights), m its money-unit
// factors; and two totals formed from the unscaled account series before scaling:
//
//   totalDirectRevenue   = oil + gas + LNG + LPG + C5+ + NGL + other direct revenue
//                          (TRevenueAccount::getDirectRevenue)
//   totalIndirectRevenue = indirectTaxableRevenue + indirectNonTaxableRevenue
//                          + indirectRevenuePartnership
class TRevenueReport : public TReportElement {
public:
    KESTRAVA_DEFAULT_TAG(TRevenueReport, "revenueReport");

    TRevenueReport(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TRevenueReport() override;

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

    TMathVectorProperty oilDirectRevenue;
    TMathVectorProperty gasDirectRevenue;
    TMathVectorProperty lngDirectRevenue;
    TMathVectorProperty lpgDirectRevenue;
    TMathVectorProperty c5plusDirectRevenue;
    TMathVectorProperty nglDirectRevenue;
    TMathVectorProperty otherDirectRevenue;
    TMathVectorProperty indirectTaxableRevenue;
    TMathVectorProperty indirectNonTaxableRevenue;
    TMathVectorProperty indirectRevenuePartnership;
    TMathVectorProperty totalDirectRevenue;
    TMathVectorProperty totalIndirectRevenue;
};

}  // namespace Kestrava
