#pragma once

#include <string>
#include <vector>

#include "LibDecisionAnalysis/FiscalLibrary/FiscalCalendar.h"
#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/MathVector.h"

namespace Kestrava {
namespace Brazil {

// Concession surface rental, paid per unit of area and year by phase. The exploration
// phase E is the timeline intersected with the validity period and with the span from the
// signature date to the day before the commercial declaration (or, without a commercial
// declaration, to the investment period's last day). Pieces of calendar months are walked
// from E's first day (the first piece ends with its calendar month, the next ones are
// whole months) while a piece's last day L is not after the investment period's last day.
// The phase of a piece, by L: exploration when L <= last day of E; otherwise development
// while the operation period is absent or has not begun by L; otherwise production.
//   value = (days of the piece / 366.25) x rate x area of the phase,
// added, when positive, to the period holding the piece's first day. With the currency code
// "USD" the result is divided by the exchange rate, a non-finite quotient becoming 0.
class TSurfaceRentalCalculator {
public:
    explicit TSurfaceRentalCalculator(const std::vector<TDatePeriod>& periods);

    void calculate();
    // The exploration phase E (absent or empty when no day qualifies).
    TDatePeriod getExplorationPeriod() const;

    std::vector<TDatePeriod> m_periods;
    // The calendar months of the periods when the caller holds them (the document's), else null:
    // the calculation then works them out itself.
    const FiscalCalendar::TMonthTable* m_pMonthTable = nullptr;
    TDatePeriod m_validityPeriod;                 // absent until set
    TDate m_signatureDate;                        // absent until set
    TDate m_commercialDeclarationDate;            // absent until set
    TDatePeriod m_investmentPeriod;               // absent until set; bounds the walk
    TDatePeriod m_operationPeriod;                // absent until set
    double m_explorationSurfaceRentalRate = 0.0;  // national currency per unit of area and year
    double m_developmentSurfaceRentalRate = 0.0;
    double m_productionSurfaceRentalRate = 0.0;
    double m_explorationFieldArea = 0.0;
    double m_developmentFieldArea = 0.0;
    double m_productionFieldArea = 0.0;
    TMathVector m_exchangeRate;  // per period, read with the currency code "USD" only
    std::string m_currencyCode;
    TMathVector m_result;
};

}  // namespace Brazil
}  // namespace Kestrava
