#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the accounts: the elements that hold one family of per-period series of
// a cash flow. Accounts compute nothing themselves: they are reset, scaled and
// aggregated, and the wrappers and regimes fill their series from the items (their
// children) and from other accounts.
//
// Each account class registers its own series, in declared order, in its
// constructor; reset, scaling, aggregation and the lookup by name walk that list.
class TAccountElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;

    // resetSubaccounts, then every own series: a locked series is left untouched,
    // otherwise its value := copy of its non-empty input, else zeros of the timeline.
    virtual void reset();
    // calculateSubaccounts; the series are filled by the callers, not here.
    virtual void calculate();
    virtual void multiplyBy(const TMathVector& factors) = 0;

    // reset, respectively calculate, of every item child in child order.
    void resetSubaccounts();
    void calculateSubaccounts();

    // The own series in declared order.
    const std::vector<TMathVectorProperty*>& getSeriesList() const { return m_seriesList; }
    // The own series of that name, or null.
    TMathVectorProperty* findSeries(const std::string& name) const;

    // The children that convert to T (dynamic cast), in child order (the node's kept list).
    template <class T>
    const std::vector<T*>& getItemsOf() const {
        return getChildrenOf<T>();
    }

    // Zeros of the timeline's length plus the effective value of the given series of
    // every child that is a T (dynamic cast, child order): sum over items of item.series.
    template <class T>
    TMathVector sumItemSeries(TMathVectorProperty T::*series) const;
    // The same written into total's storage.
    template <class T>
    void sumItemSeries(TMathVector& total, TMathVectorProperty T::*series) const;
    // The same with the result of a value function of every child that is a T.
    template <class T>
    TMathVector sumItemValues(TMathVector (T::*valueFunction)() const) const;
    // total += sumItemSeries(series) without the temporary: each entry's item sum is formed
    // from 0.0 in child order, then added, so the bits are those of the two steps.
    template <class T>
    void addItemSeries(TMathVector& total, TMathVectorProperty T::*series) const;
    // total += sumItemValues(valueFunction); without an item of type T the zeros are added
    // in place (the addition still turns -0.0 into +0.0).
    template <class T>
    void addItemValues(TMathVector& total, TMathVector (T::*valueFunction)() const) const;

protected:
    void registerSeries(std::initializer_list<TMathVectorProperty*> series);

    // value *= factors for every own series that is not locked (different lengths fail
    // with "size mismatch in operator *="). A locked series is skipped: the accounts
    // lock only their level-0 inputs, in the second pass of a reserve analysis, and
    // there those series already hold the values that the first pass scaled by the
    // working interest and the field then cut; scaling them again would apply the
    // working interest twice (and refusing them would end every reserve analysis with
    // partnership analysis).
    void scaleUnlockedSeries(const TMathVector& factors);
    // value += other's value for every own series in order; other is an account of the
    // same class. A locked series of this account fails with "Cannot modify a locked
    // property."; the series before it stay added.
    void addSeriesOf(const TAccountElement& other);

    // True for the reserve-analysis level on an account whose parent element is tagged
    // "projectCashflow": only a project's accounts freeze and cut their level-0 inputs.
    bool isProjectReserveLevel(TInputLevel level) const;

private:
    std::vector<TMathVectorProperty*> m_seriesList;
};

// Base of the petroleum tax accounts of the fiscal regimes.
class TPetroleumTaxAccount : public TAccountElement {
public:
    using TAccountElement::TAccountElement;
    // Adds an account of the same concrete class into this one.
    virtual void add(const TPetroleumTaxAccount& other) = 0;
    // Per-period total of the petroleum taxes that the account charges its project.
    virtual TMathVector getTaxPayment() = 0;
    // target := getTaxPayment(): the payment's errors first, then target's lock. An account
    // that can form the payment in target's storage overrides it.
    virtual void assignTaxPaymentTo(TMathVectorProperty& target) { target.setValue(getTaxPayment()); }
};

template <class T>
TMathVector TAccountElement::sumItemSeries(TMathVectorProperty T::*series) const {
    TMathVector total;
    sumItemSeries<T>(total, series);
    return total;
}

template <class T>
void TAccountElement::sumItemSeries(TMathVector& total, TMathVectorProperty T::*series) const {
    total.assignZeros(getTimelineSize());
    for (const T* pItem : getItemsOf<T>()) {
        total += (pItem->*series).getValue();
    }
}

template <class T>
TMathVector TAccountElement::sumItemValues(TMathVector (T::*valueFunction)() const) const {
    TMathVector total(getTimelineSize(), 0.0);
    for (const T* pItem : getItemsOf<T>()) {
        total += (pItem->*valueFunction)();
    }
    return total;
}

template <class T>
void TAccountElement::addItemSeries(TMathVector& total, TMathVectorProperty T::*series) const {
    const std::vector<T*>& items = getItemsOf<T>();
    const std::size_t n = getTimelineSize();
    for (const T* pItem : items) {
        if ((pItem->*series).getValue().size() != n) {
            throwSizeError(PLUS_ASSIGN_SIZE_ERROR);
        }
    }
    if (total.size() != n) {
        throwSizeError(PLUS_ASSIGN_SIZE_ERROR);
    }
    for (std::size_t i = 0; i < n; ++i) {
        double itemSum = 0.0;
        for (const T* pItem : items) {
            itemSum += (pItem->*series).getValue()[i];
        }
        total[i] += itemSum;
    }
}

template <class T>
void TAccountElement::addItemValues(TMathVector& total, TMathVector (T::*valueFunction)() const) const {
    if (!getItemsOf<T>().empty()) {
        total += sumItemValues<T>(valueFunction);
        return;
    }
    if (total.size() != getTimelineSize()) {
        throwSizeError(PLUS_ASSIGN_SIZE_ERROR);
    }
    for (double& entry : total) {
        entry += 0.0;
    }
}

}  // namespace Kestrava
