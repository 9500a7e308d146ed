#pragma once

#include "../../LibFoundation/XmlCore/Property.h"

namespace Kestrava {

// The reset of an indicator value: unless locked, its input when it has one, else
// `absent` (0.0 for the totals, not-a-number for the values that may have none).
inline void resetIndicatorValue(TDoubleProperty& value, double absent) {
    if (!value.isLocked()) {
        value.setValue(value.hasInput() ? value.getInput() : absent);
    }
}

}  // namespace Kestrava
