#pragma once

#include "FrameworkElement.h"

namespace Kestrava {

// Base of the contexts: the analysis-wide decision context and the asset contexts.
// reset brings the context's values back to its inputs; update derives what the
// context computes from them.
class TContextElement : public TFrameworkElement {
public:
    using TFrameworkElement::TFrameworkElement;
    virtual void reset() = 0;
    virtual void update() = 0;
};

}  // namespace Kestrava
