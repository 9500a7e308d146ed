#pragma once

#include "../../LibFoundation/XmlCore/Exception.h"
#include "../../LibFoundation/XmlCore/MathVector.h"
#include "LineScaling.h"

namespace Kestrava {

class TGenericCashflow;
class TMathVectorProperty;

// Whether a core discounts its lines: the nominal cores leave every period as it is,
// the discounted ones also multiply it by the document's discount factor.
enum class TDiscounting { NOMINAL, DISCOUNTED };

// What the nominal and the discounted cores of one calculated cash flow share: the two
// divisors and the cash flow, and the scaling of a line, period by period:
//
//   x(k) = (s(k) * w(k)) / d(k)              (nominal)
//   x(k) = ((s(k) * w(k)) / d(k)) * DF(k)    (discounted)
//
// w the document's evaluation weights (scope weights), d the volume divisor (1e6:
// millions) for volume lines or the money divisor (the document's money-unit factors)
// for money lines, the division skipped while the divisor is empty, DF the document's
// discount factors. A core is built on the stack for one calculation: it copies
// nothing of the cash flow and reads the series and the document's vectors whenever a
// line or a total is asked for.
template <TDiscounting D>
class TAnalyticCashflowCore {
public:
    static constexpr TDiscounting DISCOUNTING = D;

    // The volume divisor := value in every period of the cash flow's timeline.
    void setVolumeDivisor(double value);
    // The money divisor := a copy of divisor.
    void setMonetaryUnitDivisor(const TMathVector& divisor);

    TGenericCashflow* getGenericCashflow() const { return m_pGenericCashflow; }

protected:
    // A null cash flow: TException "pointer with null memory address" at the core's own
    // source and site.
    TAnalyticCashflowCore(TGenericCashflow* pGenericCashflow, const char* sourceFile, const TErrorSite& nullCashflow);

    TLineScaling getVolumeScaling() const { return getScaling(m_volumeUnitDivisor); }
    TLineScaling getMoneyScaling() const { return getScaling(m_monetaryUnitDivisor); }

    TMathVector m_volumeUnitDivisor;
    TMathVector m_monetaryUnitDivisor;
    TGenericCashflow* m_pGenericCashflow;

private:
    TLineScaling getScaling(const TMathVector& divisor) const;
};

// The 25 totals of one calculated cash flow (the nominal or the discounted cash-flow
// indicator's core): every period of a line is scaled as above, then the periods are
// added in order,
//
//   total(s) = 0.0 + sum over k of x(k);
//
// the net cash flow's total (netCashflow or netPresentValue, the thin types name it);
// financialExposition the smallest running sum of the net cash flow line,
// c(k) = c(k-1) + x(k), c(0) = x(0) (0.0 without periods; it may be positive);
// governmentTake the ratio of the taxes to the pre-tax cash flow (GovernmentTake.h).
// Vectors of different lengths raise the size errors of the element-wise operations
// ("size mismatch in operator *=", "... /=", "... +=", "... -=").
template <TDiscounting D>
class TAnalyticCashflowTotals : public TAnalyticCashflowCore<D> {
public:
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
    double getFinancialExposition() const;
    double getGovernmentTake() const;

protected:
    using TAnalyticCashflowCore<D>::TAnalyticCashflowCore;

    // The total of netCashflow.
    double getNetTotal() const;

private:
    double getVolumeTotal(const TMathVectorProperty& series) const;
    double getMoneyTotal(const TMathVectorProperty& series) const;
};

// The per-period lines of one calculated cash flow (the nominal or the discounted
// cash-flow report's core): line(k) = x(k).
template <TDiscounting D>
class TAnalyticCashflowLines : public TAnalyticCashflowCore<D> {
public:
    // The report series `line` := the volume (money) line of the cash-flow series. The
    // size errors of the element-wise steps come first and leave `line` as it was; a
    // locked `line` fails with "Cannot modify a locked property.".
    void storeVolumeLine(const TMathVectorProperty& series, TMathVectorProperty& line) const;
    void storeMoneyLine(const TMathVectorProperty& series, TMathVectorProperty& line) const;

protected:
    using TAnalyticCashflowCore<D>::TAnalyticCashflowCore;

private:
    static void storeLine(const TLineScaling& scaling, const TMathVectorProperty& series, TMathVectorProperty& line);
};

extern template class TAnalyticCashflowCore<TDiscounting::NOMINAL>;
extern template class TAnalyticCashflowCore<TDiscounting::DISCOUNTED>;
extern template class TAnalyticCashflowTotals<TDiscounting::NOMINAL>;
extern template class TAnalyticCashflowTotals<TDiscounting::DISCOUNTED>;
extern template class TAnalyticCashflowLines<TDiscounting::NOMINAL>;
extern template class TAnalyticCashflowLines<TDiscounting::DISCOUNTED>;

}  // namespace Kestrava
