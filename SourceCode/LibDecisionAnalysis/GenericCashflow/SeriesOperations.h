#pragma once

#include <cstddef>
#include <initializer_list>

#include "../../LibFoundation/XmlCore/MathVector.h"
#include "../../LibFoundation/XmlCore/Property.h"

namespace Kestrava {

// Small in-place operations on series and on sets of series properties, shared by
// the accounts and items. They do arithmetic only: no lookup, no allocation.
namespace SeriesOperations {

// The size errors of TMathVector's operators, for loops that do in place what an
// operator would do with a temporary.
extern const char* const PLUS_ASSIGN_SIZE_ERROR;   // "size mismatch in operator +="
extern const char* const MINUS_ASSIGN_SIZE_ERROR;  // "size mismatch in operator -="
extern const char* const TIMES_ASSIGN_SIZE_ERROR;  // "size mismatch in operator *="
extern const char* const MINUS_SIZE_ERROR;         // "size mismatch in operator- between TMathVector and TMathVector."
extern const char* const TIMES_SIZE_ERROR;         // "size mismatch in operator* between TMathVector and TMathVector."

// std::runtime_error(text) unless both have the same length.
void requireSameSize(const TMathVector& a, const TMathVector& b, const char* text);
// std::runtime_error(text) when v has fewer than n entries.
void requireAtLeast(const TMathVector& v, std::size_t n, const char* text);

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
