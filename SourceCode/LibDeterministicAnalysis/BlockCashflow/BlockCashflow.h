#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// A block, one exploration-and-production contract ("blockCashflow"): adds its projects
// and fields into itself in sibling order, resetting the block's petroleum regime after
// each field, so that the regime's accumulated totals never reach from one field into the
// next. The contract's signature bonus is its own:
//   bonus_k = signatureBonus in the period k holding signatureDate (none outside the frame)
//   income tax regime's signature bonus += bonus * s,  s = 1 (no partnership analysis),
//       blockWorkingInterest (mode 1), 1 - blockWorkingInterest (mode 2)
//   investmentSignatureBonus = bonus * s after the children are added;
//   totalExpense += it, netCashflow -= it.
class TBlockCashflow : public TGenericCashflow {
public:
    KESTRAVA_DEFAULT_TAG(TBlockCashflow, "blockCashflow");

    // The generic cash flow, then the "blockContext" when missing.
    TBlockCashflow(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBlockCashflow() override;

    void calculate() override;

    // The bonus into the capex account's investmentSignatureBonus at the signature period.
    void addSignatureBonus();
    // The (scaled) bonus into the portfolio income tax regime's m_signatureBonus.
    void addSignatureBonusToIncomeTax();
    // The capex account's investmentSignatureBonus scaled by the company's share.
    void applyWorkingInterestToBonus();
};

}  // namespace Kestrava
