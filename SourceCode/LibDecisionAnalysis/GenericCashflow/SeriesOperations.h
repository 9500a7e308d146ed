#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "../../LibFoundation/XmlCore/MathVector.h"
#include "../../LibFoundation/XmlCore/Property.h"

namespace Kestrava {

// Small in-place operations on series and on sets of series properties, shared by
// the accounts and items. They do arithmetic only: no lookup, no allocation.
namespace SeriesOperations {

// The size errors of TMathVector's operators and their test (MathVector.h), also under
// these names.
using Kestrava::MINUS_ASSIGN_SIZE_ERROR;
using Kestrava::MINUS_SIZE_ERROR;
using Kestrava::PLUS_ASSIGN_SIZE_ERROR;
using Kestrava::requireSameSize;
using Kestrava::TIMES_ASSIGN_SIZE_ERROR;
using Kestrava::TIMES_SIZE_ERROR;
// std::runtime_error(text) when v has fewer than n entries.
void requireAtLeast(const TMathVector& v, std::size_t n, const char* text);

// a[i] += b[i] + c[i] (b and c added first), with the size error of +=.
void addSum(TMathVector& a, const TMathVector& b, const TMathVector& c);
// result := a - b, in the result's storage, with the size error of the binary minus (result
// is not a or b).
void assignDifference(TMathVector& result, const TMathVector& a, const TMathVector& b);
// "size mismatch in operator +=" unless every series of the list has the first one's length:
// the errors of result = first; result += second; ... in their order.
template <class TSeriesList>
void requireSumSizes(const TSeriesList& series) {
    const std::size_t n = (*std::begin(series))->getValue().size();
    for (const TMathVectorProperty* pSeries : series) {
        if (pSeries->getValue().size() != n) {
            throwSizeError(PLUS_ASSIGN_SIZE_ERROR);
        }
    }
}
// result := the first series' value, then += each further one's in order, the sizes already
// checked (requireSumSizes); result is none of the series.
template <class TSeriesList>
void formCheckedSum(TMathVector& result, const TSeriesList& series) {
    auto pSeries = std::begin(series);
    result = (*pSeries)->getValue();
    for (++pSeries; pSeries != std::end(series); ++pSeries) {
        result += (*pSeries)->getValue();
    }
}
// The same sum with its size errors before anything is written.
template <class TSeriesList>
void assignSum(TMathVector& result, const TSeriesList& series) {
    requireSumSizes(series);
    formCheckedSum(result, series);
}
// target := the same sum, in place: the size errors, then target's lock check (the order of
// target.setValue(<the sum>)).
template <class TSeriesList>
void assignSum(TMathVectorProperty& target, const TSeriesList& series) {
    requireSumSizes(series);
    formCheckedSum(target.getValueForUpdate(), series);
}

// v[i] *= factor.
void scale(TMathVector& v, double factor);
// Every infinite or not-a-number entry becomes 0.0.
void replaceNonFinite(TMathVector& v);

// The locked flag of every series of the set := locked.
void setLocked(std::initializer_list<TMathVectorProperty*> series, bool locked);
// For every series of the set, in order: a locked one fails with "Cannot modify a
// locked property." (the series before it stay scaled); otherwise value *= factors.
void multiplyValues(std::initializer_list<TMathVectorProperty*> series, const TMathVector& factors);
// The reserve-analysis cut, whatever the locks: entries k.. of the value := 0.0.
void clearValuesFrom(std::initializer_list<TMathVectorProperty*> series, std::size_t k);
// The reserve-analysis cut, whatever the locks: entry k += the later entries, which become 0.0.
void foldValuesFrom(std::initializer_list<TMathVectorProperty*> series, std::size_t k);

}  // namespace SeriesOperations

}  // namespace Kestrava
