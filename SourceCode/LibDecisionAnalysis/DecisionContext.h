#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "../LibFoundation/XmlCore/Dates.h"
#include "../LibFoundation/XmlCore/EnumProperty.h"
#include "../LibFramework/ContextElement.h"

namespace Kestrava {

// The assumptions of a whole analysis and its time model. Always built as one of
// its derived contexts ("deterministicContext", "probabilisticContext",
// "sensitivityContext") directly under the analysis; every element reaches it with
// getContext<TDecisionContext>.
//
// Time model, with the effective values of the properties:
//   n         = (timeHorizonLength * 12) / timePeriodLength      (integer division;
//               months that do not fill a whole period are dropped)
//   B_i       = 1 January of initialCashflowYear + i * timePeriodLength months, 00:00
//   instant_i = B_i                      (cashPositionEnumValue 0)
//             = B_i + (B_i+1 - B_i) / 2  (1: the exact midpoint, to the microsecond)
//             = B_i+1 - 1 day            (otherwise: 00:00 of the period's last day)
//   d_i       = whole seconds of (instant_i - evaluationDate at 00:00) / 86400.0
//   DF_i(r)   = (1 + r) ^ -(d_i / 365.25)
// A year outside 1400..9999 raises the date library's own range error.
class TDecisionContext : public TContextElement {
public:
    TDecisionContext(TXmlDocument* pOwnerDocument, const std::string& name);
    ~TDecisionContext() override;

    // The broadcast, then at PRICE_LEVEL and ALL_INPUTS_LEVEL the lock of brentOilPrice.
    void lockInputs(TInputLevel level, bool locked) override;
    using TContextElement::multiplyValues;
    // At the price levels (1, 2, 3, 4, 9): brentOilPrice value *= factors (lock-checked).
    // Other levels change nothing; the call is not forwarded.
    void multiplyValues(TInputLevel level, const TMathVector& factors) override;
    // Every unlocked property back to its input (or empty, 0, not-a-date, zero series).
    void reset() override;
    // Nothing is derived here; the deterministic context builds the time frame.
    void update() override;

    // n of the time model. A timePeriodLength below 1, a horizon longer than the
    // calendar holds (8599 years, 1400 to 9999) or one that holds no whole period is
    // rejected with a TException naming the property, before any period arithmetic or
    // allocation; every operation of the time model computes n afresh through it.
    std::size_t getPeriodCount() const;
    // One cash instant per period.
    std::vector<TCashInstant> getCashflowInstants() const;
    // d_i for every period; every entry is not-a-number when evaluationDate is absent.
    TMathVector getDaysFromEvaluationDate() const;
    // DF_i(rate) for every period.
    TMathVector getDiscountFactors(double rate) const;
    // k + 1, k the index of the first period of the document's period list that holds
    // evaluationDate (k = the number of periods when none does); fails unless k + 1 < n,
    // so at least one period must follow the evaluation period.
    std::size_t getEvaluationDateIndex() const;

    TStringProperty analysisName;
    TStringProperty analysisDescription;
    TStringProperty uiLayoutLanguageCode;
    TStringProperty countryISOCode;
    TStringProperty currencyISOCode;
    TIntProperty monetaryUnitFactor;
    TIntProperty timeHorizonLength;
    TIntProperty timePeriodLength;
    TIntProperty initialCashflowYear;
    TCashflowInflationEnumType cashflowInflationEnumValue;
    TCashflowScopeEnumProperty cashflowScopeEnumValue;
    TCashPositionEnumProperty cashPositionEnumValue;
    TCalculationOptionEnumProperty calculationOptionEnumValue;
    TEconomicAnalysisEnumProperty economicAnalysisEnumValue;
    TReserveAnalysisEnumProperty reserveAnalysisEnumValue;
    TPartnershipAnalysisEnumProperty partnershipAnalysisEnumValue;
    TDateProperty evaluationDate;
    TDateProperty assumptionDate;
    TDateProperty simulationDate;
    TMathVectorProperty foreignInflationRate;
    TMathVectorProperty nationalInflationRate;
    TMathVectorProperty exchangeRate;
    TMathVectorProperty brentOilPrice;

protected:
    // The first `count` period begin days B_0 .. B_count-1 (count = n + 1 gives the
    // day after the last period as the final entry).
    std::vector<TDate> getPeriodBeginDates(std::size_t count) const;
};

}  // namespace Kestrava
