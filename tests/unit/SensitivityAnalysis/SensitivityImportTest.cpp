// The import of a sensitivity input into the object tree (the messages are in
// tests/service/SensitivityInputTest.cpp).

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "ModelTree.h"
#include "SensitivityInput.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const std::string SWEPT_OPEN = "<sensitivityCashflow nodeId=\"P1\">";

}  // namespace

// The swept cash flow's own nodeId and its eleven values; the framework identity stays empty.
TEST(SensitivityImport, ReadsTheSweptCashflow) {
    TSweptAnalysis a(sensitivityInput({{SWEPT_OPEN, "<sensitivityCashflow nodeId=\" P1 \" nodeLabel=\"label\">"}}));
    TSensitivityCashflow& swept = *a.settings();
    EXPECT_EQ(swept.nodeId.getValue(), " P1 ");
    EXPECT_TRUE(swept.nodeId.hasInput());
    EXPECT_EQ(swept.TFrameworkElement::nodeId.getValue(), "");
    EXPECT_EQ(swept.nodeLabel.getValue(), "");
    EXPECT_EQ(swept.numberScenarios.getValue(), 3);
    std::vector<double> limits;
    for (const TDoubleProperty* limit : swept.getRangeLimits()) {
        EXPECT_TRUE(limit->hasInput()) << limit->getName();
        limits.push_back(limit->getValue());
    }
    EXPECT_EQ(limits, (std::vector<double>{0.08, 0.12, 0.8, 1.2, 0.5, 1.5, 0.0, 2.0, 1.0, 3.0}));
    EXPECT_TRUE(a.document.m_warningMessages.empty());
}

// A limit element without "value" is 0 with a warning; an absent one has no input; an empty
// count is 0. An empty nodeId is read as given (the driver looks it up).
TEST(SensitivityImport, MissingAndEmptyValues) {
    TSweptAnalysis a(sensitivityInput({{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"\">"},
                                       {"<minimumPrice value=\"0.8\"/>", "<minimumPrice/>"},
                                       {"<maximumPrice value=\"1.2\"/>", ""},
                                       {"<numberScenarios value=\"3\"/>", "<numberScenarios value=\" \"/>"}}));
    const TSensitivityCashflow& swept = *a.settings();
    EXPECT_TRUE(swept.nodeId.hasInput());
    EXPECT_EQ(swept.nodeId.getValue(), "");
    EXPECT_TRUE(swept.minimumPrice.hasInput());
    EXPECT_EQ(swept.minimumPrice.getValue(), 0.0);
    EXPECT_FALSE(swept.maximumPrice.hasInput());
    EXPECT_TRUE(swept.numberScenarios.hasInput());
    EXPECT_EQ(swept.numberScenarios.getValue(), 0);
    EXPECT_EQ(a.document.m_warningMessages,
              std::list<std::string>{"attribute markup not found for minimumPrice/@value"});
}

// The analysis holds the context, the portfolio and the programs in that order, whatever the
// order of the input; the context holds the deterministic premises.
TEST(SensitivityImport, TreeOrderAndTheDeterministicPremises) {
    const std::string text = sensitivityInput();
    const std::size_t from = text.find("<programCashflow");
    const std::size_t to = text.find("</programCashflow>") + std::string("</programCashflow>").size();
    const std::string program = text.substr(from, to - from);
    TSweptAnalysis a(
        applyEdits(text, {{program, ""}, {"<portfolioCashflow nodeId", program + "<portfolioCashflow nodeId"}}));
    EXPECT_EQ(a.document.getFirstChild(), a.analysis());
    EXPECT_EQ(a.analysis()->getName(), "sensitivityAnalysis");
    EXPECT_EQ(childNamesOf(*a.analysis()),
              (std::vector<std::string>{"sensitivityContext", "portfolioCashflow", "programCashflow"}));
    EXPECT_EQ(a.context()->currencyISOCode.getValue(), "USD");
    EXPECT_EQ(a.context()->incomeTaxEnumValue.getValue(), 1u);
    EXPECT_EQ(a.document.getCashflowTimeline(),
              (std::vector<std::string>{"2020-01-01", "2021-01-01", "2022-01-01", "2023-01-01"}));
}

// Every portfolio is built and read before their number is judged.
TEST(SensitivityImport, TwoPortfoliosAreBothReadBeforeTheError) {
    const std::string second =
        "<portfolioCashflow nodeId=\"PF2\"><portfolioContext><minimumAttractiveRateReturn value=\"0.2\"/>"
        "</portfolioContext></portfolioCashflow>";
    TSensitivityDocument document("sensitivityDocument");
    expectError(
        exceptionOf([&] {
            document.importFromXml(sensitivityInput({{"</portfolioCashflow>", "</portfolioCashflow>" + second}}));
        }),
        "too many elements for markup: portfolioCashflow",
        "SourceCode\\LibSensitivityAnalysis\\XMLImportSensitivityAnalysis", 84, "nPortfolioCashflow > 1");
    const auto& portfolios = document.getFirstChild()->getChildrenOf<TPortfolioCashflow>();
    ASSERT_EQ(portfolios.size(), 2u);
    EXPECT_EQ(portfolios[1]->nodeId.getValue(), "PF2");
    EXPECT_TRUE(document.getFirstChild()->getChildrenOf<TProgramCashflow>().empty());
}
