/*
 * Builds the portfolio's context with its two texts and its discount rate, and resets them once
 * the generic context has reset its own properties.
 */
#include "PortfolioContext.h"

namespace Kestrava {

TPortfolioContext::TPortfolioContext(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericContext(pOwnerDocument, name),
      portfolioName("portfolioName"),
      portfolioDescription("portfolioDescription"),
      minimumAttractiveRateReturn("minimumAttractiveRateReturn") {}

TPortfolioContext::~TPortfolioContext() = default;

void TPortfolioContext::reset() {
    TGenericContext::reset();
    resetProperty(portfolioName);
    resetProperty(portfolioDescription);
    resetProperty(minimumAttractiveRateReturn);
}

}  // namespace Kestrava
