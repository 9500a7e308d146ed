#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The top of the asset hierarchy ("portfolioCashflow"): holds subportfolios and blocks
// and adds them into itself, in sibling order. Its children: the six standard accounts,
// the "portfolioContext", one petroleum tax account of each Brazilian regime and the
// "incomeTaxRegime", the portfolio-wide income tax work area; then its subportfolios and
// blocks. Programs are not its children: they stand beside it under the analysis.
class TPortfolioCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TPortfolioCashflow, "portfolioCashflow");

    // The generic cash flow, then, each when no child of exactly its type exists, the
    // portfolio context, the concession, onerous-assignment and production-sharing tax
    // accounts and the income tax regime.
    TPortfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TPortfolioCashflow() override;

    // The generic reset, then the income tax regime's vectors := zeros of the timeline.
    void reset() override;
    // The same with the generic resetUpTo.
    void resetUpTo(const TCashflowElement& last) override;
    // Contexts first, then each subportfolio and block: calculate, add, stop when flagged.
    void calculate() override;
};

// The calculation walk shared by the portfolio and the subportfolios.
void calculatePortfolioLevel(TGenericCashflow& level);

}  // namespace Kestrava
