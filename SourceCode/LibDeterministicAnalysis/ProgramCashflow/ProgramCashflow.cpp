/*
 * Totals a chosen set of cash flows that have been calculated elsewhere: it adds them but never
 * calculates them, so the portfolio's walk has to come first. The item list belongs to the program
 * context, and the price averages read the same list, so they too need it resolved beforehand.
 */
#include "ProgramCashflow.h"

#include "LibFramework/Cashflow/StopException.h"
#include "ProgramContext.h"

namespace Kestrava {

TProgramCashflow::TProgramCashflow(TXmlDocument* pOwnerDocument, const std::string& name)
    : TGenericCashflow(pOwnerDocument, name) {
    if (findChild<TProgramContext>() == nullptr) {
        appendChild(new TProgramContext(pOwnerDocument, getDefaultTag<TProgramContext>()));
    }
    ensureConcessionTaxAccount();
    ensureOnerousAssignmentTaxAccount();
    ensureProductionSharingTaxAccount();
}

TProgramCashflow::~TProgramCashflow() = default;

void TProgramCashflow::calculate() {
    TGenericCashflow::calculate();
    for (const TGenericCashflow* pItem : getChild<TProgramContext>()->getProgramItems()) {
        add(*pItem);
    }
    // Tested after the additions, so the program's totals are complete when the exception leaves.
    if (m_bStopAfterCalculation) {
        throw TStopException(nodeId.getValue());
    }
}

// The average is weighted by volume across all items: 10 units at 50 and 30 at 70 give (500 +
// 2100) / 40 = 65, not 60.
TMathVector TProgramCashflow::getAverageOilPrice() const {
    const std::size_t n = getTimelineSize();
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    for (const TGenericCashflow* pItem : getChild<TProgramContext>()->getProgramItems()) {
        gatherOilPriceVolume(*pItem, priceVolume, volume);
    }
    return toAveragePrice(priceVolume, volume);
}

TMathVector TProgramCashflow::getAverageGasPrice() const {
    const std::size_t n = getTimelineSize();
    TMathVector priceVolume(n, 0.0);
    TMathVector volume(n, 0.0);
    for (const TGenericCashflow* pItem : getChild<TProgramContext>()->getProgramItems()) {
        gatherGasPriceVolume(*pItem, priceVolume, volume);
    }
    return toAveragePrice(priceVolume, volume);
}

}  // namespace Kestrava
