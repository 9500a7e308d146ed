// The Brent and oil unit-cost indicators: the break-even price, the thirteen unit values at
// it, when nothing is written, and the check that the analysis returns to its input state.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LibDeterministicAnalysis/DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "SolverTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const BRENT_SOURCE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicIndicator\\BrentProductionUnitaryCostIndicator";
const char* const OIL_SOURCE =
    "SourceCode\\LibDeterministicAnalysis\\DeterministicIndicator\\OilProductionUnitaryCostIndicator";

std::vector<const TDoubleProperty*> valuesOf(const TBrentProductionUnitaryCostIndicator& i) {
    return {&i.constantUnitPrice,
            &i.productionUnitCost,
            &i.directUnitRevenue,
            &i.indirectUnitRevenue,
            &i.investmentSignatureBonusUnitCost,
            &i.investmentExplorationPhaseUnitCost,
            &i.investmentProductionPhaseUnitCost,
            &i.investmentAbandonmentPhaseUnitCost,
            &i.residualValueUnitCost,
            &i.operationalUnitCost,
            &i.expenseUnitCost,
            &i.petroleumTaxPaymentUnitCost,
            &i.incomeTaxPaymentUnitCost,
            &i.creditTaxRecoveryUnitCost};
}

bool allNaN(const TBrentProductionUnitaryCostIndicator& indicator) {
    for (const TDoubleProperty* value : valuesOf(indicator)) {
        if (!std::isnan(value->getValue())) {
            return false;
        }
    }
    return true;
}

// NPV(p) = 1000 (p - 40) at the Brent price p, a Brent-equivalent and economic volume of 8
// boe and fixed lines, one period with weight and discount factor 1, in US dollars.
struct TUnitCostTree : TSolverTree {
    TBrentProductionUnitaryCostIndicator* brent;
    TOilProductionUnitaryCostIndicator* oil;

    TUnitCostTree() {
        cashflow->npv = [](double p) { return 1000.0 * (p - 40.0); };
        cashflow->volume = 8.0;
        const std::pair<TMathVectorProperty TGenericCashflow::*, double> lines[] = {
            {&TGenericCashflow::totalExpense, 96.0},
            {&TGenericCashflow::directRevenue, 88.0},
            {&TGenericCashflow::indirectRevenue, 8.0},
            {&TGenericCashflow::investmentSignatureBonus, 1.0},
            {&TGenericCashflow::investmentExplorationPhase, 2.0},
            {&TGenericCashflow::investmentProductionPhase, 40.0},
            {&TGenericCashflow::investmentAbandonmentPhase, 4.0},
            {&TGenericCashflow::residualValue, 6.0},
            {&TGenericCashflow::operationalCost, 24.0},
            {&TGenericCashflow::otherExpenses, 12.0},
            {&TGenericCashflow::petroleumTaxPayment, 10.0},
            {&TGenericCashflow::incomeTaxPayment, 14.0},
            {&TGenericCashflow::creditTaxRecovery, 5.0}};
        for (const auto& line : lines) {
            setSeries(cashflow->*line.first, {line.second});
        }
        brent = addIndicator<TBrentProductionUnitaryCostIndicator>("brentProductionUnitaryCostIndicator");
        oil = addIndicator<TOilProductionUnitaryCostIndicator>("oilProductionUnitaryCostIndicator");
        brent->reset();
        oil->reset();
    }
};

}  // namespace

TEST(UnitCostIndicators, TagsNamesAndReset) {
    EXPECT_STREQ(getDefaultTag<TBrentProductionUnitaryCostIndicator>(), "brentProductionUnitaryCostIndicator");
    EXPECT_STREQ(getDefaultTag<TOilProductionUnitaryCostIndicator>(), "oilProductionUnitaryCostIndicator");
    TUnitCostTree t;
    const std::vector<std::string> names = {"constantUnitPrice",
                                            "productionUnitCost",
                                            "directUnitRevenue",
                                            "indirectUnitRevenue",
                                            "investmentSignatureBonusUnitCost",
                                            "investmentExplorationPhaseUnitCost",
                                            "investmentProductionPhaseUnitCost",
                                            "investmentAbandonmentPhaseUnitCost",
                                            "residualValueUnitCost",
                                            "operationalUnitCost",
                                            "expenseUnitCost",
                                            "petroleumTaxPaymentUnitCost",
                                            "incomeTaxPaymentUnitCost",
                                            "creditTaxRecoveryUnitCost"};
    const auto values = valuesOf(*t.oil);
    ASSERT_EQ(values.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(values[i]->getName(), names[i]);
    }
    EXPECT_TRUE(allNaN(*t.brent));
    t.brent->expenseUnitCost.assignInput(1.5);
    t.brent->reset();
    EXPECT_EQ(t.brent->expenseUnitCost.getValue(), 1.5);
}

// Break-even Brent price 40; every unit value is the line's sum over the volume 8, the
// residual value with its sign reversed. The oil trial scales the Brent price by q / 50
// (average oil price 50), so NPV = 1000 (1.2 q - 40) and the oil break-even is 100 / 3.
TEST(UnitCostIndicators, BreakEvenPriceAndUnitValues) {
    TUnitCostTree t;
    t.cashflow->averageOilPrice = TMathVector{50.0};
    t.brent->calculate(0.0);
    t.oil->calculate(0.0);
    const double expected[] = {40.0,      96.0 / 8.0, 88.0 / 8.0, 8.0 / 8.0,  1.0 / 8.0,  2.0 / 8.0,  40.0 / 8.0,
                               4.0 / 8.0, -6.0 / 8.0, 24.0 / 8.0, 12.0 / 8.0, 10.0 / 8.0, 14.0 / 8.0, 5.0 / 8.0};
    const auto brentValues = valuesOf(*t.brent);
    const auto oilValues = valuesOf(*t.oil);
    for (std::size_t i = 0; i < brentValues.size(); ++i) {
        SCOPED_TRACE(brentValues[i]->getName());
        EXPECT_TRUE(near(expected[i], brentValues[i]->getValue(), 1e-9));
        EXPECT_TRUE(near(i == 0 ? 100.0 / 3.0 : expected[i], oilValues[i]->getValue(), 1e-9));
    }
    // The oil search started from the Brent break-even price, 0.6 * 40 (a positive base value),
    // a Brent price of 1.2 times that; then the shifted price, the root and the input prices.
    EXPECT_TRUE(near(1.2 * 0.6 * 40.0, t.cashflow->prices[t.cashflow->prices.size() - 4], 1e-9));
    // Both leave the analysis at the input prices.
    EXPECT_EQ(t.context->brentOilPrice.getValue()[0], 60.0);
    EXPECT_EQ(t.cashflow->prices.back(), 60.0);
}

TEST(UnitCostIndicators, NothingIsWrittenWithoutPriceOrVolume) {
    {
        // No Brent-equivalent volume: the Brent values stay, and the oil search has no reference.
        TUnitCostTree t;
        t.cashflow->volume = 0.0;
        t.cashflow->averageOilPrice = TMathVector{50.0};
        t.brent->calculate(0.0);
        t.oil->calculate(0.0);
        EXPECT_TRUE(allNaN(*t.brent));
        EXPECT_TRUE(allNaN(*t.oil));
    }
    {
        // No price found (a flat value).
        TUnitCostTree t;
        t.cashflow->npv = [](double) { return 7.0; };
        t.brent->calculate(0.0);
        EXPECT_TRUE(allNaN(*t.brent));
    }
    {
        // No oil price: the oil search does not start.
        TUnitCostTree t;
        t.brent->calculate(0.0);
        t.oil->calculate(0.0);
        EXPECT_TRUE(near(40.0, t.brent->constantUnitPrice.getValue(), 1e-9));
        EXPECT_TRUE(allNaN(*t.oil));
    }
}

TEST(UnitCostIndicators, AnalysisThatDoesNotReturnToItsStateIsAnError) {
    {
        // Every calculation at the input prices gives another value.
        TUnitCostTree t;
        int calculations = 0;
        t.cashflow->npv = [&calculations](double p) { return p == 60.0 ? ++calculations : 1000.0 * (p - 40.0); };
        expectError(exceptionOf([&] { t.brent->calculate(0.0); }),
                    "inconsistent cashflow state after brent production unitary cost calculation ocurred in the "
                    "element: S",
                    BRENT_SOURCE, 173, "");
        t.cashflow->averageOilPrice = TMathVector{50.0};
        t.brent->constantUnitPrice.setValue(40.0);
        expectError(exceptionOf([&] { t.oil->calculate(0.0); }),
                    "inconsistent cashflow state after oil production unitary cost calculation ocurred in the "
                    "element: S",
                    OIL_SOURCE, 116, "");
    }
    {
        // A net present value that is not a number never equals itself, solved or not.
        TUnitCostTree t;
        t.cashflow->npv = [](double) { return NaN; };
        t.cashflow->volume = 0.0;
        expectError(exceptionOf([&] { t.brent->calculate(0.0); }),
                    "inconsistent cashflow state after brent production unitary cost calculation ocurred in the "
                    "element: S",
                    BRENT_SOURCE, 173, "");
    }
}

TEST(UnitCostIndicators, OtherErrors) {
    {
        TUnitCostTree t;
        t.brent->residualValueUnitCost.setLocked(true);
        EXPECT_EQ(runtimeErrorOf([&] { t.brent->calculate(0.0); }), "Cannot modify a locked property.");
    }
    {
        // The oil indicator takes its reference from the Brent indicator of its container.
        TSolverTree t;
        auto* oil = t.addIndicator<TOilProductionUnitaryCostIndicator>("oilProductionUnitaryCostIndicator");
        expectError(exceptionOf([&] { oil->calculate(0.0); }),
                    "null pointer result for object search : class Kestrava::TBrentProductionUnitaryCostIndicator",
                    "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    }
    {
        // No cash flow above the container.
        TSolverTree t;
        auto* brent = appendNew<TBrentProductionUnitaryCostIndicator>(t.context, &t.document, "brent");
        expectError(exceptionOf([&] { brent->calculate(0.0); }), "pointer with null memory address",
                    "SourceCode\\LibDecisionAnalysis\\DecisionSupport\\AnalyticBrentProductionUnitaryCostIndicator", 37,
                    "m_pGenericCashflow == nullptr");
    }
}
