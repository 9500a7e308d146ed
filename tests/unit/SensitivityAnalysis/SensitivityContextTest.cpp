// The sensitivity context: its settings node, the swept cash flow's properties and their reset.

#include <gtest/gtest.h>

#include <string>

#include "ModelTree.h"
#include "SensitivityInput.h"

using namespace Kestrava;
using namespace KestravaTest;

// Covers the context first as bare elements built by their constructors, then inside an analysis
// that TSweptAnalysis builds from sensitivityInput(), where the expected 3, "P1" and 0.8 come
// from. Reset gives properties their input values back, while update builds the periods, discount
// factors and weights, so the tests that need input values reset first.
TEST(SensitivityContext, HoldsOneSettingsNodeWithOneSweptCashflow) {
    EXPECT_STREQ(getDefaultTag<TSensitivityContext>(), "sensitivityContext");
    EXPECT_STREQ(getDefaultTag<TSensitivitySettings>(), "sensitivitySettings");
    EXPECT_STREQ(getDefaultTag<TSensitivityCashflow>(), "sensitivityCashflow");
    TSensitivityDocument document("sensitivityDocument");
    TSensitivityContext context(&document, "sensitivityContext");
    EXPECT_EQ(childNamesOf(context), std::vector<std::string>{"sensitivitySettings"});
    const TSensitivitySettings& settings = *context.getChild<TSensitivitySettings>();
    EXPECT_EQ(childNamesOf(settings), std::vector<std::string>{"sensitivityCashflow"});
    // The swept values are properties of the element and not child nodes, so its child list is
    // empty.
    EXPECT_TRUE(childNamesOf(*settings.getChild<TSensitivityCashflow>()).empty());
}

TEST(SensitivityContext, SweptCashflowPropertiesInDeclaredOrder) {
    TSensitivityDocument document("sensitivityDocument");
    TSensitivityCashflow swept(&document, "sensitivityCashflow");
    // Unqualified, nodeId is the one the swept cash flow declares itself; it hides the one
    // inherited from TFrameworkElement.
    std::vector<std::string> names = {swept.nodeId.getName(), swept.numberScenarios.getName()};
    // getRangeLimits yields minimum and maximum in pairs, ten limits that follow the two names
    // above.
    for (const TDoubleProperty* limit : swept.getRangeLimits()) {
        names.push_back(limit->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"nodeId", "numberScenarios", "minimumMARR", "maximumMARR",
                                               "minimumPrice", "maximumPrice", "minimumProduction", "maximumProduction",
                                               "minimumCapex", "maximumCapex", "minimumOpex", "maximumOpex"}));
}

// Without inputs the reset gives "", 0 and 0.0; with inputs their values, however often it
// runs; a locked property keeps its value; the inherited identity is never touched.
TEST(SensitivityContext, ResetReturnsEachPropertyToItsInput) {
    TSensitivityDocument document("sensitivityDocument");
    TSensitivityCashflow swept(&document, "sensitivityCashflow");
    // Each property first gets a value other than its default, so a reset that skips one shows up.
    swept.nodeId.setValue("stale");
    swept.numberScenarios.setValue(7);
    for (TDoubleProperty* limit : swept.getRangeLimits()) {
        limit->setValue(9.5);
    }
    // The qualified name reaches the inherited nodeId, a separate property that must survive the
    // reset.
    swept.TFrameworkElement::nodeId.setValue("framework");
    swept.reset();
    EXPECT_EQ(swept.nodeId.getValue(), "");
    EXPECT_EQ(swept.numberScenarios.getValue(), 0);
    for (const TDoubleProperty* limit : swept.getRangeLimits()) {
        EXPECT_EQ(limit->getValue(), 0.0) << limit->getName();
    }
    EXPECT_EQ(swept.TFrameworkElement::nodeId.getValue(), "framework");

    swept.nodeId.assignInput("P1");
    swept.numberScenarios.assignInput(3);
    swept.maximumOpex.assignInput(1.5);
    // minimumOpex has no input, so without the lock the reset would give 0.0. The value is set
    // before locking because a locked property refuses changes.
    swept.minimumOpex.setValue(4.0);
    swept.minimumOpex.setLocked(true);
    // The second pass shows that a reset does not use up the input: maximumOpex is moved to 2.0
    // again and must again return to 1.5.
    for (int pass = 0; pass < 2; ++pass) {
        swept.maximumOpex.setValue(2.0);
        swept.reset();
        EXPECT_EQ(swept.nodeId.getValue(), "P1");
        EXPECT_EQ(swept.numberScenarios.getValue(), 3);
        EXPECT_EQ(swept.maximumOpex.getValue(), 1.5);
        EXPECT_EQ(swept.minimumOpex.getValue(), 4.0);
    }
}

// The context's reset reaches the swept cash flow; its update builds the time frame.
TEST(SensitivityContext, ResetAndUpdateOfTheContext) {
    TSweptAnalysis a(sensitivityInput());
    TSensitivityCashflow& swept = *a.settings();
    swept.numberScenarios.setValue(11);
    a.context()->reset();
    EXPECT_EQ(swept.numberScenarios.getValue(), 3);
    EXPECT_EQ(swept.nodeId.getValue(), "P1");
    // Neither the import nor the reset builds the periods; the update below does, one for each of
    // the four years.
    EXPECT_TRUE(a.document.getCashflowPeriods().empty());
    a.context()->update();
    EXPECT_EQ(a.document.getCashflowPeriods().size(), 4u);
    EXPECT_EQ(a.document.getDiscountFactors().size(), 4u);
    // The evaluation date is the first day of the first period, so no period is weighted down.
    EXPECT_EQ(a.document.getEvaluationWeights(), TMathVector(4, 1.0));
}

// The broadcasts pass through the settings and leave the swept cash flow's values alone.
TEST(SensitivityContext, NoBroadcastReachesTheSweptCashflow) {
    TSweptAnalysis a(sensitivityInput());
    a.context()->reset();
    for (std::uint32_t level = 0; level <= 9; ++level) {
        a.context()->lockInputs(static_cast<TInputLevel>(level), true);
        // If this reached the swept cash flow, its minimum price of 0.8 would become 2.4 at the
        // first level that matched.
        a.context()->multiplyValues(static_cast<TInputLevel>(level), 3.0);
        a.context()->clearInputsFrom(static_cast<TInputLevel>(level), 0);
    }
    const TSensitivityCashflow& swept = *a.settings();
    EXPECT_FALSE(swept.minimumPrice.isLocked());
    EXPECT_EQ(swept.minimumPrice.getValue(), 0.8);
    EXPECT_EQ(swept.numberScenarios.getValue(), 3);
}
