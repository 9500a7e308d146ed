#pragma once

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/CashflowUncertainty.h"

namespace Kestrava {

class TCapexAccountUncertainty;
class TOpexAccountUncertainty;
class TRevenueAccountUncertainty;

// The uncertainty of a project ("projectCashflowUncertainty", under a block or a field
// uncertainty): it binds the TProjectCashflow of its nodeId below the element of its parent
// uncertainty and holds exactly one revenue, one capex and one opex account uncertainty,
// created with it (each reached as the first child of exactly its class).
//
// Scenario i at the level p of the block or field above, in this order:
//   1. the revenue account uncertainty (oil, then gas, then the fraction rates);
//   2. the capex item uncertainties (intangible, tangible, abandonment), at their own levels;
//   3. the fixed opex item uncertainties, at their own levels;
//   4. f := the revenue account uncertainty's oil factor, read now;
//   5. expectedValue of every variable opex item of the bound opex account *= f.
// A project uncertainty without any item uncertainty thus still moves its variable opex
// and fraction rates with the Brent ratio after the evaluation index.
class TProjectCashflowUncertainty : public TCashflowUncertainty {
public:
    KESTRAVA_DEFAULT_TAG(TProjectCashflowUncertainty, "projectCashflowUncertainty");

    // The element, then the revenue, capex and opex account uncertainties, each unless a
    // child of exactly its class is there.
    TProjectCashflowUncertainty(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TProjectCashflowUncertainty() override;

    // nodeId, then the revenue, capex and opex account uncertainties, in this order.
    void reset() override;
    // The project bound below the parent's element (a parent that is no cash-flow
    // uncertainty: "null pointer address for element", line 55), then the three account
    // uncertainties, in the same order.
    void update() override;
    // Scenario i at the level p, described above.
    void simulateUncertainty(std::size_t scenarioIndex, double probabilityLevel);

    TRevenueAccountUncertainty& getRevenueAccountUncertainty() const;
    TCapexAccountUncertainty& getCapexAccountUncertainty() const;
    TOpexAccountUncertainty& getOpexAccountUncertainty() const;
};

}  // namespace Kestrava
