#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

// The context of a field ("fieldContext"): identity texts, the commercial declaration
// date and the field areas (read by the petroleum regimes), and fieldWorkingInterest, the
// company's share of the field per period (a fraction, read by the project pipeline).
class TFieldContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TFieldContext, "fieldContext");

    TFieldContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TFieldContext() override;

    // The dates, then each unlocked property back to its input (or empty, not-a-date, 0,
    // zeros of the timeline).
    void reset() override;

    TStringProperty fieldName;
    TStringProperty fieldDescription;
    TDateProperty commercialDeclarationDate;
    TDoubleProperty explorationFieldArea;
    TDoubleProperty developmentFieldArea;
    TDoubleProperty productionFieldArea;
    TMathVectorProperty fieldWorkingInterest;
};

}  // namespace Kestrava
