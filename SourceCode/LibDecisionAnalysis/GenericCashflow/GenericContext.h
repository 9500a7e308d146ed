#pragma once

#include <string>

#include "../../LibFramework/ContextElement.h"

namespace Kestrava {

// Base of the asset contexts (portfolio, subportfolio, program, block, field and
// project): the asset's investment interval and operation interval, each a pair of
// days with both ends included. An interval is non-empty when both of its days are
// dates and its begin is not after its last day.
class TGenericContext : public TContextElement {
public:
    TGenericContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TGenericContext() override;

    // Every unlocked date back to its input, else not-a-date.
    void reset() override;
    // Nothing is derived at this level.
    void update() override;

    // Widens this context, and the context of every enclosing cash flow up to the
    // portfolio, to cover the project's intervals: per interval, an empty project
    // interval changes nothing; otherwise a non-empty interval becomes the hull
    // [min(begins), max(last days)] and an empty one becomes the project's. Begin and
    // last day are written in that order, under the lock rule. `project` is the
    // context of a project (any TGenericContext holds the dates it needs).
    void extendParentDates(const TGenericContext& project);

    TDateProperty investmentBeginDate;
    TDateProperty investmentLastDate;
    TDateProperty operationBeginDate;
    TDateProperty operationLastDate;
};

}  // namespace Kestrava
