#pragma once

#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/Exception.h"
#include "LibFoundation/XmlCore/MathVector.h"
#include "LibFoundation/XmlCore/Property.h"
#include "LibFramework/AccountElement.h"

// Steps shared by the project wrappers that build tax deductions from a project's cost
// items (the direct-tax and the concession wrappers): the flagged items of an account, the
// two depreciation calculator runs and the deduction of one item by its depreciation method.
namespace Kestrava {
namespace Brazil {
namespace DeductionItems {

// The message of a depreciation method outside 0 to 2.
extern const char* const METHOD_OUT_OF_RANGE;  // "internal property value out of range"

// f(item) for every item of type T of the account, in child order, whose flag is true.
template <class T, class F>
void forEachFlagged(const TAccountElement& account, TBoolProperty T::*flag, F f) {
    for (const T* pItem : account.getItemsOf<T>()) {
        if ((pItem->*flag).getValue()) {
            f(*pItem);
        }
    }
}

// What the depreciation calculators need besides the investment: the document's periods and
// the decision context's real-terms flag and national inflation rates.
struct TDepreciationInputs {
    const std::vector<TDatePeriod>* pPeriods = nullptr;
    std::int32_t realTerms = 0;
    const TMathVector* pInflationRates = nullptr;
};

// The inputs as the account's document and decision context hold them.
TDepreciationInputs depreciationInputsOf(const TFrameworkElement& account);

// Straight-line depreciation of the investment over usefulLife years within the period.
TMathVector linearDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment, double usefulLife,
                               const TDatePeriod& period);
// Units-of-production depreciation of the investment on the production profile from the
// period's first day.
TMathVector unitOfProductionDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment,
                                         const TMathVector& production, const TDatePeriod& period);

// target += the deduction of one item with a net cost by its depreciationMethod: 0 its
// depreciation series; 1 wrapper.linearDepreciation(net cost, usefulLife, period); 2
// wrapper.unitOfProductionDepreciation(net cost, period), or, with unitFallback and a
// production base whose sum is not above 0, the net cost itself (deducted when spent); any
// other method: TException METHOD_OUT_OF_RANGE at the wrapper's source and site.
template <class Wrapper, class Item>
void addDepreciation(const Wrapper& wrapper, const Item& item, const TDatePeriod& period, bool unitFallback,
                     double productionBaseSum, TMathVectorProperty& target, const char* sourceFile,
                     const TErrorSite& outOfRange) {
    switch (item.depreciationMethod.getValue()) {
        case TDepreciationEnumProperty::GIVEN_DEPRECIATION:
            target.getValueForUpdate() += item.depreciation.getValue();
            break;
        case TDepreciationEnumProperty::STRAIGHT_LINE:
            target.getValueForUpdate() +=
                wrapper.linearDepreciation(item.getNetCost(), item.usefulLife.getValue(), period);
            break;
        case TDepreciationEnumProperty::UNITS_OF_PRODUCTION:
            if (unitFallback && !(productionBaseSum > 0.0)) {
                target.getValueForUpdate() += item.getNetCost();
            } else {
                target.getValueForUpdate() += wrapper.unitOfProductionDepreciation(item.getNetCost(), period);
            }
            break;
        default:
            throw TException(METHOD_OUT_OF_RANGE, sourceFile, outOfRange);
    }
}

}  // namespace DeductionItems
}  // namespace Brazil
}  // namespace Kestrava
