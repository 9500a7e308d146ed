#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/ProductionRateUncertainty.h"

namespace Kestrava {

// The uncertainty of an oil revenue item ("oilRevenueUncertainty", under "revenueAccountUncertainty"),
// at the level of the block or field above: the main rate producedOilRate, its companions
// condensateGasRate and operatingLossOilRate (ProductionRateUncertainty.h).
// simulateUncertainty fails without a model with "TOilRevenueUncertainty::simulateUncertainty: nullptr
// pointer" and with a model of another class with "... untreated uncertainty".
class TOilRevenueUncertainty
    : public TProductionRateUncertainty<TOilRevenueItem, &TOilRevenueItem::producedOilRate,
                                        &TOilRevenueItem::condensateGasRate, &TOilRevenueItem::operatingLossOilRate> {
public:
    KESTRAVA_DEFAULT_TAG(TOilRevenueUncertainty, "oilRevenueUncertainty");

    TOilRevenueUncertainty(TXmlDocument* pOwnerDocument, const std::string& name);
};

}  // namespace Kestrava
