#pragma once

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the reports attached to every cash-flow element.
class TReportElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void createChildren() = 0;
    virtual void reset() = 0;
    virtual void calculate(double scenarioValue) = 0;
};

}  // namespace Kestrava
