#pragma once

#include "../../LibFoundation/XmlCore/MathVector.h"
#include "LineScaling.h"

namespace Kestrava {

class TGenericCashflow;
class TMathVectorProperty;

// The discounted totals of one calculated cash flow: every period of a line is
// weighted, divided and discounted, then the periods are added in order:
//
//   total(s) = 0.0 + sum over k of ((s(k) * w(k)) / d(k)) * DF(k)
//
// w the document's evaluation weights (scope weights), d the volume divisor (1e6:
// millions) for volume lines or the money divisor (the document's money-unit factors)
// for money lines, the division skipped while the divisor is empty, DF the document's
// discount factors. netPresentValue is the total of netCashflow; financialExposition
// the smallest running sum of the discounted net cash flow, c(k) = c(k-1) + x(k),
// c(0) = x(0) (0.0 without periods; it may be positive); governmentTake the ratio of
// the discounted taxes to the discounted pre-tax cash flow (GovernmentTake.h).
//
// A calculator built on the stack for one calculation: it copies nothing of the cash
// flow and reads the series and the document's vectors whenever a total is asked
// for. Vectors of different lengths raise the size errors of the element-wise
// operations ("size mismatch in operator *=", "... /=", "... +=", "... -=").
class TAnalyticDiscountedCashflowIndicator {
public:
    // A null cash flow: TException "pointer with null memory address" (line 24).
    explicit TAnalyticDiscountedCashflowIndicator(TGenericCashflow* pGenericCashflow);

    // The volume divisor := value in every period of the cash flow's timeline.
    void setVolumeDivisor(double value);
    // The money divisor := a copy of divisor.
    void setMonetaryUnitDivisor(const TMathVector& divisor);

    double getMarketedOilVolumeBbl() const;
    double getMarketedGasVolumeM3() const;
    double getVolumetricMarketedTotalVolumeBoe() const;
    double getEconomicMarketedTotalVolumeBoe() const;
    double getProducedOilVolumeBbl() const;
    double getProducedGasVolumeM3() const;
    double getVolumetricProducedTotalVolumeBoe() const;
    double getEnergeticProducedTotalVolumeBoe() const;
    double getDirectRevenue() const;
    double getIndirectRevenue() const;
    double getInvestmentSignatureBonus() const;
    double getInvestmentExplorationPhase() const;
    double getInvestmentProductionPhase() const;
    double getInvestmentAbandonmentPhase() const;
    double getResidualValue() const;
    double getOperationalCost() const;
    double getOtherExpenses() const;
    double getPetroleumTaxPayment() const;
    double getIncomeTaxPayment() const;
    double getCreditTaxRecovery() const;
    double getTotalRevenue() const;
    double getTotalExpense() const;
    double getNetPresentValue() const;
    double getFinancialExposition() const;
    double getGovernmentTake() const;

private:
    TLineScaling getScaling(const TMathVector& divisor) const;
    double getVolumeTotal(const TMathVectorProperty& series) const;
    double getMoneyTotal(const TMathVectorProperty& series) const;

    TMathVector m_volumeUnitDivisor;
    TMathVector m_monetaryUnitDivisor;
    TGenericCashflow* m_pGenericCashflow;
};

}  // namespace Kestrava
