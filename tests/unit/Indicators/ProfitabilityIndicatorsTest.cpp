#include <gtest/gtest.h>

#include <cmath>

#include "LibDeterministicAnalysis/DeterministicIndicator/PaybackIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/ProfitabilityIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const LOCKED = "Cannot modify a locked property.";

// Two yearly periods 2021 and 2022 with begin-of-period instants, evaluated on 2021-01-01;
// weights, discount factors and money unit 1.
struct TProfitabilityTree : TReportTree {
    TProfitabilityTree() : TReportTree(2, 2021) { setTimeFrame(2, 12, 2021, day(2021, 1, 1)); }
};

// Three yearly periods 2021 to 2023 of 365 days; -100, +60, +60 pays back on 2023-09-01
// (243 days into 2023) with one million boe per period: break-even 2 + 243/365.
struct TPaybackTree : TReportTree {
    TPaybackTree() : TReportTree(3, 2021) {
        setSeries(cashflow->netCashflow, {-100.0, 60.0, 60.0});
        setSeries(cashflow->economicMarketedTotalVolumeBoe, {1e6, 1e6, 1e6});
        payback = addIndicator<TPaybackIndicator>("paybackIndicator");
    }
    TGenericContext& context() { return *TAnalysisTree::contextOf(cashflow); }
    TPaybackIndicator* payback;
};

bool allNaN(std::initializer_list<const TDoubleProperty*> values) {
    for (const TDoubleProperty* pValue : values) {
        if (!std::isnan(pValue->getValue())) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(ProfitabilityIndicators, TagsAndValueNames) {
    EXPECT_STREQ(getDefaultTag<TProfitabilityIndicator>(), "profitabilityIndicator");
    EXPECT_STREQ(getDefaultTag<TPaybackIndicator>(), "paybackIndicator");
    TReportTree t;
    auto* profitability = t.addIndicator<TProfitabilityIndicator>("profitabilityIndicator");
    auto* payback = t.addIndicator<TPaybackIndicator>("paybackIndicator");
    EXPECT_EQ(profitability->internalRateReturn.getName(), "internalRateReturn");
    EXPECT_EQ(profitability->expenseProfitabilityIndex.getName(), "expenseProfitabilityIndex");
    EXPECT_EQ(payback->paybackPeriodBeginInvestment.getName(), "paybackPeriodBeginInvestment");
    EXPECT_EQ(payback->productionBreakevenRatio.getName(), "productionBreakevenRatio");
    // Constructed with 0.0; reset without input gives not-a-number, with input the input.
    EXPECT_EQ(profitability->unitProfitPerBoe.getValue(), 0.0);
    profitability->unitProfitPerBoe.assignInput(2.5);
    profitability->reset();
    payback->reset();
    EXPECT_EQ(profitability->unitProfitPerBoe.getValue(), 2.5);
    EXPECT_TRUE(allNaN({&profitability->internalRateReturn, &profitability->investmentProfitabilityIndex,
                        &profitability->expenseProfitabilityIndex, &payback->paybackPeriodBeginInvestment,
                        &payback->paybackPeriodBeginOperation, &payback->productionBreakevenPoint,
                        &payback->productionBreakevenRatio}));
}

// Net present value 50 (-150 + 200), discounted investment 200, total expense 500 and
// economic volume 10 boe: unit profit 5 per boe, investment index 0.25, expense index 0.1.
// The rate of -150 then +200 a calendar year (365 days) later is (4/3)^(365.25/365) - 1;
// the search stops within 0.1 of a zero value, within 1e-3 of the rate for these flows.
TEST(ProfitabilityIndicators, RateUnitProfitAndIndices) {
    TProfitabilityTree t;
    setSeries(t.cashflow->netCashflow, {-150.0, 200.0});
    setSeries(t.cashflow->investmentExplorationPhase, {200.0, 0.0});
    setSeries(t.cashflow->totalExpense, {300.0, 200.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {4.0, 6.0});
    auto* profitability = t.addIndicator<TProfitabilityIndicator>("profitabilityIndicator");
    profitability->reset();
    profitability->calculate(0.0);
    EXPECT_NEAR(profitability->internalRateReturn.getValue(), std::pow(200.0 / 150.0, 365.25 / 365.0) - 1.0, 1e-3);
    EXPECT_EQ(profitability->unitProfitPerBoe.getValue(), 5.0);
    EXPECT_EQ(profitability->investmentProfitabilityIndex.getValue(), 0.25);
    EXPECT_EQ(profitability->expenseProfitabilityIndex.getValue(), 0.1);

    // No investment in the scope: that index alone is not a number.
    setSeries(t.cashflow->investmentExplorationPhase, {0.0, 0.0});
    profitability->calculate(0.0);
    EXPECT_TRUE(std::isnan(profitability->investmentProfitabilityIndex.getValue()));
    EXPECT_EQ(profitability->unitProfitPerBoe.getValue(), 5.0);
    EXPECT_EQ(profitability->expenseProfitabilityIndex.getValue(), 0.1);
}

// Without a negative net cash flow there is no rate, and no payback.
TEST(ProfitabilityIndicators, ACashflowWithoutDeficitHasNoRateAndNoPayback) {
    TProfitabilityTree t;
    setSeries(t.cashflow->netCashflow, {10.0, 20.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {1e6, 1e6});
    TAnalysisTree::contextOf(t.cashflow)->investmentBeginDate.assignInput(day(2020, 1, 1));
    auto* profitability = t.addIndicator<TProfitabilityIndicator>("profitabilityIndicator");
    auto* payback = t.addIndicator<TPaybackIndicator>("paybackIndicator");
    profitability->calculate(0.0);
    payback->calculate(0.0);
    EXPECT_TRUE(allNaN({&profitability->internalRateReturn, &payback->paybackPeriodBeginInvestment,
                        &payback->paybackPeriodBeginOperation, &payback->productionBreakevenPoint,
                        &payback->productionBreakevenRatio}));
}

// A locked value stops the calculation: the rate is stored, the unit profit fails and the
// indices keep their reset values.
TEST(ProfitabilityIndicators, ALockedValueStopsTheCalculation) {
    TProfitabilityTree t;
    setSeries(t.cashflow->netCashflow, {-150.0, 200.0});
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {4.0, 6.0});
    setSeries(t.cashflow->totalExpense, {300.0, 200.0});
    auto* profitability = t.addIndicator<TProfitabilityIndicator>("profitabilityIndicator");
    profitability->reset();
    profitability->unitProfitPerBoe.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { profitability->calculate(0.0); }), LOCKED);
    EXPECT_FALSE(std::isnan(profitability->internalRateReturn.getValue()));
    EXPECT_TRUE(std::isnan(profitability->expenseProfitabilityIndex.getValue()));
}

// Payback date 2023-09-01 is 1461 days after 2019-09-01: 4.0 years; an operation begin after
// it gives not-a-number, as does one on the payback date itself or an absent one. Break-even
// 2 + 243/365 million boe of a total of 3: ratio (2 + 243/365) / 3.
TEST(ProfitabilityIndicators, PaybackPeriodsAndBreakeven) {
    TPaybackTree t;
    t.context().investmentBeginDate.assignInput(day(2019, 9, 1));
    t.context().operationBeginDate.assignInput(day(2023, 10, 1));
    t.payback->reset();
    t.payback->calculate(0.0);
    EXPECT_EQ(t.payback->paybackPeriodBeginInvestment.getValue(), 4.0);
    EXPECT_TRUE(std::isnan(t.payback->paybackPeriodBeginOperation.getValue()));
    EXPECT_EQ(t.payback->productionBreakevenPoint.getValue(), 2.0 + 243.0 / 365.0);
    EXPECT_TRUE(near((2.0 + 243.0 / 365.0) / 3.0, t.payback->productionBreakevenRatio.getValue()));

    // 2023-01-01 to 2023-09-01: 243 days.
    t.context().operationBeginDate.setValue(day(2023, 1, 1));
    t.payback->calculate(0.0);
    EXPECT_TRUE(near(243.0 / 365.25, t.payback->paybackPeriodBeginOperation.getValue()));
    t.context().operationBeginDate.setValue(day(2023, 9, 1));
    t.context().investmentBeginDate.setValue(TDate());
    t.payback->calculate(0.0);
    EXPECT_TRUE(std::isnan(t.payback->paybackPeriodBeginOperation.getValue()));
    EXPECT_TRUE(std::isnan(t.payback->paybackPeriodBeginInvestment.getValue()));
}

// A payback without discounted volume: the point is 0, the ratio 0/0 not a number.
TEST(ProfitabilityIndicators, ABreakevenWithoutVolumeHasNoRatio) {
    TPaybackTree t;
    setSeries(t.cashflow->economicMarketedTotalVolumeBoe, {0.0, 0.0, 0.0});
    t.payback->calculate(0.0);
    EXPECT_EQ(t.payback->productionBreakevenPoint.getValue(), 0.0);
    EXPECT_TRUE(std::isnan(t.payback->productionBreakevenRatio.getValue()));
}

// The cores' errors reach the caller: a cash flow without context, an indicator outside
// a cash flow.
TEST(ProfitabilityIndicators, CoreErrorsPropagate) {
    TReportTree t;
    auto* bare = appendNew<TGenericCashflow>(t.portfolio, &t.document, "blockCashflow", "B");
    auto* container = appendNew<TTestIndicatorContainer>(bare, &t.document, "deterministicAnalysisIndicator");
    auto* payback = appendNew<TPaybackIndicator>(container, &t.document, "paybackIndicator");
    expectError(exceptionOf([&] { payback->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticPaybackIndicator", 26,
                "m_pGenericContext == nullptr");
    auto* loose = appendNew<TTestIndicatorContainer>(t.analysis, &t.document, "deterministicAnalysisIndicator");
    auto* profitability = appendNew<TProfitabilityIndicator>(loose, &t.document, "profitabilityIndicator");
    expectError(exceptionOf([&] { profitability->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticProfitabilityIndicator", 24,
                "m_pGenericCashflow == nullptr");
}
