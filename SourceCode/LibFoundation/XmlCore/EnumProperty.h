#pragma once

#include <cstdint>
#include <string>

#include "Property.h"

namespace Kestrava {

// An enumeration property: a 32-bit unsigned code whose valid range is 0..MaxCode.
// One class per enumeration; the reader rejects codes above the maximum and names
// the class in its message.
template <std::uint32_t MaxCode>
class TEnumProperty : public TProperty<std::uint32_t> {
public:
    static constexpr std::uint32_t MAX_CODE = MaxCode;
    explicit TEnumProperty(const std::string& name) : TProperty<std::uint32_t>(name, 0u) {}
};

// One enumeration class with its codes, named once here beside the property type: every
// comparison of a code goes through these names. The last code is the maximum.
#define KESTRAVA_ENUM_PROPERTY(ClassName, MaxCode, ...)                               \
    class ClassName final : public TEnumProperty<MaxCode> {                           \
    public:                                                                           \
        static constexpr const char* CLASS_NAME = #ClassName;                         \
        enum TCode : std::uint32_t { __VA_ARGS__ };                                   \
        explicit ClassName(const std::string& name) : TEnumProperty<MaxCode>(name) {} \
    }

// economicAnalysisEnumValue: read by no calculation.
KESTRAVA_ENUM_PROPERTY(TEconomicAnalysisEnumProperty, 2);
// reserveAnalysisEnumValue: whether the reserve-analysis second pass runs.
KESTRAVA_ENUM_PROPERTY(TReserveAnalysisEnumProperty, 1, NO_RESERVE_ANALYSIS, RESERVE_ANALYSIS);
// partnershipAnalysisEnumValue: none; the company's view (figures scaled by its working
// interest); the partners' view (scaled by one minus it, partnership revenue and expense
// exchanged).
KESTRAVA_ENUM_PROPERTY(TPartnershipAnalysisEnumProperty, 2, NO_PARTNERSHIP, COMPANY_SHARE, PARTNERS_SHARE);
// cashflowInflationEnumValue: money of each period (nominal), or constant money (real terms:
// balances and schedules deflated by the national inflation).
KESTRAVA_ENUM_PROPERTY(TCashflowInflationEnumType, 1, NOMINAL_TERMS, REAL_TERMS);
// incomeTaxEnumValue: losses carried forward and offset against later profits, or each
// period taxed on its own profit (a loss giving a negative tax).
KESTRAVA_ENUM_PROPERTY(TIncomeTaxEnumType, 1, WITH_LOSS_COMPENSATION, WITHOUT_LOSS_COMPENSATION);
// cashflowScopeEnumValue: periods weighed from the evaluation date on, or every period whole.
KESTRAVA_ENUM_PROPERTY(TCashflowScopeEnumProperty, 1, FROM_EVALUATION_DATE, WHOLE_CASHFLOW);
// cashPositionEnumValue: the cash of a period at its begin, its midpoint or its last day.
KESTRAVA_ENUM_PROPERTY(TCashPositionEnumProperty, 2, PERIOD_BEGIN, PERIOD_MIDPOINT, PERIOD_LAST_DAY);
// calculationOptionEnumValue: every indicator, or the cash-flow indicators only.
KESTRAVA_ENUM_PROPERTY(TCalculationOptionEnumProperty, 1, ALL_INDICATORS, CASHFLOW_INDICATORS_ONLY);
// projectEnumValue: two kinds of exploration project, then two of production project.
KESTRAVA_ENUM_PROPERTY(TProjectEnumProperty, 3, MINIMUM_EXPLORATORY_PROGRAMME, ADDITIONAL_EXPLORATORY_ACTIVITY,
                       EARLY_PRODUCTION_SYSTEM, DEFINITIVE_PRODUCTION_SYSTEM);
// depreciationMethod: the item's own depreciation series, straight line over its useful life,
// or units of production.
KESTRAVA_ENUM_PROPERTY(TDepreciationEnumProperty, 2, GIVEN_DEPRECIATION, STRAIGHT_LINE, UNITS_OF_PRODUCTION);

#undef KESTRAVA_ENUM_PROPERTY

}  // namespace Kestrava
