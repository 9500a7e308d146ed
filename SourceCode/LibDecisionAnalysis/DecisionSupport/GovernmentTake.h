#pragma once

#include "LineScaling.h"

namespace Kestrava {

class TGenericCashflow;

// The government take of a cash flow, the share of the pre-tax cash flow paid to
// the government, each period scaled by the line scaling x(.) of the caller:
//
//   a(k) = x(petroleumTaxPayment(k) + incomeTaxPayment(k) - creditTaxRecovery(k))
//   b(k) = x(totalRevenue(k) - investmentSignatureBonus(k) - investmentExplorationPhase(k)
//            - investmentProductionPhase(k) - investmentAbandonmentPhase(k)
//            + residualValue(k) - operationalCost(k) - otherExpenses(k))
//   take = (sum a) / (sum b), each sum from 0.0 in period order; 0.0 when not finite.
//
// The series are combined left to right in the order written. Series of another
// length than petroleumTaxPayment (for a) or totalRevenue (for b) raise the
// "size mismatch in operator +=" / "-=" errors; the scaling its own size errors.
double computeGovernmentTake(const TGenericCashflow& cashflow, const TLineScaling& scaling);

}  // namespace Kestrava
