#pragma once

#include <string>

#include "LibDecisionAnalysis/GenericCashflow/GenericContext.h"
#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFoundation/XmlCore/EnumProperty.h"

namespace Kestrava {

// The context of a project ("projectContext"). projectEnumValue: 0 minimum exploratory
// programme, 1 additional exploratory activity (exploration projects), 2 early production
// system, 3 definitive production system (production projects).
//
// update derives the project's dates from its accounts and registers it with its block's
// petroleum regime. With the non-zero span of a per-period vector (first to last period
// whose entry is not exactly 0.0, a NaN counting as non-zero):
//   investment dates = span of the activity totals (revenue items, investment, operating
//     cost, other expenses); with operation dates forming a period, widened to whole
//     calendar years: 1 January of min(investment begin, operation begin) to 31 December
//     of max(investment last, operation last);
//   without operation dates, operation dates = span of the production totals;
// a production project then widens its parent's context (and those above it). A project
// without any activity keeps its dates and is not registered.
class TProjectContext : public TGenericContext {
public:
    KESTRAVA_DEFAULT_TAG(TProjectContext, "projectContext");

    TProjectContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProjectContext() override;

    // The dates, then each unlocked property back to its input.
    void reset() override;
    void update() override;

    // By the effective projectEnumValue: a minimum exploratory programme or an additional
    // exploratory activity; an early or a definitive production system.
    bool isExplorationProject() const;
    bool isProductionProject() const;

    TStringProperty projectName;
    TStringProperty projectDescription;
    TProjectEnumProperty projectEnumValue;
};

}  // namespace Kestrava
