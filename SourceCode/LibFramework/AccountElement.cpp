/*
 * Implements the operations that accounts share by walking one list of registered series. Reset
 * and calculate go to the item children first, and reset then clears the account's own series.
 * Scaling passes over locked series, while adding pairs two accounts' series by position.
 */
#include "AccountElement.h"

#include <stdexcept>

#include "SubaccountElement.h"

namespace Kestrava {

void TAccountElement::reset() {
    resetSubaccounts();
    for (TMathVectorProperty* pSeries : m_seriesList) {
        resetProperty(*pSeries);
    }
}

void TAccountElement::calculate() { calculateSubaccounts(); }

void TAccountElement::resetSubaccounts() {
    if (getFirstChild() == nullptr) {
        return;  // most accounts hold no items: no list to look up
    }
    for (TSubaccountElement* pItem : getItemsOf<TSubaccountElement>()) {
        pItem->reset();
    }
}

void TAccountElement::calculateSubaccounts() {
    if (getFirstChild() == nullptr) {
        return;
    }
    for (TSubaccountElement* pItem : getItemsOf<TSubaccountElement>()) {
        pItem->calculate();
    }
}

TMathVectorProperty* TAccountElement::findSeries(const std::string& name) const {
    // If two series share a name, the one registered first is returned.
    for (TMathVectorProperty* pSeries : m_seriesList) {
        if (pSeries->getName() == name) {
            return pSeries;
        }
    }
    return nullptr;
}

void TAccountElement::registerSeries(std::initializer_list<TMathVectorProperty*> series) {
    // Only pointers are kept, so the series must live as long as the account. Later calls append,
    // which puts a base class's series before those of a derived constructor.
    m_seriesList.insert(m_seriesList.end(), series.begin(), series.end());
}

void TAccountElement::scaleUnlockedSeries(const TMathVector& factors) {
    // Depends on the factors alone, so it is worked out once for all the series.
    const bool zerosStay = keepsPositiveZeros(factors);
    const std::size_t n = getTimelineSize();
    for (TMathVectorProperty* pSeries : m_seriesList) {
        if (!pSeries->isLocked()) {
            pSeries->multiplyValueBy(factors, zerosStay, n);
        }
    }
}

void TAccountElement::addSeriesOf(const TAccountElement& other) {
    // Checked before the first addition, so a count mismatch changes nothing. Equal counts do not
    // prove equal classes; the caller must ensure that positions correspond.
    if (other.m_seriesList.size() != m_seriesList.size()) {
        throw std::runtime_error(PLUS_ASSIGN_SIZE_ERROR);
    }
    for (std::size_t i = 0; i < m_seriesList.size(); ++i) {
        m_seriesList[i]->addValueOf(*other.m_seriesList[i]);
    }
}

bool TAccountElement::isProjectReserveLevel(TInputLevel level) const {
    // The null test lets an account without a parent answer false.
    return level == RESERVE_ANALYSIS_LEVEL && getParentNode() != nullptr &&
           getParentNode()->getName() == "projectCashflow";
}

}  // namespace Kestrava
