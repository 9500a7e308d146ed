#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "CashflowTotalsIndicator.h"

namespace Kestrava {

// The 25 undiscounted totals of the cash flow that holds this indicator's container
// ("nominalCashflowIndicator"), those of TAnalyticNominalCashflowIndicator
// (TCashflowTotalsIndicator):
//
//   line total(s) = 0.0 + sum over k of (s(k) * w(k)) / d(k)     (22 lines and netCashflow)
class TNominalCashflowIndicator : public TCashflowTotalsIndicator {
public:
    KESTRAVA_DEFAULT_TAG(TNominalCashflowIndicator, "nominalCashflowIndicator");

    TNominalCashflowIndicator(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TNominalCashflowIndicator() override;

    // Each unlocked value := its input when it has one, else 0.0.
    void reset() override;
    // Every value from the core, in the order of the 25 rows (the argument is not used).
    void calculate(double scenarioValue) override;

    TDoubleProperty netCashflow;
};

}  // namespace Kestrava
