#include "DeductionItems.h"

#include <utility>

#include "LibDecisionAnalysis/DecisionContext.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalLinearDepreciation.h"
#include "LibDecisionAnalysis/FiscalLibrary/FiscalUnitOfProductionDepreciation.h"
#include "LibFramework/FrameworkDocument.h"

namespace Kestrava {
namespace Brazil {
namespace DeductionItems {

const char* const METHOD_OUT_OF_RANGE = "internal property value out of range";

TDepreciationInputs depreciationInputsOf(const TFrameworkElement& account) {
    const TDecisionContext* pDecisionContext = account.getContext<TDecisionContext>();
    TDepreciationInputs inputs;
    inputs.pPeriods = &account.getDocument<TFrameworkDocument>()->getCashflowPeriods();
    inputs.realTerms = static_cast<std::int32_t>(pDecisionContext->cashflowInflationEnumValue.getValue());
    inputs.pInflationRates = &pDecisionContext->nationalInflationRate.getValue();
    return inputs;
}

TMathVector linearDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment, double usefulLife,
                               const TDatePeriod& period) {
    TFiscalLinearDepreciation calculator(*inputs.pPeriods);
    calculator.m_investment = investment;
    calculator.m_usefulLife = usefulLife;
    calculator.m_depreciationPeriod = period;
    calculator.m_realTerms = inputs.realTerms;
    calculator.m_inflationRates = *inputs.pInflationRates;
    calculator.calculate();
    return std::move(calculator.m_depreciation);
}

TMathVector unitOfProductionDepreciation(const TDepreciationInputs& inputs, const TMathVector& investment,
                                         const TMathVector& production, const TDatePeriod& period) {
    TFiscalUnitOfProductionDepreciation calculator(*inputs.pPeriods);
    calculator.m_investment = investment;
    calculator.m_production = production;
    calculator.m_depreciationPeriod = period;
    calculator.m_realTerms = inputs.realTerms;
    calculator.m_inflationRates = *inputs.pInflationRates;
    calculator.calculate();
    return std::move(calculator.m_depreciation);
}

}  // namespace DeductionItems
}  // namespace Brazil
}  // namespace Kestrava
