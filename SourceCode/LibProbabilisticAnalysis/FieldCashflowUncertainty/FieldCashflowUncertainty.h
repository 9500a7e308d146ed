#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/CashflowUncertainty.h"

namespace Kestrava {

// The uncertainty of a field ("fieldCashflowUncertainty", under a block uncertainty): it
// binds the TFieldCashflow of its nodeId below the block its parent bound and holds project
// uncertainties. Its own permutation of the context's levels, drawn at its reset, gives in
// scenario i the level levels[i] that every project uncertainty below it receives, so that
// all oil and gas uncertainties of the field share one level per scenario. The block
// uncertainty above simulates its projects.
class TFieldCashflowUncertainty : public TCashflowUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TFieldCashflowUncertainty, "fieldCashflowUncertainty");

    using TCashflowUncertainty::TCashflowUncertainty;

    // nodeId, the field's permutation (two engine outputs per level), then the reset of
    // every project uncertainty, in child order.
    void reset() override;
    // The field bound below the element of the parent (a parent that is no cash-flow
    // uncertainty: "null pointer address for element", line 53), then the update of every
    // project uncertainty, in child order.
    void update() override;
    // simulateUncertainty(i, levels[i]) of every project uncertainty, in child order.
    void simulateProjectUncertainties(std::size_t scenarioIndex);

    const std::vector<double>& getProbabilityLevels() const { return m_probabilityLevels; }

private:
    std::vector<double> m_probabilityLevels;
};

}  // namespace Kestrava
