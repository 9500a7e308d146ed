#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A group of blocks and subportfolios inside the portfolio ("subportfolioCashflow"), at any
// depth; it adds its subportfolios and blocks into itself like the portfolio.
class TSubportfolioCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TSubportfolioCashflow, "subportfolioCashflow");

    // The generic cash flow, then the "subportfolioContext" and the three Brazilian tax
    // accounts, each when missing.
    TSubportfolioCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TSubportfolioCashflow() override;

    // Contexts first, then each subportfolio and block: calculate, add, stop when flagged.
    void calculate() override;
};

}  // namespace Kestrava
