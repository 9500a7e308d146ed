/*
 * Runs the depreciation and provisioning calculators behind the tax deductions. There are two ways
 * in: the by-value functions build a calculator for one call and return its series, while
 * TDepreciationRuns and addProvisioning reuse the caller's kept calculators and add the result to
 * a target series. Both depreciation paths end in the same two run functions, so they set a
 * calculator up identically. As a kept calculator still holds the previous item's values, each run
 * sets its inputs again and zeroes the result before calculating.
 */
#include "DeductionItems.h"

#include <utility>

#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {
namespace DeductionItems {

const char* const METHOD_OUT_OF_RANGE = "internal property value out of range";

TDepreciationInputs depreciationInputsOf(const TFrameworkElement& account) {
    const TDecisionContext* pDecisionContext = account.getContext<TDecisionContext>();
    const TFrameworkDocument* pDocument = account.getDocument<TFrameworkDocument>();
    TDepreciationInputs inputs;
    // The periods and the inflation rates are held by pointer, so the inputs are valid only while
    // the document and the decision context keep those objects in place.
    inputs.pPeriods = &pDocument->getCashflowPeriods();
    inputs.periodsRevision = pDocument->getCashflowPeriodsRevision();
    inputs.realTerms = static_cast<std::int32_t>(pDecisionContext->cashflowInflationEnumValue.getValue());
    inputs.pInflationRates = &pDecisionContext->nationalInflationRate.getValue();
    return inputs;
}

void assignUnitOfProductionBase(const TMathVector& blockProduction, const TMathVector& oil, const TMathVector& gas,
                                TMathVector& base) {
    // Both checks stand before the assignment, so a mismatch leaves base as it was. They also keep
    // oil[i] and gas[i] within range in the loop, which runs to the block series' length.
    SeriesOperations::requireSameSize(oil, gas, SeriesOperations::PLUS_ASSIGN_SIZE_ERROR);
    SeriesOperations::requireSameSize(blockProduction, oil, SeriesOperations::TIMES_ASSIGN_SIZE_ERROR);
    base = blockProduction;
    // Block values of 500, 600, 700 with project volumes of 0, 20, 0 give 0, 600, 0. The project's
    // volume only decides whether a period counts; its size does not scale the block's figure.
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (oil[i] + gas[i] == 0.0) {
            base[i] = 0.0;
        }
    }
}

void runLinearDepreciation(TFiscalLinearDepreciation& calculator, const TDepreciationInputs& inputs,
                           double usefulLife, const TDatePeriod& period) {
    calculator.m_usefulLife = usefulLife;
    calculator.m_depreciationPeriod = period;
    calculator.m_realTerms = inputs.realTerms;
    calculator.m_inflationRates = *inputs.pInflationRates;
    // Clears the previous item's result and fits the length to the calculator's periods; without
    // it a reused calculator would start from old figures.
    calculator.m_depreciation.assignZeros(calculator.m_periods.size());
    calculator.calculate();
}

void runUnitOfProductionDepreciation(TFiscalUnitOfProductionDepreciation& calculator,
                                     const TDepreciationInputs& inputs, const TMathVector& production,
                                     const TDatePeriod& period) {
    calculator.m_production = production;
    calculator.m_depreciationPeriod = period;
    calculator.m_realTerms = inputs.realTerms;
    calculator.m_inflationRates = *inputs.pInflationRates;
    calculator.m_depreciation.assignZeros(calculator.m_periods.size());
    calculator.calculate();
}

TMathVector linearDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment, double usefulLife,
                               const TDatePeriod& period) {
    TFiscalLinearDepreciation calculator(*inputs.pPeriods);
    calculator.m_investment = investment;
    runLinearDepreciation(calculator, inputs, usefulLife, period);
    // A member of a local object is not moved implicitly on return, so std::move is what avoids a
    // copy; the calculator is about to be destroyed anyway.
    return std::move(calculator.m_depreciation);
}

TMathVector unitOfProductionDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment,
                                         const TMathVector& production, const TDatePeriod& period) {
    TFiscalUnitOfProductionDepreciation calculator(*inputs.pPeriods);
    calculator.m_investment = investment;
    runUnitOfProductionDepreciation(calculator, inputs, production, period);
    return std::move(calculator.m_depreciation);
}

const TDepreciationInputs& TDepreciationRuns::inputs() {
    // Once fetched, the inputs stay for the life of the object, so it should not be kept across a
    // change of the periods or the decision context.
    if (!m_hasInputs) {
        m_inputs = depreciationInputsOf(m_account);
        m_hasInputs = true;
    }
    return m_inputs;
}

namespace {

// target += the depreciation of one run on a kept calculator, which first takes the investment over.
template <class TCalculator, class TRun>
void addRun(TKeptCalculator<TCalculator>& kept, const TDepreciationInputs& inputs, TMathVector& investment,
            TMathVectorProperty& target, TRun run) {
    TCalculator& calculator = kept.on(*inputs.pPeriods, inputs.periodsRevision);
    // Swapping avoids a copy but leaves the calculator's former investment in the caller's buffer.
    // If the buffer holds 10, 20 and the calculator 5, 5, the buffer holds 5, 5 afterwards, so it
    // must be written afresh before each run.
    calculator.m_investment.swap(investment);
    run(calculator);
    // Reached only when the calculation has succeeded; if that throws, the target keeps its
    // earlier sum.
    target.getValueForUpdate() += calculator.m_depreciation;
}

}  // namespace

void TDepreciationRuns::addLinearDepreciation(double usefulLife, const TDatePeriod& period,
                                              TMathVectorProperty& target) {
    const TDepreciationInputs& runInputs = inputs();
    addRun(m_calculators.linearDepreciation, runInputs, m_calculators.investment, target,
           [&](TFiscalLinearDepreciation& calculator) {
               runLinearDepreciation(calculator, runInputs, usefulLife, period);
           });
}

void TDepreciationRuns::addUnitOfProductionDepreciation(const TDatePeriod& period, TMathVectorProperty& target) {
    const TDepreciationInputs& runInputs = inputs();
    addRun(m_calculators.unitOfProductionDepreciation, runInputs, m_calculators.investment, target,
           [&](TFiscalUnitOfProductionDepreciation& calculator) {
               runUnitOfProductionDepreciation(calculator, runInputs, m_production, period);
           });
}

void addProvisioning(TDeductionCalculators& calculators, const std::vector<TDatePeriod>& periods,
                     std::size_t periodsRevision, const FiscalCalendar::TMonthTable* pMonths,
                     const TDatePeriod& window, const TMathVector& expectedValue,
                     const TMathVector& creditTaxRecovery, TMathVectorProperty& target) {
    TFiscalLinearProvisioning& calculator = calculators.linearProvisioning.on(periods, periodsRevision);
    // Overwrites the values left by the previous item: an expected 100 with a credit recovery of
    // 10 provisions 90.
    SeriesOperations::assignDifference(calculator.m_values, expectedValue, creditTaxRecovery);
    calculator.m_pMonthTable = pMonths;
    calculator.m_provisioningPeriod = window;
    calculator.m_provisions.assignZeros(calculator.m_periods.size());
    calculator.calculate();
    // Adds instead of assigning, so the provisions of several abandonment items gather in one
    // series.
    target.getValueForUpdate() += calculator.m_provisions;
}

}  // namespace DeductionItems
}  // namespace Brazil
}  // namespace Kestrava
