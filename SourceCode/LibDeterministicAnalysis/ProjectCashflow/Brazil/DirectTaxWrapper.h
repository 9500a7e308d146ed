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

class TDirectTaxAccount;

// The income-tax base of a project in its direct tax account. With t the project type
// (0-1 exploration, 2-3 production), "flagged" items those whose enableDeductionIncomeTax
// is true, net cost = expectedValue - opportunityCost - creditTaxRecovery, and P the
// operation period [operationBeginDate, operationLastDate):
//   directRevenue = the revenue account's direct revenue; indirectTaxableRevenue copied
//   intangible investment (flagged, net cost): exploration or production deduction by t
//   tangible depreciation (flagged, net cost), by depreciationMethod: 0 the given
//     depreciation series, 1 straight line over usefulLife within P, 2 units of production
//     on the block's production in the project's producing periods (an exploration project
//     without that production deducts the net cost when spent)
//   abandonment (flagged, production projects): expectedValue when spent
//   fixed opex (flagged): net cost; variable opex (flagged): expectedValue - creditTaxRecovery
//   imported gas cost, research and development, land-owner royalty, other government
//     obligations, local-content and other taxable penalties: copies of the accounts'
//   contingent expenses (flagged): net cost when usefulLife <= 0, and their depreciation
//   deductionPetroleumTax = the petroleum taxes charged to the project
// The partnership series must be zero at this point.
class TDirectTaxWrapper {
public:
    explicit TDirectTaxWrapper(TDirectTaxAccount* pDirectTaxAccount);
    void calculate();

    void copyRegimeSeries();
    void calculateExplorationDepreciation();
    void calculateProductionDepreciation();
    void calculateContingentExpenseDepreciation();
    // Straight-line depreciation of the investment over usefulLife years within the period.
    TMathVector linearDepreciation(const TMathVector& investment, double usefulLife, const TDatePeriod& period) const;
    // Units-of-production depreciation on m_unitOfProductionBase from the period's first day.
    TMathVector unitOfProductionDepreciation(const TMathVector& investment, const TDatePeriod& period) const;

private:
    // The depreciation runs on the account's kept calculators.
    DeductionItems::TDepreciationRuns depreciationRuns() const;

    TDirectTaxAccount* m_pDirectTaxAccount;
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
