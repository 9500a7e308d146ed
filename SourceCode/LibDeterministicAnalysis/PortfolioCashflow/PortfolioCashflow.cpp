#include "PortfolioCashflow.h"

#include "PortfolioContext.h"

namespace Kestrava {

// The petroleum tax accounts, the income tax regime, the income-tax reset and the
// aggregation of subportfolios and blocks come with the cash-flow hierarchy; until
// then reset and calculate are those of the generic cash flow.
TPortfolioCashflow::TPortfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    if (findChild<TPortfolioContext>() == nullptr) {
        appendChild(new TPortfolioContext(pOwnerDocument, "portfolioContext"));
    }
}

TPortfolioCashflow::~TPortfolioCashflow() = default;

}  // namespace Kestrava
