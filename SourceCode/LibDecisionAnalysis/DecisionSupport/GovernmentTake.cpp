/*
 * Divides the scaled total of taxes, net of the credit, by the scaled total of the pre-tax cash
 * flow. The two groups of series are each checked against their own first series and then against
 * the scaling, and only after that are they summed.
 */
#include "GovernmentTake.h"

#include <cmath>

#include "../GenericCashflow/GenericCashflow.h"
#include "../GenericCashflow/SeriesOperations.h"

namespace Kestrava {

using SeriesOperations::MINUS_ASSIGN_SIZE_ERROR;
using SeriesOperations::PLUS_ASSIGN_SIZE_ERROR;
using SeriesOperations::requireSameSize;

double computeGovernmentTake(const TGenericCashflow& cashflow, const TLineScaling& scaling) {
    const TMathVector& petroleumTax = cashflow.petroleumTaxPayment.getValue();
    const TMathVector& incomeTax = cashflow.incomeTaxPayment.getValue();
    const TMathVector& credit = cashflow.creditTaxRecovery.getValue();
    // All length checks come before the loops, which index the series and the scaling without
    // bounds tests. Each error text names the operation that combines the series.
    requireSameSize(petroleumTax, incomeTax, PLUS_ASSIGN_SIZE_ERROR);
    requireSameSize(petroleumTax, credit, MINUS_ASSIGN_SIZE_ERROR);
    scaling.requireLength(petroleumTax.size());

    const TMathVector& revenue = cashflow.totalRevenue.getValue();
    const TMathVector& bonus = cashflow.investmentSignatureBonus.getValue();
    const TMathVector& exploration = cashflow.investmentExplorationPhase.getValue();
    const TMathVector& production = cashflow.investmentProductionPhase.getValue();
    const TMathVector& abandonment = cashflow.investmentAbandonmentPhase.getValue();
    const TMathVector& residual = cashflow.residualValue.getValue();
    const TMathVector& operational = cashflow.operationalCost.getValue();
    const TMathVector& other = cashflow.otherExpenses.getValue();
    requireSameSize(revenue, bonus, MINUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, exploration, MINUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, production, MINUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, abandonment, MINUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, residual, PLUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, operational, MINUS_ASSIGN_SIZE_ERROR);
    requireSameSize(revenue, other, MINUS_ASSIGN_SIZE_ERROR);
    scaling.requireLength(revenue.size());

    double taxes = 0.0;
    for (std::size_t k = 0; k < petroleumTax.size(); ++k) {
        // The credit lowers the tax before scaling: 30 + 20 - 5 passes 45 to the scaling.
        taxes += scaling.at(petroleumTax[k] + incomeTax[k] - credit[k], k);
    }
    double preTax = 0.0;
    for (std::size_t k = 0; k < revenue.size(); ++k) {
        // The residual value is the one item added back: 200 - 10 - 20 - 30 - 0 + 5 - 40 - 5 gives
        // 100, and with the 45 above and unit scaling the take is 0.45.
        preTax += scaling.at(revenue[k] - bonus[k] - exploration[k] - production[k] - abandonment[k] + residual[k] -
                                 operational[k] - other[k],
                             k);
    }
    const double take = taxes / preTax;
    // A zero pre-tax sum, including that of empty series, gives infinity or not-a-number, reported
    // as 0.0. A negative sum still yields a finite share and is returned as it is.
    return std::isfinite(take) ? take : 0.0;
}

}  // namespace Kestrava
