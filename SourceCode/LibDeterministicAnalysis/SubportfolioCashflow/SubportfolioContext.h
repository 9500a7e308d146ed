#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The context of a subportfolio ("subportfolioContext"): its identity texts.
class TSubportfolioContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TSubportfolioContext, "subportfolioContext");

    TSubportfolioContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TSubportfolioContext() override;

    // The dates, then each unlocked text back to its input (or empty).
    void reset() override;

    TStringProperty subportfolioName;
    TStringProperty subportfolioDescription;
};

}  // namespace Kestrava
