#pragma once

#include "../FrameworkElement.h"

namespace Kestrava {

// Base of the cash-flow elements (every level of the asset hierarchy) and of the analyses.
class TCashflowElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void reset() = 0;
    virtual void calculate() = 0;
    virtual void multiplyBy(const TMathVector& factors) = 0;
};

}  // namespace Kestrava
