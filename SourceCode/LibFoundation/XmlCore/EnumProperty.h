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

#define KESTRAVA_ENUM_PROPERTY(ClassName, MaxCode)                                   \
    class ClassName final : public TEnumProperty<MaxCode> {                          \
    public:                                                                          \
        static constexpr const char* CLASS_NAME = #ClassName;                        \
        explicit ClassName(const std::string& name) : TEnumProperty<MaxCode>(name) {} \
    }

KESTRAVA_ENUM_PROPERTY(TEconomicAnalysisEnumProperty, 2);
KESTRAVA_ENUM_PROPERTY(TReserveAnalysisEnumProperty, 1);
KESTRAVA_ENUM_PROPERTY(TPartnershipAnalysisEnumProperty, 2);
KESTRAVA_ENUM_PROPERTY(TCashflowInflationEnumType, 1);
KESTRAVA_ENUM_PROPERTY(TIncomeTaxEnumType, 1);
KESTRAVA_ENUM_PROPERTY(TCashflowScopeEnumProperty, 1);
KESTRAVA_ENUM_PROPERTY(TCashPositionEnumProperty, 2);
KESTRAVA_ENUM_PROPERTY(TCalculationOptionEnumProperty, 1);
KESTRAVA_ENUM_PROPERTY(TProjectEnumProperty, 3);
KESTRAVA_ENUM_PROPERTY(TDepreciationEnumProperty, 2);

#undef KESTRAVA_ENUM_PROPERTY

}  // namespace Kestrava
