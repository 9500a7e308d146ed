/*
 * Holds five penalty series and adds them up on request, with no stored total that could become
 * stale. For reserve analysis all five are locked together, but the cut treats the production unit
 * differently from the other four, so a new series needs a place in the lock, cut, reset and total
 * lists.
 */
#include "LocalContentPenalty.h"

#include "../../SeriesOperations.h"

namespace Kestrava {
namespace Brazil {

TLocalContentPenalty::TLocalContentPenalty(TXmlDocument* pOwnerDocument, const std::string& name)
    : TSubaccountElement(pOwnerDocument, name),
      explorationPhase("explorationPhase"),
      wellsConstruction("wellsConstruction"),
      productionCollectionSystem("productionCollectionSystem"),
      productionOutflowSystem("productionOutflowSystem"),
      stationaryProductionUnit("stationaryProductionUnit") {}

TLocalContentPenalty::~TLocalContentPenalty() = default;

void TLocalContentPenalty::lockInputs(TInputLevel level, bool locked) {
    TSubaccountElement::lockInputs(level, locked);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        SeriesOperations::setLocked({&explorationPhase, &wellsConstruction, &productionCollectionSystem,
                                     &productionOutflowSystem, &stationaryProductionUnit},
                                    locked);
    }
}

void TLocalContentPenalty::clearInputsFrom(TInputLevel level, std::size_t periodIndex) {
    TSubaccountElement::clearInputsFrom(level, periodIndex);
    if (level == RESERVE_ANALYSIS_LEVEL) {
        SeriesOperations::clearValuesFrom(
            {&explorationPhase, &wellsConstruction, &productionCollectionSystem, &productionOutflowSystem},
            periodIndex);
        // Folding keeps the amount where clearing would lose it: with a cut at period 1, {0, 0, 0,
        // 7} becomes {0, 7, 0, 0} here, while the 7 would vanish from the other four series.
        stationaryProductionUnit.foldValuesFromIgnoringLock(periodIndex);
    }
}

void TLocalContentPenalty::reset() {
    for (TMathVectorProperty* pSeries : {&explorationPhase, &wellsConstruction, &productionCollectionSystem,
                                         &productionOutflowSystem, &stationaryProductionUnit}) {
        resetProperty(*pSeries);
    }
}

void TLocalContentPenalty::calculate() {}

// Starting from a copy of the first series gives the total its length. Single-period penalties of
// 1, 2, 3, 4 and 5 give 15.
TMathVector TLocalContentPenalty::getTotalPenalty() const {
    TMathVector total(explorationPhase.getValue());
    for (const TMathVectorProperty* pSeries :
         {&wellsConstruction, &productionCollectionSystem, &productionOutflowSystem, &stationaryProductionUnit}) {
        total += pSeries->getValue();
    }
    return total;
}

}  // namespace Brazil
}  // namespace Kestrava
