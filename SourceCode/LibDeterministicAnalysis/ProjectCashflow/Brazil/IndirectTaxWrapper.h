#pragma once

namespace Kestrava {
namespace Brazil {

class TIndirectTaxAccount;

// The indirect-tax step of a project: the tax credits of its cost items,
//   creditTaxRecovery = sum over the capex items (intangible, tangible, abandonment)
//                     + (sum fixed opex + sum variable opex) + sum contingent expense items
// of their creditTaxRecovery. Nothing else of the account is written.
class TIndirectTaxWrapper {
public:
    explicit TIndirectTaxWrapper(TIndirectTaxAccount* pIndirectTaxAccount);
    void calculate();

private:
    TIndirectTaxAccount* m_pIndirectTaxAccount;
};

}  // namespace Brazil
}  // namespace Kestrava
