#pragma once

#include <string>

#include "../../../../LibFramework/SubaccountElement.h"
#include "LibFoundation/XmlCore/DefaultTag.h"

namespace Kestrava {
namespace Brazil {

// The penalties for unmet local-content commitments ("localContentPenalty"), money
// per period, one series per commitment.
//   total penalty = explorationPhase + wellsConstruction + productionCollectionSystem
//                 + productionOutflowSystem + stationaryProductionUnit
// Locks: level 0 only, the five series. Level 0 clears the first four and folds
// stationaryProductionUnit (a penalty of the production unit after the economic limit
// is still due, at the limit). No level scales it.
class TLocalContentPenalty : public TSubaccountElement {
public:
    KESTRAVA_DEFAULT_TAG(TLocalContentPenalty, "localContentPenalty");

    TLocalContentPenalty(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TLocalContentPenalty() override;

    void lockInputs(TInputLevel level, bool locked) override;
    void clearInputsFrom(TInputLevel level, std::size_t periodIndex) override;
    void reset() override;
    void calculate() override;

    TMathVector getTotalPenalty() const;

    TMathVectorProperty explorationPhase;
    TMathVectorProperty wellsConstruction;
    TMathVectorProperty productionCollectionSystem;
    TMathVectorProperty productionOutflowSystem;
    TMathVectorProperty stationaryProductionUnit;
};

}  // namespace Brazil
}  // namespace Kestrava
