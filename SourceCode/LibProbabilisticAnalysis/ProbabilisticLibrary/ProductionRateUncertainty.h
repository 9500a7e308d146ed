#pragma once

#include <cstddef>
#include <string>

#include "SubaccountUncertainty.h"

namespace Kestrava {

// The uncertainty of an oil or gas item of class TItem: its main rate MainRate and the
// companion rates CompanionRates that go with it. It draws no levels of its own: the block
// or field above passes its level, which all revenue uncertainties below it share in a
// scenario.
//   multiplier:   main *= m(p), then each companion *= m(p), in order
//   replacement:  main := row(i), then each companion *= row(i) / old main (not finite: 1.0)
template <class TItem, TMathVectorProperty TItem::*MainRate, TMathVectorProperty TItem::*... CompanionRates>
class TProductionRateUncertainty : public TSubaccountUncertainty {
public:
    // nodeId, then the model.
    void reset() override { resetWithoutOwnLevels(); }
    // The TItem of this nodeId under the bound account, then the model's update.
    void update() override {
        m_pSubaccountElement = getSubaccountElementPointer<TItem>();
        updateStochasticSimulationModel();
    }
    // Scenario i at the level p; the failures of the class's sites.
    void simulateUncertainty(std::size_t scenarioIndex, double probabilityLevel) {
        TItem& item = requireBoundItem(m_pSubaccountElement);
        simulateProductionRates(item.*MainRate, {&(item.*CompanionRates)...}, scenarioIndex, probabilityLevel, m_sites);
    }

    TItem* getSubaccountElement() const { return m_pSubaccountElement; }

protected:
    TProductionRateUncertainty(TXmlDocument* pOwnerDocument, const std::string& name,
                               const TSimulationErrorSites& sites)
        : TSubaccountUncertainty(pOwnerDocument, name), m_sites(sites) {}

private:
    TItem* m_pSubaccountElement = nullptr;
    const TSimulationErrorSites& m_sites;
};

}  // namespace Kestrava
