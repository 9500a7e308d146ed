#pragma once

namespace Kestrava {

class TCapexAccount;

// Fills a project's capex account from its items, by project kind (projectEnumValue 0-1
// exploration, 2-3 production):
//   exploration: investmentExplorationPhase = sum intangible + sum tangible expectedValue,
//                residualValueExplorationPhase = sum tangible residualValue
//   production:  investmentProductionPhase = sum intangible + sum tangible expectedValue,
//                investmentAbandonmentPhase = sum abandonment expectedValue,
//                residualValueProductionPhase = sum tangible residualValue
// A project holds no signature bonus: a non-zero investmentSignatureBonus is refused.
class TCapexWrapper {
public:
    explicit TCapexWrapper(TCapexAccount* pCapexAccount);
    void calculate();

private:
    void calculateExplorationInvestment();
    void calculateProductionInvestment();

    TCapexAccount* m_pCapexAccount;
};

}  // namespace Kestrava
