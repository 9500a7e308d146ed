#include <gtest/gtest.h>

#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const LOCKED = "Cannot modify a locked property.";

}  // namespace

// Names and tags: the XML vocabulary of the two indicators.
TEST(CashflowIndicators, TagsAndValueNames) {
    TReportTree t;
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    auto* discounted = t.addIndicator<TDiscountedCashflowIndicator>("discountedCashflowIndicator");
    EXPECT_STREQ(getDefaultTag<TNominalCashflowIndicator>(), "nominalCashflowIndicator");
    EXPECT_STREQ(getDefaultTag<TDiscountedCashflowIndicator>(), "discountedCashflowIndicator");
    EXPECT_EQ(nominal->netCashflow.getName(), "netCashflow");
    EXPECT_EQ(discounted->netPresentValue.getName(), "netPresentValue");
    EXPECT_EQ(nominal->governmentTake.getName(), "governmentTake");
    EXPECT_EQ(discounted->marketedOilVolumeBbl.getName(), "marketedOilVolumeBbl");
}

// Reset: 0.0 without input, the input when given, locked values untouched; calculate then
// replaces the input's value.
TEST(CashflowIndicators, ResetGivesZeroOrTheInput) {
    TReportTree t;
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    nominal->netCashflow.assignInput(42.0);
    nominal->marketedGasVolumeM3.setValue(7.0);
    nominal->governmentTake.setValue(3.0);
    nominal->governmentTake.setLocked(true);
    nominal->reset();
    EXPECT_EQ(nominal->marketedGasVolumeM3.getValue(), 0.0);
    EXPECT_EQ(nominal->financialExposition.getValue(), 0.0);
    EXPECT_EQ(nominal->netCashflow.getValue(), 42.0);
    EXPECT_EQ(nominal->governmentTake.getValue(), 3.0);
    nominal->governmentTake.setLocked(false);

    setSeries(t.cashflow->netCashflow, {-10.0, 5.0, 25.0});
    nominal->calculate(0.0);
    EXPECT_EQ(nominal->netCashflow.getValue(), 20.0);
}

// The values of the cores, money in the input's unit and volumes in millions. Weights
// 0.5, 1, 1; discount factors 1, 0.5, 0.25; money-unit factor 1000:
//   netCashflow -4e6, 3e6, 8e6  -> nominal -2000 + 3000 + 8000 = 9000, exposition -2000
//                               -> discounted -2000 + 1500 + 2000 = 1500, exposition -2000
//   producedOilVolumeBbl 2e6 each -> nominal 1 + 2 + 2 = 5, discounted 1 + 1 + 0.5 = 2.5
//   petroleumTaxPayment 1e6 each, totalRevenue 4e6 each (pre-tax cash flow 4e6 a period):
//     take 1/4 nominal and discounted
TEST(CashflowIndicators, CalculateStoresTheCoreTotals) {
    TReportTree t;
    t.setFrame({0.5, 1.0, 1.0}, {1.0, 0.5, 0.25}, {1000.0, 1000.0, 1000.0});
    setSeries(t.cashflow->netCashflow, {-4e6, 3e6, 8e6});
    setSeries(t.cashflow->producedOilVolumeBbl, {2e6, 2e6, 2e6});
    setSeries(t.cashflow->petroleumTaxPayment, {1e6, 1e6, 1e6});
    setSeries(t.cashflow->totalRevenue, {4e6, 4e6, 4e6});
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    auto* discounted = t.addIndicator<TDiscountedCashflowIndicator>("discountedCashflowIndicator");
    nominal->reset();
    discounted->reset();
    nominal->calculate(0.0);
    discounted->calculate(123.0);  // the argument is not used
    EXPECT_EQ(nominal->netCashflow.getValue(), 9000.0);
    EXPECT_EQ(nominal->financialExposition.getValue(), -2000.0);
    EXPECT_EQ(nominal->producedOilVolumeBbl.getValue(), 5.0);
    EXPECT_EQ(nominal->totalRevenue.getValue(), 10000.0);
    EXPECT_EQ(nominal->governmentTake.getValue(), 0.25);
    EXPECT_EQ(discounted->netPresentValue.getValue(), 1500.0);
    EXPECT_EQ(discounted->financialExposition.getValue(), -2000.0);
    EXPECT_EQ(discounted->producedOilVolumeBbl.getValue(), 2.5);
    EXPECT_EQ(discounted->governmentTake.getValue(), 0.25);
    EXPECT_EQ(discounted->marketedOilVolumeBbl.getValue(), 0.0);
}

// With unit discount factors the discounted indicator equals the nominal one, netPresentValue
// equal to netCashflow.
TEST(CashflowIndicators, UnitDiscountFactorsGiveTheNominalValues) {
    TReportTree t;
    t.setFrame({0.25, 1.0, 1.0}, {1.0, 1.0, 1.0}, {3.0, 3.0, 3.0});
    double value = 1.1e6;
    for (TMathVectorProperty* pSeries : t.cashflow->getSeriesList()) {
        setSeries(*pSeries, {value, -0.3 * value, 0.7 * value});
        value *= 1.37;
    }
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    auto* discounted = t.addIndicator<TDiscountedCashflowIndicator>("discountedCashflowIndicator");
    nominal->calculate(0.0);
    discounted->calculate(0.0);
    EXPECT_EQ(discounted->netPresentValue.getValue(), nominal->netCashflow.getValue());
    EXPECT_EQ(discounted->directRevenue.getValue(), nominal->directRevenue.getValue());
    EXPECT_EQ(discounted->energeticProducedTotalVolumeBoe.getValue(),
              nominal->energeticProducedTotalVolumeBoe.getValue());
    EXPECT_EQ(discounted->financialExposition.getValue(), nominal->financialExposition.getValue());
    EXPECT_EQ(discounted->governmentTake.getValue(), nominal->governmentTake.getValue());
}

// A locked value stops the calculation there: the values before it are stored, those after
// it are neither computed nor stored.
TEST(CashflowIndicators, ALockedValueStopsTheCalculation) {
    TReportTree t;
    setSeries(t.cashflow->directRevenue, {1.0, 1.0, 1.0});
    setSeries(t.cashflow->netCashflow, {1.0, 1.0, 1.0});
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    nominal->indirectRevenue.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { nominal->calculate(0.0); }), LOCKED);
    EXPECT_EQ(nominal->directRevenue.getValue(), 3.0);
    EXPECT_EQ(nominal->netCashflow.getValue(), 0.0);
}

// An indicator whose container does not hang under a cash flow gets the core's error.
TEST(CashflowIndicators, AnIndicatorOutsideACashflowFails) {
    TReportTree t;
    auto* loose = appendNew<TTestIndicatorContainer>(t.analysis, &t.document, "deterministicAnalysisIndicator");
    auto* nominal = appendNew<TNominalCashflowIndicator>(loose, &t.document, "nominalCashflowIndicator");
    auto* discounted = appendNew<TDiscountedCashflowIndicator>(loose, &t.document, "discountedCashflowIndicator");
    expectError(exceptionOf([&] { nominal->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticNominalCashflowIndicator", 24,
                "pGenericCashflow == nullptr");
    expectError(exceptionOf([&] { discounted->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowIndicator", 24,
                "pGenericCashflow == nullptr");
}
