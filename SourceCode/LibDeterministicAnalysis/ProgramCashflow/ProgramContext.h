#pragma once

#include <string>
#include <vector>

#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {

class TGenericCashflow;

// The context of a program ("programContext"): identity texts and programGroup, the node
// identifiers of the program's items. update resolves each identifier to a cash flow of
// the portfolio's subtree (the portfolio's children in order, each searched depth first;
// the first match wins; duplicates are kept) and spans the program's dates over its items:
// per date, an unset program date takes the item's; otherwise a dated item widens it (the
// earlier begin, the later last day).
class TProgramContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TProgramContext, "programContext");

    TProgramContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProgramContext() override;

    // The dates, the texts, and programGroup: its input list when not empty, else as many
    // empty identifiers as the timeline has periods.
    void reset() override;
    void update() override;

    // A copy of the resolved items, in list order.
    std::vector<TGenericCashflow*> getProgramItems() const { return m_programItems; }

    TStringProperty programName;
    TStringProperty programDescription;
    TProperty<std::vector<std::string>> programGroup;

private:
    std::vector<TGenericCashflow*> m_programItems;
};

}  // namespace Kestrava
