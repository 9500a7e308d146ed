#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/CashflowUncertainty.h"

namespace Kestrava {

// The uncertainty of a block ("blockCashflowUncertainty", a child of the settings): it binds
// the TBlockCashflow of its nodeId in the analysed tree and holds project and field
// uncertainties. Its own permutation of the context's levels gives in scenario i the level
// levels[i] of every project uncertainty directly below it; a field uncertainty gives its
// projects its own level.
//
// Order (for a fixed seed it decides which permutation each element receives):
//   reset    nodeId, the block's permutation, every project uncertainty (child order), then
//            every field uncertainty (child order): one pass per class
//   update   the block bound, then the projects, then the fields, in the same manner
//   scenario one pass in child order: a project gets (i, levels[i]), a field has each of
//            its projects simulated at the field's level
// so children [field F, project P] are reset and updated P first, but simulated F first.
class TBlockCashflowUncertainty : public TCashflowUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TBlockCashflowUncertainty, "blockCashflowUncertainty");

    using TCashflowUncertainty::TCashflowUncertainty;

    void reset() override;
    // The block is searched below the analysis at the document's root (none: "pointer with
    // null memory address", FrameworkElement line 421).
    void update() override;
    void simulateUncertainty(std::size_t scenarioIndex);

    const std::vector<double>& getProbabilityLevels() const { return m_probabilityLevels; }

private:
    std::vector<double> m_probabilityLevels;
};

}  // namespace Kestrava
