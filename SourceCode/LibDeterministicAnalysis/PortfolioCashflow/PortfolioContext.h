#pragma once

#include <string>

#include "../../LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The context of the portfolio ("portfolioContext"): its identity texts and the
// discount rate of the analysis, minimumAttractiveRateReturn (a yearly fraction), at
// which the time frame's discount factors are computed.
class TPortfolioContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TPortfolioContext, "portfolioContext");

    TPortfolioContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TPortfolioContext() override;

    // The dates as every asset context, then each unlocked property back to its input
    // (empty text, 0).
    void reset() override;

    TStringProperty portfolioName;
    TStringProperty portfolioDescription;
    TDoubleProperty minimumAttractiveRateReturn;
};

}  // namespace Kestrava
