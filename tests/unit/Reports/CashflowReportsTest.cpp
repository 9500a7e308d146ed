#include <gtest/gtest.h>

#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicReport/DiscountedCashflowReport.h"
#include "LibDeterministicAnalysis/DeterministicReport/NominalCashflowReport.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const LOCKED = "Cannot modify a locked property.";

struct TLineRow {
    TMathVectorProperty TGenericCashflow::*series;
    TMathVectorProperty TNominalCashflowReport::*nominal;
    TMathVectorProperty TDiscountedCashflowReport::*discounted;
    bool volume;
};

#define LINE_ROW(name, volume) \
    { &TGenericCashflow::name, &TNominalCashflowReport::name, &TDiscountedCashflowReport::name, volume }

const TLineRow LINE_ROWS[] = {
    LINE_ROW(marketedOilVolumeBbl, true),
    LINE_ROW(marketedGasVolumeM3, true),
    LINE_ROW(volumetricMarketedTotalVolumeBoe, true),
    LINE_ROW(economicMarketedTotalVolumeBoe, true),
    LINE_ROW(producedOilVolumeBbl, true),
    LINE_ROW(producedGasVolumeM3, true),
    LINE_ROW(volumetricProducedTotalVolumeBoe, true),
    LINE_ROW(energeticProducedTotalVolumeBoe, true),
    LINE_ROW(directRevenue, false),
    LINE_ROW(indirectRevenue, false),
    LINE_ROW(investmentSignatureBonus, false),
    LINE_ROW(investmentExplorationPhase, false),
    LINE_ROW(investmentProductionPhase, false),
    LINE_ROW(investmentAbandonmentPhase, false),
    LINE_ROW(residualValue, false),
    LINE_ROW(operationalCost, false),
    LINE_ROW(otherExpenses, false),
    LINE_ROW(petroleumTaxPayment, false),
    LINE_ROW(incomeTaxPayment, false),
    LINE_ROW(creditTaxRecovery, false),
    LINE_ROW(totalRevenue, false),
    LINE_ROW(totalExpense, false),
    LINE_ROW(netCashflow, false),
};

// A tree with both reports, weights 0, 0.5, 1, discount factors 1, 0.8, 0.5, money in
// thousands; series i of the cash flow holds (i + 1) * 1e6 in each period.
struct TLinesTree : TReportTree {
    TLinesTree() {
        setFrame({0.0, 0.5, 1.0}, {1.0, 0.8, 0.5}, {1000.0, 1000.0, 1000.0});
        double multiple = 1.0;
        for (const TLineRow& row : LINE_ROWS) {
            setSeries(cashflow->*row.series, std::vector<double>(3, multiple * 1e6));
            multiple += 1.0;
        }
        nominal = addReport<TNominalCashflowReport>("nominalCashflowReport");
        discounted = addReport<TDiscountedCashflowReport>("discountedCashflowReport");
    }
    TNominalCashflowReport* nominal;
    TDiscountedCashflowReport* discounted;
};

double sumOf(const TMathVector& line) {
    double total = 0.0;
    for (double entry : line) {
        total += entry;
    }
    return total;
}

}  // namespace

TEST(CashflowReports, TagsAndSeriesNames) {
    EXPECT_STREQ(getDefaultTag<TNominalCashflowReport>(), "nominalCashflowReport");
    EXPECT_STREQ(getDefaultTag<TDiscountedCashflowReport>(), "discountedCashflowReport");
    TLinesTree t;
    for (const TLineRow& row : LINE_ROWS) {
        EXPECT_EQ((t.nominal->*row.nominal).getName(), (t.cashflow->*row.series).getName());
        EXPECT_EQ((t.discounted->*row.discounted).getName(), (t.cashflow->*row.series).getName());
    }
    EXPECT_EQ(t.discounted->cashflowDiscountFactor.getName(), "cashflowDiscountFactor");
}

// Reset before any calculation: every series zeros of the timeline's length.
TEST(CashflowReports, ResetGivesZerosOfTheTimeline) {
    TLinesTree t;
    t.nominal->reset();
    t.discounted->reset();
    for (const TLineRow& row : LINE_ROWS) {
        EXPECT_EQ((t.nominal->*row.nominal).getValue(), TMathVector(3));
        EXPECT_EQ((t.discounted->*row.discounted).getValue(), TMathVector(3));
    }
    EXPECT_EQ(t.discounted->cashflowDiscountFactor.getValue(), TMathVector(3));
}

// Each line is its own series, weighted, divided and (discounted report) discounted:
//   volume line i: nominal (i + 1) * (0, 0.5, 1);   discounted (i + 1) * (0, 0.4, 0.5)
//   money line i:  nominal (i + 1) * 1e3 * (0, 0.5, 1), discounted (i + 1) * 1e3 * (0, 0.4, 0.5)
// The discount factors are reported unweighted: 1, 0.8, 0.5.
TEST(CashflowReports, EachLineIsItsSeriesWeightedDividedAndDiscounted) {
    TLinesTree t;
    t.nominal->calculate(0.0);
    t.discounted->calculate(0.0);
    double multiple = 1.0;
    for (const TLineRow& row : LINE_ROWS) {
        SCOPED_TRACE((t.cashflow->*row.series).getName());
        const double unit = multiple * (row.volume ? 1.0 : 1e3);
        EXPECT_TRUE(nearSeries({0.0, 0.5 * unit, unit}, (t.nominal->*row.nominal).getValue()));
        EXPECT_TRUE(nearSeries({0.0, 0.4 * unit, 0.5 * unit}, (t.discounted->*row.discounted).getValue()));
        multiple += 1.0;
    }
    EXPECT_EQ(t.discounted->cashflowDiscountFactor.getValue(), (TMathVector{1.0, 0.8, 0.5}));
}

// With a money unit of 1000 a direct revenue of 5e6 at weight 1 is 5e3; a produced oil of
// 2.5e6 barrels at weight 0.5 is 1.25 (millions, whatever the money unit).
TEST(CashflowReports, MoneyInTheInputUnitAndVolumesInMillions) {
    TReportTree t(2);
    t.setFrame({0.5, 1.0}, {1.0, 1.0}, {1000.0, 1000.0});
    setSeries(t.cashflow->directRevenue, {0.0, 5e6});
    setSeries(t.cashflow->producedOilVolumeBbl, {2.5e6, 0.0});
    auto* nominal = t.addReport<TNominalCashflowReport>("nominalCashflowReport");
    nominal->calculate(0.0);
    EXPECT_EQ(nominal->directRevenue.getValue(), (TMathVector{0.0, 5e3}));
    EXPECT_EQ(nominal->producedOilVolumeBbl.getValue(), (TMathVector{1.25, 0.0}));
}

// Summing a line over the periods from 0.0 gives exactly the indicator's total of the same
// name; the discounted net cash flow line sums to the net present value.
TEST(CashflowReports, LinesSumToTheIndicatorTotals) {
    TReportTree t(4);
    t.setFrame({0.0, 0.3, 1.0, 1.0}, {1.0, 0.91, 0.83, 0.751}, {7.0, 7.0, 7.0, 7.0});
    setSeries(t.cashflow->netCashflow, {-1.3e6, -0.7e6, 2.9e6, 1.1e6});
    setSeries(t.cashflow->marketedGasVolumeM3, {1.7e6, 3.1e6, 2.3e6, 0.9e6});
    auto* nominalReport = t.addReport<TNominalCashflowReport>("nominalCashflowReport");
    auto* discountedReport = t.addReport<TDiscountedCashflowReport>("discountedCashflowReport");
    auto* nominal = t.addIndicator<TNominalCashflowIndicator>("nominalCashflowIndicator");
    auto* discounted = t.addIndicator<TDiscountedCashflowIndicator>("discountedCashflowIndicator");
    nominalReport->calculate(0.0);
    discountedReport->calculate(0.0);
    nominal->calculate(0.0);
    discounted->calculate(0.0);
    EXPECT_EQ(sumOf(nominalReport->netCashflow.getValue()), nominal->netCashflow.getValue());
    EXPECT_EQ(sumOf(nominalReport->marketedGasVolumeM3.getValue()), nominal->marketedGasVolumeM3.getValue());
    EXPECT_EQ(sumOf(discountedReport->netCashflow.getValue()), discounted->netPresentValue.getValue());
    EXPECT_EQ(sumOf(discountedReport->marketedGasVolumeM3.getValue()), discounted->marketedGasVolumeM3.getValue());
}

// The argument of calculate is not used; broadcasts pass through a report and change nothing
// in it.
TEST(CashflowReports, TheScenarioValueAndBroadcastsLeaveTheSeriesAlone) {
    TLinesTree t;
    t.discounted->calculate(0.0);
    const TMathVector atZero = t.discounted->netCashflow.getValue();
    t.discounted->calculate(17.5);
    EXPECT_EQ(t.discounted->netCashflow.getValue(), atZero);
    for (std::uint32_t level = 0; level <= 9; ++level) {
        const auto input = static_cast<TInputLevel>(level);
        t.reports->lockInputs(input, true);
        t.reports->multiplyValues(input, 3.0);
        t.reports->multiplyValues(input, TMathVector{2.0, 2.0, 2.0});
        t.reports->clearInputsFrom(input, 0);
        t.reports->resetInputs(input);
    }
    EXPECT_EQ(t.discounted->netCashflow.getValue(), atZero);
    EXPECT_FALSE(t.discounted->netCashflow.isLocked());
    t.discounted->calculate(0.0);
    EXPECT_EQ(t.discounted->netCashflow.getValue(), atZero);
}

// A report whose container does not hang under a cash flow fails before writing anything.
TEST(CashflowReports, AReportOutsideACashflowFails) {
    TReportTree t;
    auto* loose = appendNew<TTestReportContainer>(t.analysis, &t.document, "deterministicAnalysisReport");
    auto* nominal = appendNew<TNominalCashflowReport>(loose, &t.document, "nominalCashflowReport");
    auto* discounted = appendNew<TDiscountedCashflowReport>(loose, &t.document, "discountedCashflowReport");
    expectError(exceptionOf([&] { nominal->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalitycNominalCashflowReport", 22,
                "pGenericCashflow == nullptr");
    expectError(exceptionOf([&] { discounted->calculate(0.0); }), "pointer with null memory address",
                "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticDiscountedCashflowReport", 23,
                "pGenericCashflow == nullptr");
    EXPECT_TRUE(nominal->marketedOilVolumeBbl.getValue().empty());
}

// A series of another length fails its row with the size error: the rows before it hold
// their new lines, the failing row and those after it their previous values. A locked line
// fails with the lock error.
TEST(CashflowReports, AFailingRowLeavesItselfAndTheLaterRowsAsTheyWere) {
    TLinesTree t;
    t.nominal->reset();
    t.cashflow->directRevenue.setValue(TMathVector{1.0, 2.0});
    EXPECT_EQ(runtimeErrorOf([&] { t.nominal->calculate(0.0); }), "size mismatch in operator *=");
    EXPECT_EQ(t.nominal->energeticProducedTotalVolumeBoe.getValue(), (TMathVector{0.0, 4.0, 8.0}));
    EXPECT_EQ(t.nominal->directRevenue.getValue(), TMathVector(3));
    EXPECT_EQ(t.nominal->netCashflow.getValue(), TMathVector(3));

    TLinesTree u;
    u.document.setMonetaryUnitFactor(TMathVector{1000.0});
    EXPECT_EQ(runtimeErrorOf([&] { u.nominal->calculate(0.0); }), "size mismatch in operator /=");
    u.document.setMonetaryUnitFactor(TMathVector{1000.0, 1000.0, 1000.0});
    u.document.setDiscountFactors(TMathVector{1.0});
    EXPECT_EQ(runtimeErrorOf([&] { u.discounted->calculate(0.0); }), "size mismatch in operator *=");
    u.document.setDiscountFactors(TMathVector{1.0, 1.0, 1.0});
    u.discounted->cashflowDiscountFactor.setLocked(true);
    EXPECT_EQ(runtimeErrorOf([&] { u.discounted->calculate(0.0); }), LOCKED);
    EXPECT_EQ(u.discounted->netCashflow.getValue(), (TMathVector{0.0, 11.5e3, 23e3}));
}
