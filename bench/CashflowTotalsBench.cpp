// The 25 nominal and 25 discounted totals of one cash flow, as the per-scenario reports
// ask for them in every scenario: the cost must stay one pass over the periods per total,
// without allocation per total.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "LibDecisionAnalysis/DecisionSupport/AnalyticDiscountedCashflowIndicator.h"
#include "LibDecisionAnalysis/DecisionSupport/AnalyticNominalCashflowIndicator.h"
#include "LibDecisionAnalysis/GenericCashflow/GenericCashflow.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"

namespace {

using namespace Kestrava;

// The tree, its series and the document's vectors are built once, outside the timed loop, so that
// only the indicators' work is measured.
void BM_CashflowTotals(benchmark::State& state) {
    const auto periods = static_cast<std::size_t>(state.range(0));
    TDeterministicDocument document("deterministicDocument");
    auto* cashflow = new TGenericCashflow(&document, "projectCashflow");
    document.appendChild(cashflow);
    document.setCashflowTimeline(std::vector<std::string>(periods, "2021-01-01"));
    TMathVector weights(periods, 1.0);
    weights[0] = 0.5;
    document.setEvaluationWeights(weights);
    TMathVector factors(periods);
    for (std::size_t k = 0; k < periods; ++k) {
        // The factors fall slowly from 1: period 0 gives 1.0 and period 100 gives 1 / 1.1, about
        // 0.909. Discounted totals thus differ from nominal ones.
        factors[k] = 1.0 / (1.0 + 0.001 * static_cast<double>(k));
    }
    document.setDiscountFactors(factors);
    document.setMonetaryUnitFactor(TMathVector(periods, 1000.0));
    double value = 1.0;
    for (TMathVectorProperty* pSeries : cashflow->getSeriesList()) {
        // Each series is constant over the periods but has its own value: 1.0 for the first, 2.0
        // for the second and so on.
        pSeries->setValue(TMathVector(periods, value));
        value += 1.0;
    }
    for (auto _ : state) {
        // Both indicators are constructed anew in every iteration, so their construction and
        // divisor setup count in the measured time along with the totals.
        TAnalyticNominalCashflowIndicator nominal(cashflow);
        nominal.setVolumeDivisor(1e6);
        nominal.setMonetaryUnitDivisor(document.getMonetaryUnitFactor());
        TAnalyticDiscountedCashflowIndicator discounted(cashflow);
        discounted.setVolumeDivisor(1e6);
        discounted.setMonetaryUnitDivisor(document.getMonetaryUnitFactor());
        double total = nominal.getMarketedOilVolumeBbl() + nominal.getProducedGasVolumeM3() +
                       nominal.getDirectRevenue() + nominal.getTotalExpense() + nominal.getNetCashflow() +
                       nominal.getFinancialExposition() + nominal.getGovernmentTake();
        total += discounted.getMarketedOilVolumeBbl() + discounted.getProducedGasVolumeM3() +
                 discounted.getDirectRevenue() + discounted.getTotalExpense() + discounted.getNetPresentValue() +
                 discounted.getFinancialExposition() + discounted.getGovernmentTake();
        // The sum gives every getter's result a use, and DoNotOptimize keeps the compiler from
        // dropping the calculation as dead code.
        benchmark::DoNotOptimize(total);
    }
    // An item is one period of one iteration, so the items per second should stay roughly level as
    // the periods grow if the cost is linear.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * periods));
}
// Range keeps both ends and adds the powers of 4 between them, which gives runs of 30, 64, 256 and
// 480 periods.
BENCHMARK(BM_CashflowTotals)->RangeMultiplier(4)->Range(30, 480)->Unit(benchmark::kMicrosecond);

}  // namespace
