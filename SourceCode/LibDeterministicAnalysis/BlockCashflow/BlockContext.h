#pragma once

#include <memory>
#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {

class TPetroleumTaxRegime;

// The context of a block ("blockContext"): the contract's identity, its signature date and
// signature bonus (money), and blockWorkingInterest, the company's share of the block per
// period (a fraction). It owns the block's petroleum tax regime (one of the three
// Brazilian regimes, created by the import) and its "indirectTaxRegime".
class TBlockContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TBlockContext, "blockContext");

    // The generic context, the five properties, then an "indirectTaxRegime" when missing.
    TBlockContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TBlockContext() override;

    // The dates and the five properties back to their inputs, the petroleum regime's reset,
    // then the four indirect-tax rates back to their inputs (else 0).
    void reset() override;
    // Requires the indirect tax regime; changes nothing.
    void update() override;

    // A new petroleum tax account of the regime's type (the caller owns it).
    std::unique_ptr<TPetroleumTaxAccount> createPetroleumTaxAccount() const;
    // The first child that is a TPetroleumTaxRegime, or null.
    TPetroleumTaxRegime* findPetroleumTaxRegime() const;
    // The petroleum regime's reset after a field of the block.
    void resetPetroleumTaxRegimeAfterField();

    TStringProperty blockName;
    TStringProperty blockDescription;
    TDateProperty signatureDate;
    TDoubleProperty signatureBonus;
    TMathVectorProperty blockWorkingInterest;
};

}  // namespace Kestrava
