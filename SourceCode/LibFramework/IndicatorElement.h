#pragma once

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the indicators attached to every cash-flow element.
class TIndicatorElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void createChildren() = 0;
    virtual void reset() = 0;
    virtual void calculate(double scenarioValue) = 0;
};

}  // namespace Kestrava
