// The nine sensitivity reports of a cash-flow element and their container.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ReportTree.h"
#include "SensitivityInput.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// A cash flow with a sensitivity container built by createChildren, in the report tree's
// frame (three years, weights, discount factors and money units 1).
struct TSensitivityTree : TReportTree {
    // The order matters: reset looks up the reports that createChildren makes and fails on a
    // container without them, as ContainerErrors shows.
    TSensitivityTree() {
        container = appendNew<TSensitivityAnalysisReport>(cashflow, &document, "sensitivityAnalysisReport");
        container->createChildren();
        container->reset();
    }
    // A node of the tree below cashflow; this struct does not delete it.
    TSensitivityAnalysisReport* container;
};

}  // namespace

// Nine reports in this order with these names, three of them spelt "disconted"; the type of
// each is its own class, of the nominal or the discounted kind.
TEST(SensitivityReports, ContainerHoldsTheNineReportsInOrder) {
    EXPECT_STREQ(getDefaultTag<TSensitivityAnalysisReport>(), "sensitivityAnalysisReport");
    TSensitivityTree t;
    // What one report must be. The type is held by reference because std::type_info cannot be
    // copied.
    struct TExpected {
        const char* name;
        const std::type_info& type;
        TScenarioCashflowReport::TKind kind;
    };
    const auto NOMINAL = TScenarioCashflowReport::TKind::NOMINAL;
    const auto DISCOUNTED = TScenarioCashflowReport::TKind::DISCOUNTED;
    // Tag and class are listed separately because their spellings do not always agree:
    // discontedCapexSensitivityReport is a TDiscountedCapexSensitivityReport, while the price
    // report is spelt "Disconted" in both.
    const TExpected expected[] = {
        {"discountedMarrSensitivityReport", typeid(TDiscountedMarrSensitivityReport), DISCOUNTED},
        {"nominalPriceSensitivityReport", typeid(TNominalPriceSensitivityReport), NOMINAL},
        {"discontedPriceSensitivityReport", typeid(TDiscontedPriceSensitivityReport), DISCOUNTED},
        {"nominalProductionSensitivityReport", typeid(TNominalProductionSensitivityReport), NOMINAL},
        {"discountedProductionSensitivityReport", typeid(TDiscountedProductionSensitivityReport), DISCOUNTED},
        {"nominalCapexSensitivityReport", typeid(TNominalCapexSensitivityReport), NOMINAL},
        {"discontedCapexSensitivityReport", typeid(TDiscountedCapexSensitivityReport), DISCOUNTED},
        {"nominalOpexSensitivityReport", typeid(TNominalOpexSensitivityReport), NOMINAL},
        {"discontedOpexSensitivityReport", typeid(TDiscountedOpexSensitivityReport), DISCOUNTED},
    };
    // Two walks run side by side: the container's child nodes and the reports that forEachReport
    // visits. Each visit must meet the next child.
    const TXmlNode* child = t.container->getFirstChild();
    std::size_t visited = 0;
    t.container->forEachReport([&](const TScenarioCashflowReport& report) {
        // Keeps a tenth report from reading past the array. In a lambda the assertion leaves only
        // this call, so the walk itself goes on.
        ASSERT_LT(visited, std::size(expected));
        const TExpected& e = expected[visited++];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(&report, child);
        EXPECT_EQ(report.getName(), e.name);
        // Applied to a reference, typeid gives the class of the actual object and not the base
        // class.
        EXPECT_TRUE(typeid(report) == e.type);
        EXPECT_EQ(report.getKind(), e.kind);
        // Series 0 holds the key of each row, the swept value.
        EXPECT_EQ(report.getSeries(0).getName(), "sensitivityScenario");
        EXPECT_EQ(report.getSeries(TScenarioCashflowReport::NET_SERIES).getName(),
                  e.kind == NOMINAL ? "netCashflow" : "netPresentValue");
        child = child->getNextSibling();
    });
    EXPECT_EQ(visited, 9u);
    // No child is left over, so the container holds nothing besides the nine reports.
    EXPECT_EQ(child, nullptr);
}

// The key of a row is the swept value itself; a row goes to one report only.
TEST(SensitivityReports, ARowHoldsTheSweptValueAndTheTotals) {
    TSensitivityTree t;
    setSeries(t.cashflow->netCashflow, {1e6, 2e6, 4e6});
    // The arguments are weights, discount factors and money units. The factors halve as the cash
    // flows double, so each period is worth 1e6 discounted and the two kinds of total cannot be
    // confused.
    t.setFrame({1.0, 1.0, 1.0}, {1.0, 0.5, 0.25}, {1000.0, 1000.0, 1000.0});
    auto& price = *t.container->getChild<TNominalPriceSensitivityReport>();
    auto& discounted = *t.container->getChild<TDiscontedPriceSensitivityReport>();
    // Each call appends one row. The key scales nothing: 0.9 and 1.1 both give 7000, since the
    // cash flow did not change between the calls. Applying a factor to the inputs is up to the
    // caller.
    price.calculate(0.9);
    price.calculate(1.1);
    discounted.calculate(0.9);
    // (1e6 + 2e6 + 4e6) / 1000 = 7000 undiscounted; 1000 + 1000 + 1000 = 3000 discounted.
    EXPECT_EQ(price.sensitivityScenario.getValue(), (TMathVector{0.9, 1.1}));
    EXPECT_EQ(price.netCashflow.getValue(), (TMathVector{7000.0, 7000.0}));
    EXPECT_EQ(discounted.sensitivityScenario.getValue(), TMathVector{0.9});
    EXPECT_EQ(discounted.netPresentValue.getValue(), TMathVector{3000.0});
    // The seven reports that were not called must have no rows, not even a key.
    t.container->forEachReport([&](const TScenarioCashflowReport& report) {
        if (&report != &price && &report != &discounted) {
            EXPECT_EQ(report.getSeries(0).size(), 0u) << report.getName();
        }
    });
}

TEST(SensitivityReports, ResetEmptiesAndUnlocksEveryReport) {
    TSensitivityTree t;
    t.container->forEachReport([](TScenarioCashflowReport& report) {
        // Gives each report a row, so that the reset has something to empty; the lock follows
        // because a locked series refuses changes.
        report.calculate(1.0);
        report.governmentTake.setLocked(true);
    });
    t.container->reset();
    t.container->forEachReport([](const TScenarioCashflowReport& report) {
        // Goes through the key and all the totals, so a series left out of the reset is found, as
        // is the lock on governmentTake.
        for (std::size_t i = 0; i < TScenarioCashflowReport::SERIES_COUNT; ++i) {
            EXPECT_EQ(report.getSeries(i).size(), 0u);
            EXPECT_FALSE(report.getSeries(i).isLocked());
        }
    });
}

TEST(SensitivityReports, ContainerErrors) {
    TSensitivityTree t;
    // Rows are added to a single report; asking the container itself to calculate is an error.
    expectError(exceptionOf([&] { t.container->calculate(1.0); }), "internal system logic error",
                "SourceCode\\LibSensitivityAnalysis\\SensitivityReport\\SensitivityAnalysisReport", 84, "");
    // A second container, this time without createChildren. Its reset stops at the first report it
    // looks up, the discount-rate one, which also comes first in the container's order.
    auto* empty = appendNew<TSensitivityAnalysisReport>(t.cashflow, &t.document, "sensitivityAnalysisReport");
    expectError(exceptionOf([&] { empty->reset(); }),
                "null pointer result for object search : class Kestrava::TDiscountedMarrSensitivityReport",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}
