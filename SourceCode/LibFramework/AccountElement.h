#pragma once

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the accounts: the elements that hold one family of per-period series of
// a cash flow. Accounts are reset, scaled and aggregated; their callers fill them.
class TAccountElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void reset() = 0;
    virtual void calculate() = 0;
    virtual void multiplyBy(const TMathVector& factors) = 0;
};

// Base of the petroleum tax accounts of the fiscal regimes.
class TPetroleumTaxAccount : public TAccountElement {
public:
    using TAccountElement::TAccountElement;
    // Adds an account of the same concrete class into this one.
    virtual void add(const TPetroleumTaxAccount& other) = 0;
    // Per-period total of the petroleum taxes that the account charges its project.
    virtual TMathVector getTaxPayment() = 0;
};

}  // namespace Kestrava
