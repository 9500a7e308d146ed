#pragma once

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the account items (revenue, capex, opex and expense items).
class TSubaccountElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void reset() = 0;
    virtual void calculate() = 0;
};

}  // namespace Kestrava
