#pragma once

namespace Kestrava {
namespace Brazil {

class TProductionSharingTaxAccount;

// The production-sharing half of a project's petroleum-tax step: fills the project series
// of its account from the project's own accounts and items before the regime charges it.
// "Flagged" items are those whose enableDeductionPetroleumTax is set, in sibling order.
//   production and gross revenues     := the revenue account's series of the same names
//   recoveryInvestmentExplorationPhase += net cost of the flagged intangible, then tangible
//                                         items (exploration projects, types 0 and 1)
//   recoveryInvestmentProductionPhase  += the same (production projects, types 2 and 3)
//   recoveryProvisioningAbandonmentPhase += the straight-line provision, over the operation
//                                         window, of expectedValue - creditTaxRecovery of each
//                                         flagged abandonment item (production projects)
//   recoveryFixedOperationalCost      += net cost of the flagged fixed opex items
//   recoveryVariableOperationalCost   += expectedValue - creditTaxRecovery of the flagged
//                                         variable opex items
//   recoveryImportedGasVariableCost   := the opex account's importedGasVariableCost
//   recoveryConsumedGasVariableCost   := sum over the gas items of the consumed gas cost
//   recoveryContingentExpense         += net cost of the flagged contingent expense items
// (net cost = expectedValue - opportunityCost - creditTaxRecovery). Capital is thus
// recoverable when spent, abandonment spread over the operation, operating costs when
// incurred. The inputs (further cost, its reduction, producing wells) and the regime's
// series are not written here.
class TProductionSharingTaxWrapper {
public:
    explicit TProductionSharingTaxWrapper(TProductionSharingTaxAccount& account);

    void calculate();
    void calculateExplorationInvestmentRecovery();
    void calculateProductionInvestmentRecovery();
    void calculateAbandonmentProvisioning();

private:
    TProductionSharingTaxAccount* m_pProductionSharingTaxAccount;
};

}  // namespace Brazil
}  // namespace Kestrava
