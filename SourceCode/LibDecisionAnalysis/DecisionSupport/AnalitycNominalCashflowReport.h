#pragma once

#include "../../LibFoundation/XmlCore/MathVector.h"
#include "LineScaling.h"

namespace Kestrava {

class TGenericCashflow;
class TMathVectorProperty;

// The per-period lines of the nominal cash-flow report of one calculated cash flow:
//
//   line(k) = (s(k) * w(k)) / d(k)
//
// w the document's evaluation weights (scope weights), d the volume divisor (1e6:
// millions) for volume lines or the money divisor (the document's money-unit factors)
// for money lines, the division skipped while the divisor is empty.
// A calculator built on the stack for one calculation of the report; it reads the
// series and the document's vectors when a line is asked for.
class TAnalyticNominalCashflowReport {
public:
    // A null cash flow: TException "pointer with null memory address" (line 22).
    explicit TAnalyticNominalCashflowReport(TGenericCashflow* pGenericCashflow);

    // The volume divisor := value in every period of the cash flow's timeline.
    void setVolumeDivisor(double value);
    // The money divisor := a copy of divisor.
    void setMonetaryUnitDivisor(const TMathVector& divisor);

    // The report series `line` := the volume (money) line of the cash-flow series. The
    // size errors of the element-wise steps come first and leave `line` as it was; a
    // locked `line` fails with "Cannot modify a locked property.".
    void storeVolumeLine(const TMathVectorProperty& series, TMathVectorProperty& line) const;
    void storeMoneyLine(const TMathVectorProperty& series, TMathVectorProperty& line) const;

    TGenericCashflow* getGenericCashflow() const { return m_pGenericCashflow; }

private:
    void storeLine(const TMathVectorProperty& series, const TMathVector& divisor, TMathVectorProperty& line) const;

    TMathVector m_volumeUnitDivisor;
    TMathVector m_monetaryUnitDivisor;
    TGenericCashflow* m_pGenericCashflow;
};

}  // namespace Kestrava
