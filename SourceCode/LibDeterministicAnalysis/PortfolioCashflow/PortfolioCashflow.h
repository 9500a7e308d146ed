#pragma once

#include <string>

#include "../../LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"

namespace Kestrava {

// The top of the asset hierarchy ("portfolioCashflow"): holds subportfolios and
// blocks and adds them into itself. Its first children are the six standard
// accounts, then its "portfolioContext".
class TPortfolioCashflow : public TGenericCashflow {
public:
    // The generic cash flow, then a "portfolioContext" when no TPortfolioContext child exists.
    TPortfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TPortfolioCashflow() override;
};

}  // namespace Kestrava
