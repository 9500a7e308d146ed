#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/ProductionRateUncertainty.h"

namespace Kestrava {

// The uncertainty of a gas revenue item ("gasRevenueUncertainty", under "revenueAccountUncertainty"),
// at the level of the block or field above: the main rate producedGasRate, its companions
// injectedGasRate, operatingLossGasRate, transformedGasRate and liftGasRate; the imported,
// consumed and burned rates are left alone (ProductionRateUncertainty.h).
// simulateUncertainty fails without a model with "TGasRevenueUncertainty::simulateUncertainty: nullptr
// pointer" and with a model of another class with "... untreated uncertainty".
class TGasRevenueUncertainty
    : public TProductionRateUncertainty<TGasRevenueItem, &TGasRevenueItem::producedGasRate,
                                        &TGasRevenueItem::injectedGasRate, &TGasRevenueItem::operatingLossGasRate,
                                        &TGasRevenueItem::transformedGasRate, &TGasRevenueItem::liftGasRate> {
public:
    KESTRAVA_DEFAULT_TAG(TGasRevenueUncertainty, "gasRevenueUncertainty");

    TGasRevenueUncertainty(TXmlDocument* pOwnerDocument, const std::string& name);
};

}  // namespace Kestrava
