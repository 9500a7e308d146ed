#pragma once

#include <string>

#include "../../LibFoundation/XmlCore/DefaultTag.h"
#include "BrentProductionUnitaryCostIndicator.h"

namespace Kestrava {

// The oil break-even price and unit costs of the cash flow that holds this indicator's
// container ("oilProductionUnitaryCostIndicator"), from
// TAnalyticOilProductionUnitaryCostIndicator: the same fourteen values as the Brent
// indicator, with constantUnitPrice the average oil price of the cash flow at which its
// discounted US-dollar net cash flow is 0 (searched from the Brent break-even price of
// the same container) and V the discounted economic volume
// (economicMarketedTotalVolumeBoe).
class TOilProductionUnitaryCostIndicator : public TBrentProductionUnitaryCostIndicator {
public:
    KESTRAVA_DEFAULT_TAG(TOilProductionUnitaryCostIndicator, "oilProductionUnitaryCostIndicator");

    using TBrentProductionUnitaryCostIndicator::TBrentProductionUnitaryCostIndicator;

    // As the Brent indicator's, with the reference price the constantUnitPrice of the
    // container's TBrentProductionUnitaryCostIndicator (none: getChild's TException) and
    // the message "inconsistent cashflow state after oil production unitary cost
    // calculation ocurred in the element: " + nodeId (line 116).
    void calculate(double scenarioValue) override;

    // The same solve, values and check, run right after the Brent indicator of the same
    // container has calculated on the same tree and passed its check: the analysis then holds
    // the state at the input prices up to the element's stop, and the net present value the
    // Brent check found is the one this solve would begin by recalculating (the same reset and
    // calculation from the same inputs), so the solve takes it and saves that recalculation.
    // Without such a Brent result it is calculate.
    void calculateAfterBrentSolve();

private:
    void calculateFrom(const double* pBaseNetPresentValue);
};

}  // namespace Kestrava
