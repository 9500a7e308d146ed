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
};

}  // namespace Kestrava
