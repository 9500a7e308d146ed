#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LibFoundation/XmlCore/Dates.h"
#include "LibFoundation/XmlCore/EnumProperty.h"
#include "LibFoundation/XmlCore/Exception.h"
#include "LibFoundation/XmlCore/MathVector.h"
#include "LibFoundation/XmlCore/Property.h"
#include "LibDecisionAnalysis/FiscalLibrary/KeptCalculator.h"
#include "LibDecisionAnalysis/GenericCashflow/SeriesOperations.h"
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

// What the depreciation calculators need besides the investment: the document's periods
// (with their revision) and the decision context's real-terms flag and national inflation rates.
struct TDepreciationInputs {
    const std::vector<TDatePeriod>* pPeriods = nullptr;
    std::size_t periodsRevision = 0;
    std::int32_t realTerms = 0;
    const TMathVector* pInflationRates = nullptr;
};

// The inputs as the account's document and decision context hold them.
TDepreciationInputs depreciationInputsOf(const TFrameworkElement& account);

// base := a copy of the block's production, with 0.0 in the periods where the project's
// volumetric produced BOE, oil + gas, is exactly 0.0 (the project itself produces nothing).
// Different lengths fail before base changes: oil and gas with "size mismatch in operator +=",
// then the block's production and oil with "size mismatch in operator *=".
void assignUnitOfProductionBase(const TMathVector& blockProduction, const TMathVector& oil, const TMathVector& gas,
                                TMathVector& base);

// One straight-line run on a calculator whose m_investment is set: the usefulLife, the
// period and the inputs set, m_depreciation := zeros, then its calculation.
void runLinearDepreciation(TFiscalLinearDepreciation& calculator, const TDepreciationInputs& inputs,
                           double usefulLife, const TDatePeriod& period);
// One units-of-production run on a calculator whose m_investment is set: m_production := a
// copy of production, the period and the inputs set, m_depreciation := zeros, then its
// calculation.
void runUnitOfProductionDepreciation(TFiscalUnitOfProductionDepreciation& calculator,
                                     const TDepreciationInputs& inputs, const TMathVector& production,
                                     const TDatePeriod& period);

// Straight-line depreciation of the investment over usefulLife years within the period, on a
// new calculator.
TMathVector linearDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment, double usefulLife,
                               const TDatePeriod& period);
// Units-of-production depreciation of the investment on the production profile from the
// period's first day, on a new calculator.
TMathVector unitOfProductionDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment,
                                         const TMathVector& production, const TDatePeriod& period);

// The depreciation runs of one account: its kept calculators, the production profile of the
// units-of-production method and the inputs, looked up on the first run (an item with a given
// depreciation needs none).
class TDepreciationRuns {
public:
    TDepreciationRuns(TDeductionCalculators& calculators, const TFrameworkElement& account,
                      const TMathVector& production)
        : m_calculators(calculators), m_account(account), m_production(production) {}

    // The investment of the next run, written by the caller; the run takes it over.
    TMathVector& investment() { return m_calculators.investment; }
    // target += the straight-line depreciation of the investment over usefulLife years
    // within the period.
    void addLinearDepreciation(double usefulLife, const TDatePeriod& period, TMathVectorProperty& target);
    // target += the units-of-production depreciation of the investment from the period's
    // first day.
    void addUnitOfProductionDepreciation(const TDatePeriod& period, TMathVectorProperty& target);

private:
    const TDepreciationInputs& inputs();

    TDeductionCalculators& m_calculators;
    const TFrameworkElement& m_account;
    const TMathVector& m_production;
    bool m_hasInputs = false;
    TDepreciationInputs m_inputs;
};

// target += the deduction of one item with a net cost by its depreciationMethod: 0 its
// depreciation series; 1 the straight-line depreciation of its net cost over usefulLife
// within the period; 2 the units-of-production depreciation of its net cost, or, with
// unitFallback and a production base whose sum is not above 0, the net cost itself (deducted
// when spent); any other method: TException METHOD_OUT_OF_RANGE at the wrapper's source and
// site. The runs use the kept calculators; the errors come in the order of
// target += <the by-value run>: the net cost's, the calculator's, then the target's.
template <class Item>
void addDepreciation(TDepreciationRuns& runs, const Item& item, const TDatePeriod& period, bool unitFallback,
                     double productionBaseSum, TMathVectorProperty& target, const char* sourceFile,
                     const TErrorSite& outOfRange) {
    switch (item.depreciationMethod.getValue()) {
        case TDepreciationEnumProperty::GIVEN_DEPRECIATION:
            target.getValueForUpdate() += item.depreciation.getValue();
            break;
        case TDepreciationEnumProperty::STRAIGHT_LINE: {
            item.getNetCost(runs.investment());
            runs.addLinearDepreciation(item.usefulLife.getValue(), period, target);
            break;
        }
        case TDepreciationEnumProperty::UNITS_OF_PRODUCTION:
            if (unitFallback && !(productionBaseSum > 0.0)) {
                item.addNetCostTo(target);
            } else {
                item.getNetCost(runs.investment());
                runs.addUnitOfProductionDepreciation(period, target);
            }
            break;
        default:
            throw TException(METHOD_OUT_OF_RANGE, sourceFile, outOfRange);
    }
}

// target += the straight-line provisioning of expectedValue - creditTaxRecovery from the
// window's first month, on the kept calculator: the error of the difference ("size mismatch
// in operator- between TMathVector and TMathVector."), then the calculation's, then the
// target's lock and length, as target += <a new calculator's provisions>.
void addProvisioning(TDeductionCalculators& calculators, const std::vector<TDatePeriod>& periods,
                     std::size_t periodsRevision, const FiscalCalendar::TMonthTable* pMonths,
                     const TDatePeriod& window, const TMathVector& expectedValue,
                     const TMathVector& creditTaxRecovery, TMathVectorProperty& target);

}  // namespace DeductionItems
}  // namespace Brazil
}  // namespace Kestrava
