#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "SubaccountUncertainty.h"

namespace Kestrava {

// The uncertainty of a capex or fixed-opex item of class TItem, whose primary series is
// expectedValue. It holds its own permutation of the context's probability levels, drawn at
// its reset (two engine outputs per level), and uses entry i in scenario i:
//   expectedValue := row(i)  or  expectedValue * m(levels[i]);   then  expectedValue *= r
// r the scenario's Brent ratio (SubaccountUncertainty.h).
template <class TItem>
class TExpectedValueUncertainty : public TSubaccountUncertainty {
public:
    // nodeId, a fresh permutation of the context's levels, the model.
    void reset() override { resetWithOwnLevels(m_probabilityLevels); }
    // The TItem of this nodeId under the bound account, then the model's update.
    void update() override {
        m_pSubaccountElement = getSubaccountElementPointer<TItem>();
        updateStochasticSimulationModel();
    }
    // Scenario i; the failures of the class's sites (no model, a model of another class).
    void simulateUncertainty(std::size_t scenarioIndex) {
        simulateExpectedValue(requireBoundItem(m_pSubaccountElement).expectedValue, m_probabilityLevels, scenarioIndex,
                              m_sites);
    }

    const std::vector<double>& getProbabilityLevels() const { return m_probabilityLevels; }
    TItem* getSubaccountElement() const { return m_pSubaccountElement; }

protected:
    TExpectedValueUncertainty(TXmlDocument* pOwnerDocument, const std::string& name, const TSimulationErrorSites& sites)
        : TSubaccountUncertainty(pOwnerDocument, name), m_sites(sites) {}

private:
    std::vector<double> m_probabilityLevels;
    TItem* m_pSubaccountElement = nullptr;
    const TSimulationErrorSites& m_sites;
};

}  // namespace Kestrava
