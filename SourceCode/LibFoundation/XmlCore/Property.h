#pragma once

#include <cstdint>
#include <string>

#include "Dates.h"
#include "MathVector.h"

namespace Kestrava {

// Raises the error of a write to a locked property: std::runtime_error
// "Cannot modify a locked property.".
[[noreturn]] void throwLockedPropertyError();

// A named scalar field of an element. The name is its XML name. The input is what
// the input document gave, the value is what the calculation uses and the export
// writes. While locked, the value must not change; the input, the has-input flag
// and the lock flag can always be set.
template <class T>
class TProperty {
public:
    explicit TProperty(const std::string& name, const T& initial = T())
        : m_name(name), m_input(initial), m_value(initial) {}

    const std::string& getName() const { return m_name; }
    const T& getValue() const { return m_value; }
    const T& getInput() const { return m_input; }
    bool isLocked() const { return m_locked; }
    bool hasInput() const { return m_hasInput; }

    void setValue(const T& value) {
        if (m_locked) {
            throwLockedPropertyError();
        }
        m_value = value;
    }
    void setInput(const T& input) { m_input = input; }
    void setLocked(bool locked) { m_locked = locked; }
    void setHasInput(bool hasInput) { m_hasInput = hasInput; }

    // What a reader does with data it found: input and has-input flag set, then
    // the value set to the input under the lock rule.
    void assignInput(const T& input) {
        m_input = input;
        m_hasInput = true;
        setValue(m_input);
    }

protected:
    std::string m_name;
    T m_input;
    T m_value;
    bool m_locked = false;
    bool m_hasInput = false;
};

using TStringProperty = TProperty<std::string>;
using TIntProperty = TProperty<std::int32_t>;
using TBoolProperty = TProperty<bool>;
using TDoubleProperty = TProperty<double>;
using TDateProperty = TProperty<TDate>;

// A named per-period series. An empty input means "not given". The saved input is
// the copy an element keeps while it locks the series for a second pass. The property
// notes whether its value or input may have changed since the last reset (every access
// that can write either counts as a change), so that a reset of a series nothing has
// touched copies nothing.
class TMathVectorProperty {
public:
    explicit TMathVectorProperty(const std::string& name) : m_name(name) {}

    const std::string& getName() const { return m_name; }
    const TMathVector& getValue() const { return m_value; }
    const TMathVector& getInput() const { return m_input; }
    const TMathVector& getSavedInput() const { return m_savedInput; }
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    // Number of entries of the value.
    std::size_t size() const { return m_value.size(); }
    // True when the value is known, without reading it, to be the zeros a reset gave it:
    // nothing has written the series since a reset that found no input.
    bool holdsResetZeros() const { return !m_changedSinceReset && m_input.empty(); }
    // True when every entry of the value is +0.0. A value of n such entries without an input
    // is what a reset to the n periods of the timeline gives: it is then held as reset zeros,
    // so that the next reset copies nothing.
    bool holdsPositiveZeros(std::size_t n) {
        if (holdsResetZeros()) {
            return true;
        }
        if (!isPositiveZeros(m_value)) {
            return false;
        }
        if (m_input.empty() && m_value.size() == n) {
            m_changedSinceReset = false;
        }
        return true;
    }

    // value *= factors (a locked series fails first, different lengths fail with "size mismatch
    // in operator *="). Factors that keep +0.0 as it is (keepsPositiveZeros(factors), tested
    // once by a caller scaling many series) leave a value of n entries of +0.0 untouched: the
    // product has the same bits, and the series stays as it is for the next reset.
    void multiplyValueBy(const TMathVector& factors, bool factorsKeepZeros, std::size_t n) {
        if (factorsKeepZeros && !m_locked) {
            requireSameSize(m_value, factors, TIMES_ASSIGN_SIZE_ERROR);
            if (holdsPositiveZeros(n)) {
                return;
            }
        }
        getValueForUpdate() *= factors;
    }

    void setValue(const TMathVector& value) {
        requireUnlocked();
        m_changedSinceReset = true;
        m_value = value;
    }
    void setValue(TMathVector&& value) {
        requireUnlocked();
        m_changedSinceReset = true;
        m_value = std::move(value);
    }
    // The value for writing in place; fails first when the property is locked.
    TMathVector& getValueForUpdate() {
        requireUnlocked();
        m_changedSinceReset = true;
        return m_value;
    }
    // value += other's value (a locked series fails first, different lengths fail with "size
    // mismatch in operator +="). A series and an addend that both still hold the zeros of
    // their resets stay as they are: those zeros plus zeros are the same zeros, bit for bit,
    // and the series is left untouched for the next reset.
    void addValueOf(const TMathVectorProperty& other) {
        requireUnlocked();
        if (holdsResetZeros() && other.holdsResetZeros() && m_value.size() == other.m_value.size()) {
            return;
        }
        m_changedSinceReset = true;
        m_value += other.m_value;
    }
    void setInput(const TMathVector& input) {
        m_changedSinceReset = true;
        m_input = input;
    }
    void setInput(TMathVector&& input) {
        m_changedSinceReset = true;
        m_input = std::move(input);
    }
    // The input for writing in place (inputs are never locked).
    TMathVector& getInputForUpdate() {
        m_changedSinceReset = true;
        return m_input;
    }

    // What an element's reset does with the series, unless it is locked: the value becomes a
    // copy of a non-empty input, else n zeros. A value and an input that nothing has changed
    // since the last reset (a value of n entries, without input) already are that value.
    void resetValue(std::size_t n) {
        requireUnlocked();
        if (!m_changedSinceReset && (!m_input.empty() || m_value.size() == n)) {
            return;
        }
        if (!m_input.empty()) {
            m_value = m_input;
        } else {
            m_value.assignZeros(n);
        }
        m_changedSinceReset = false;
    }

    // Unless locked: the value's storage released (the value becomes empty), for a series
    // no longer read.
    void releaseValue() {
        if (!m_locked) {
            m_changedSinceReset = true;
            TMathVector().swap(m_value);
        }
    }

    void saveInputData() { m_savedInput = m_input; }
    // The input becomes a copy of the saved input; lengths must agree.
    void restoreInputData();

    // Adds every value entry after k into entry k and zeroes those entries;
    // an index at or past the last entry changes nothing.
    void foldValuesFrom(std::size_t k);
    // The reserve-analysis cut: the same folding, and the clearing of the entries
    // from k on, applied whether or not the property is locked.
    void foldValuesFromIgnoringLock(std::size_t k);
    void clearValuesFromIgnoringLock(std::size_t k);
    void clearInputFrom(std::size_t k);

private:
    void requireUnlocked() const {
        if (m_locked) {
            throwLockedPropertyError();
        }
    }

    std::string m_name;
    TMathVector m_input;
    TMathVector m_value;
    TMathVector m_savedInput;
    bool m_locked = false;
    bool m_changedSinceReset = true;
};

}  // namespace Kestrava
