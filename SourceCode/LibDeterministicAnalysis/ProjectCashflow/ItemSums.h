#pragma once

#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
#include "LibFramework/AccountElement.h"

namespace Kestrava {

// In-place sums over an account's items for the wrappers: the same arithmetic, in the
// same order, as the account's gatherers (zeros of the timeline, then each item of type T
// in child order), written straight into the target series without a temporary.
namespace ItemSums {

// target := zeros + sum over items of item.*series (lock-checked).
template <class T>
void assignSeriesSum(const TAccountElement& account, TMathVectorProperty T::*series, TMathVectorProperty& target) {
    TMathVector& value = target.getValueForUpdate();
    value.assignZeros(account.getTimelineSize());
    for (const T* pItem : account.getItemsOf<T>()) {
        value += (pItem->*series).getValue();
    }
}

// target := zeros + sum over items of item.valueFunction() (lock-checked).
template <class T>
void assignValueSum(const TAccountElement& account, TMathVector (T::*valueFunction)() const,
                    TMathVectorProperty& target) {
    TMathVector& value = target.getValueForUpdate();
    value.assignZeros(account.getTimelineSize());
    for (const T* pItem : account.getItemsOf<T>()) {
        value += (pItem->*valueFunction)();
    }
}

// target += (zeros + sum over items of item.*series): the sum is formed first, as the
// gatherer forms it, then added (lock-checked before anything is summed).
template <class T>
void addSeriesSum(const TAccountElement& account, TMathVectorProperty T::*series, TMathVectorProperty& target) {
    account.addItemSeries<T>(target.getValueForUpdate(), series);
}

template <class T>
void addValueSum(const TAccountElement& account, TMathVector (T::*valueFunction)() const, TMathVectorProperty& target) {
    account.addItemValues<T>(target.getValueForUpdate(), valueFunction);
}

// The same two sums with value functions that write into a vector: each item's value is
// written into the work series itemValue (and the item sum of addValueSum formed in itemSum),
// whose storage the caller keeps, so that no series is allocated once they have grown.
// formValueSum forms sum := zeros + each item's value in turn; the two sums go through it.
template <class T>
void formValueSum(const TAccountElement& account, void (T::*writeValue)(TMathVector&) const, TMathVector& sum,
                  TMathVector& itemValue) {
    sum.assignZeros(account.getTimelineSize());
    for (const T* pItem : account.getItemsOf<T>()) {
        (pItem->*writeValue)(itemValue);
        sum += itemValue;
    }
}

template <class T>
void assignValueSum(const TAccountElement& account, void (T::*writeValue)(TMathVector&) const,
                    TMathVectorProperty& target, TMathVector& itemValue) {
    formValueSum(account, writeValue, target.getValueForUpdate(), itemValue);
}

template <class T>
void addValueSum(const TAccountElement& account, void (T::*writeValue)(TMathVector&) const, TMathVectorProperty& target,
                 TMathVector& itemValue, TMathVector& itemSum) {
    TMathVector& total = target.getValueForUpdate();
    formValueSum(account, writeValue, itemSum, itemValue);
    total += itemSum;
}

// target := a copy of source's value (lock-checked), reusing the target's storage.
inline void copySeries(const TMathVectorProperty& source, TMathVectorProperty& target) {
    target.setValue(source.getValue());
}

// target := a + b, element by element ("size mismatch in operator +=" on different lengths).
inline void assignSum(TMathVectorProperty& target, const TMathVector& a, const TMathVector& b) {
    SeriesOperations::requireSameSize(a, b, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    TMathVector& value = target.getValueForUpdate();
    value.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        value[i] = a[i] + b[i];
    }
}

// target := a + b + c, added left to right.
inline void assignSum(TMathVectorProperty& target, const TMathVector& a, const TMathVector& b, const TMathVector& c) {
    SeriesOperations::requireSameSize(a, b, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(a, c, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    TMathVector& value = target.getValueForUpdate();
    value.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        value[i] = a[i] + b[i] + c[i];
    }
}

// target += a - b ("size mismatch in operator- between TMathVector and TMathVector." when
// a and b differ, "size mismatch in operator +=" when the target differs).
inline void addDifference(TMathVectorProperty& target, const TMathVector& a, const TMathVector& b) {
    SeriesOperations::requireSameSize(a, b, SeriesOperations::MINUS_SIZE_ERROR);
    TMathVector& value = target.getValueForUpdate();
    SeriesOperations::requireSameSize(value, a, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    for (std::size_t i = 0; i < a.size(); ++i) {
        value[i] += a[i] - b[i];
    }
}

}  // namespace ItemSums

}  // namespace Kestrava
