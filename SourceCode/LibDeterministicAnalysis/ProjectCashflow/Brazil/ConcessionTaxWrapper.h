#pragma once

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {

class TCapexAccount;
class TExpenseAccount;
class TOpexAccount;
class TProjectContext;
class TRevenueAccount;

namespace Brazil {

namespace DeductionItems {
class TDepreciationRuns;
}

class TConcessionTaxAccount;

// The project series of a concession tax account: production, gross revenues and the
// deductions of the special participation. With t the project type (0-1 exploration,
// 2-3 production), "flagged" items those whose enableDeductionPetroleumTax is true, net
// cost = expectedValue - opportunityCost - creditTaxRecovery and P the operation period
// [operationBeginDate, operationLastDate):
//   energetic oil and gas BOE, oil and gas gross revenue: copies of the revenue account's
//   intangible investment (flagged, net cost): exploration or production deduction by t
//   tangible depreciation (flagged, net cost), by depreciationMethod: 0 the given
//     depreciation series, 1 straight line over usefulLife within P, 2 units of production
//     on the block's production in the project's producing periods (an exploration project
//     without that production deducts the net cost when spent)
//   abandonment (flagged, production projects): expectedValue - creditTaxRecovery
//     provisioned straight-line from the first month of P
//   fixed opex (flagged): net cost; variable opex (flagged): expectedValue - creditTaxRecovery
//   imported gas cost: copy of the opex account's
//   contingent expenses (flagged): net cost as incurred, and also their depreciation
//   research and development, land-owner royalty, other government obligations: copies of
//     the expense account's (a frozen obligation taken before working-interest scaling)
// The royalty deduction, the other special-participation deductions (an input), the
// whole-field series and the increments are the regime's.
class TConcessionTaxWrapper {
public:
    explicit TConcessionTaxWrapper(TConcessionTaxAccount* pConcessionTaxAccount);
    void calculate();

    // m_unitOfProductionBase := the block's accumulated volumetric BOE, zero in the periods
    // where the project itself produces nothing.
    void copyRegimeSeries();
    void calculateExplorationDepreciation();
    void calculateProductionDepreciation();
    void calculateAbandonmentProvisioning();
    void calculateContingentExpenseDepreciation();
    // Straight-line depreciation of the investment over usefulLife years within the period.
    TMathVector linearDepreciation(const TMathVector& investment, double usefulLife, const TDatePeriod& period) const;
    // Units-of-production depreciation on m_unitOfProductionBase from the period's first day.
    TMathVector unitOfProductionDepreciation(const TMathVector& investment, const TDatePeriod& period) const;

private:
    // The depreciation runs on the account's kept calculators.
    DeductionItems::TDepreciationRuns depreciationRuns() const;

    TConcessionTaxAccount* m_pConcessionTaxAccount;
    // The project's accounts, context and depreciation period, found once per calculate.
    const TRevenueAccount* m_pRevenueAccount = nullptr;
    const TCapexAccount* m_pCapexAccount = nullptr;
    const TOpexAccount* m_pOpexAccount = nullptr;
    const TExpenseAccount* m_pExpenseAccount = nullptr;
    const TProjectContext* m_pProjectContext = nullptr;
    TDatePeriod m_depreciationPeriod{TDate(), TDate()};
};

}  // namespace Brazil
}  // namespace Kestrava
