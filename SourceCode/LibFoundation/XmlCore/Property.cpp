/*
 * Holds the out-of-line writes to a per-period series, each of which marks the series as changed
 * so that the next reset does not skip its work.
 */
#include "Property.h"

#include <stdexcept>

namespace Kestrava {

void throwLockedPropertyError() { throw std::runtime_error("Cannot modify a locked property."); }

void TMathVectorProperty::restoreInputData() {
    // Checked before anything is written, so a failure leaves the input and the change flag as
    // they were.
    if (m_savedInput.size() != m_input.size()) {
        throw std::runtime_error("TMathVectorProperty::restoreInputData: size mismatch.");
    }
    m_changedSinceReset = true;
    m_input = m_savedInput;
}

void TMathVectorProperty::foldValuesFrom(std::size_t k) {
    requireUnlocked();
    foldValuesFromIgnoringLock(k);
}

void TMathVectorProperty::foldValuesFromIgnoringLock(std::size_t k) {
    m_changedSinceReset = true;
    if (k + 1 >= m_value.size()) {
        return;
    }
    for (std::size_t i = k + 1; i < m_value.size(); ++i) {
        // With k = 1 the value {1, 2, 3, 4} becomes {1, 9, 0, 0}.
        m_value[k] += m_value[i];
        m_value[i] = 0.0;
    }
}

void TMathVectorProperty::clearValuesFromIgnoringLock(std::size_t k) {
    m_changedSinceReset = true;
    for (std::size_t i = k; i < m_value.size(); ++i) {
        m_value[i] = 0.0;
    }
}

void TMathVectorProperty::clearInputFrom(std::size_t k) {
    m_changedSinceReset = true;
    // The length stays, so a cleared input is still non-empty and a reset copies its zeros.
    for (std::size_t i = k; i < m_input.size(); ++i) {
        m_input[i] = 0.0;
    }
}

}  // namespace Kestrava
