// The deterministic indicator container: its six indicators, their reset values, and the
// two it calculates itself.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "LibDeterministicAnalysis/DeterministicIndicator/BrentProductionUnitaryCostIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DeterministicAnalysisIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/DiscountedCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/NominalCashflowIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/OilProductionUnitaryCostIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/PaybackIndicator.h"
#include "LibDeterministicAnalysis/DeterministicIndicator/ProfitabilityIndicator.h"
#include "ReportTree.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Two yearly periods from 2021 with unit weights and money factor and discount factors 1 and 0.5,
// so totals can be checked by hand: a nominal total is the plain sum, a discounted one counts the
// second period at half. The container hangs under the cash flow because its indicators take their
// series from there.
struct TIndicatorContainerTree : TAnalysisTree {
    TGenericCashflow* cashflow;
    TDeterministicAnalysisIndicator* container;

    TIndicatorContainerTree() {
        setYearlyTimeline(2021, 2);
        // Each of the three vectors holds one entry per period, matching the count of 2 given to
        // the timeline.
        document.setEvaluationWeights(TMathVector(2, 1.0));
        document.setDiscountFactors(TMathVector{1.0, 0.5});
        document.setMonetaryUnitFactor(TMathVector(2, 1.0));
        cashflow = appendCashflow(portfolio, "projectCashflow", "X");
        cashflow->reset();
        container = appendNew<TDeterministicAnalysisIndicator>(cashflow, &document, "deterministicAnalysisIndicator");
        // Appending the container does not fill it; without this call the lookups of its
        // indicators fail, which MissingIndicatorIsAnError relies on.
        container->createChildren();
    }
};

}  // namespace

TEST(IndicatorContainer, CreatesTheSixIndicatorsInOrder) {
    TIndicatorContainerTree t;
    const std::vector<std::pair<std::string, const std::type_info*>> expected = {
        {"nominalCashflowIndicator", &typeid(TNominalCashflowIndicator)},
        {"discountedCashflowIndicator", &typeid(TDiscountedCashflowIndicator)},
        {"profitabilityIndicator", &typeid(TProfitabilityIndicator)},
        {"paybackIndicator", &typeid(TPaybackIndicator)},
        {"brentProductionUnitaryCostIndicator", &typeid(TBrentProductionUnitaryCostIndicator)},
        {"oilProductionUnitaryCostIndicator", &typeid(TOilProductionUnitaryCostIndicator)}};
    std::size_t i = 0;
    for (TXmlNode* node = t.container->getFirstChild(); node != nullptr; node = node->getNextSibling(), ++i) {
        // Stops the test at a seventh child, before expected[i] would be read past its end.
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(node->getName(), expected[i].first);
        // typeid of the dereferenced node gives its dynamic type, so a class derived from the
        // expected one would not pass.
        EXPECT_TRUE(typeid(*node) == *expected[i].second) << node->getName();
    }
    // After the loop i is the number of children, so this catches a container with too few.
    EXPECT_EQ(i, expected.size());
    EXPECT_STREQ(getDefaultTag<TDeterministicAnalysisIndicator>(), "deterministicAnalysisIndicator");
}

// The series are set before the reset, so the zeros below show that reset computes nothing from
// them. The same indicator objects are read again after calculate, which has to update them in
// place.
TEST(IndicatorContainer, ResetGivesZeroTotalsAndNotANumberElseCalculateOnlyTheTotals) {
    TIndicatorContainerTree t;
    setSeries(t.cashflow->netCashflow, {-10.0, 40.0});
    t.container->reset();
    const auto* nominal = t.container->getChild<TNominalCashflowIndicator>();
    const auto* discounted = t.container->getChild<TDiscountedCashflowIndicator>();
    const auto* profitability = t.container->getChild<TProfitabilityIndicator>();
    const auto* payback = t.container->getChild<TPaybackIndicator>();
    const auto* brent = t.container->getChild<TBrentProductionUnitaryCostIndicator>();
    const auto* oil = t.container->getChild<TOilProductionUnitaryCostIndicator>();
    EXPECT_EQ(nominal->netCashflow.getValue(), 0.0);
    EXPECT_EQ(discounted->netPresentValue.getValue(), 0.0);
    EXPECT_EQ(discounted->governmentTake.getValue(), 0.0);
    t.container->calculate(0.0);
    EXPECT_EQ(nominal->netCashflow.getValue(), 30.0);
    EXPECT_EQ(discounted->netPresentValue.getValue(), 10.0);  // -10 + 40 * 0.5
    // The running total is -10 and then 30; its lowest point is the exposition.
    EXPECT_EQ(nominal->financialExposition.getValue(), -10.0);
    // Two values from each of the four other indicators: calculate on the container must leave
    // them as reset did. The check needs isnan because not-a-number never compares equal, even to
    // itself.
    for (const TDoubleProperty* value :
         {&profitability->internalRateReturn, &profitability->expenseProfitabilityIndex,
          &payback->paybackPeriodBeginInvestment, &payback->productionBreakevenRatio, &brent->constantUnitPrice,
          &brent->creditTaxRecoveryUnitCost, &oil->constantUnitPrice, &oil->residualValueUnitCost}) {
        EXPECT_TRUE(std::isnan(value->getValue())) << value->getName();
    }
}

TEST(IndicatorContainer, MissingIndicatorIsAnError) {
    TIndicatorContainerTree t;
    // No createChildren here. The filled container under the same cash flow does not help, and
    // both calls report the nominal indicator, the first one they miss.
    auto* empty = appendNew<TDeterministicAnalysisIndicator>(t.cashflow, &t.document, "deterministicAnalysisIndicator");
    expectError(exceptionOf([&] { empty->reset(); }),
                "null pointer result for object search : class Kestrava::TNominalCashflowIndicator",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    expectError(exceptionOf([&] { empty->calculate(0.0); }),
                "null pointer result for object search : class Kestrava::TNominalCashflowIndicator",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}
