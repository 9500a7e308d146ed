// The probabilistic import: the tree it builds from the base input and the choice of the
// Brent price model. The messages of the import are checked through the exported function
// (tests/service/ProbabilisticInputTest.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceBrownianMotion.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceDeterministic.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceMeanReversion.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/BrentOilPriceUncertainty/BrentOilPriceUserModel.h"
#include "ProbabilisticInput.h"

using namespace KestravaTest;

namespace {

// Imports edited copies of the base input and checks the tree that results, without running an
// analysis, so the values read are the ones the import left behind. The tests swap fragments of
// the XML text, build a TProbabilisticImported from it and look at the tree through analysis(),
// context() and settings(). The Brent price model is fetched with findBrentOilPriceModel(), which
// yields a base pointer or null; tests that need a model's own fields cast it down. Inputs that
// should be ignored are checked by comparing complete child lists, so a stray node fails as surely
// as a missing one.
const std::string PROGRAM =
    "</portfolioCashflow><programCashflow nodeId=\"PG\"><programContext><programGroup><programItem nodeId=\"P1\"/>"
    "</programGroup></programContext></programCashflow>";

std::vector<std::string> childNames(const TXmlNode& node) {
    std::vector<std::string> names;
    // Names come out in sibling order with repeats kept, and a node without children gives an
    // empty vector, which the cases without a model rely on.
    for (TXmlNode* pNode = node.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        names.push_back(pNode->getName());
    }
    return names;
}

}  // namespace

TEST(ProbabilisticImport, BaseInputBuildsTheAnalysisTree) {
    // PROGRAM starts with the closing tag it replaces, so the portfolio is still closed and the
    // program becomes its sibling rather than its child.
    TProbabilisticImported imported(probabilisticInput({{"</portfolioCashflow>", PROGRAM}}));
    // Compares addresses: the analysis is the very node that stands first under the document, not
    // just one of the same name.
    EXPECT_EQ(imported.document.getFirstChild(), imported.analysis());
    EXPECT_EQ(imported.analysis()->getName(), "probabilisticAnalysis");
    EXPECT_EQ(childNames(*imported.analysis()),
              std::vector<std::string>({"probabilisticContext", "portfolioCashflow", "programCashflow"}));
    EXPECT_NE(imported.analysis()->findChild<TPortfolioCashflow>(), nullptr);
    EXPECT_NE(imported.analysis()->findChild<TProgramCashflow>(), nullptr);
    // The deterministic premises, then the settings with the model.
    EXPECT_EQ(imported.context().currencyISOCode.getValue(), "USD");
    EXPECT_EQ(imported.context().brentOilPrice.getInput(), TMathVector({60.0, 70.0, 80.0, 90.0}));
    // One timeline entry for each of the four Brent prices checked above.
    EXPECT_EQ(imported.document.getCashflowTimeline().size(), 4u);
    EXPECT_EQ(imported.settings().fixedRandomSeed.getValue(), 1);
    EXPECT_EQ(imported.settings().numberMonteCarloSimulations.getValue(), 2);
    // The cast gives null both for a missing model and for a model of another type, so the single
    // assertion below covers both before the pointer is used.
    auto* pModel = dynamic_cast<TBrentOilPriceBrownianMotion*>(imported.settings().findBrentOilPriceModel());
    ASSERT_NE(pModel, nullptr);
    EXPECT_EQ(pModel->getName(), "brentOilPriceBrownianMotion");
    EXPECT_EQ(pModel->driftRate.getInput(), 0.05);
    EXPECT_EQ(pModel->volatility.getInput(), 0.3);
    EXPECT_EQ(pModel->maximumPriceLimit.getInput(), 1000.0);
}

// In each case with two models the winner stands second in the text, so taking the first element
// found would fail. Deterministic beats Brownian, and the user model beats both mean reversion and
// Brownian. Names match by exact case, and an unknown name counts as no model at all.
TEST(ProbabilisticImport, FirstModelNameInTheFixedOrderWins) {
    struct Case {
        const char* description;
        std::string models;
        const char* modelTag;  // null: no model
    };
    const Case cases[] = {
        {"Brownian before a deterministic element: the deterministic one, the Brownian one not read",
         "<brentOilPriceBrownianMotion><driftRate value=\"x\"/></brentOilPriceBrownianMotion>"
         "<brentOilPriceDeterministic/>",
         "brentOilPriceDeterministic"},
        {"mean reversion before a user model",
         "<brentOilPriceMeanReversion/><brentOilPriceUserModel><simulationTextFile text=\"a.csv\"/>"
         "</brentOilPriceUserModel>",
         "brentOilPriceUserModel"},
        {"user model before Brownian",
         BASE_BROWNIAN_MODEL + std::string("<brentOilPriceUserModel><simulationTextFile "
                                           "text=\"a.csv\"/></brentOilPriceUserModel>"),
         "brentOilPriceUserModel"},
        {"mean reversion alone", "<brentOilPriceMeanReversion><volatility value=\"0.2\"/></brentOilPriceMeanReversion>",
         "brentOilPriceMeanReversion"},
        {"no model", "", nullptr},
        {"a name in another case", "<BrentOilPriceDeterministic/>", nullptr},
        {"an unknown model", "<brentOilPriceJumpDiffusion/>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        TProbabilisticImported imported(probabilisticInputWithModel(c.models));
        const TBrentOilPriceUncertainty* pModel = imported.settings().findBrentOilPriceModel();
        // A null tag asks for two things: no model is found, and the settings have no child, so an
        // unrecognised element leaves no node behind.
        if (c.modelTag == nullptr) {
            EXPECT_EQ(pModel, nullptr);
            EXPECT_EQ(childNames(imported.settings()), std::vector<std::string>());
        } else {
            // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace
            // above tells which case stopped it.
            ASSERT_NE(pModel, nullptr);
            EXPECT_EQ(pModel->getName(), c.modelTag);
            // The list holds the winner alone: the losing element is not kept as a second child of
            // the settings.
            EXPECT_EQ(childNames(imported.settings()), std::vector<std::string>({c.modelTag}));
        }
    }
}

TEST(ProbabilisticImport, OnlyTheFirstUserModelIsRead) {
    // The second element lacks its file name; it is never looked at. The name is trimmed and
    // an empty one counts as given.
    TProbabilisticImported imported(probabilisticInputWithModel(
        "<brentOilPriceUserModel><simulationTextFile text=\"  paths.csv \"/></brentOilPriceUserModel>"
        "<brentOilPriceUserModel/>"));
    auto* pModel = dynamic_cast<TBrentOilPriceUserModel*>(imported.settings().findBrentOilPriceModel());
    ASSERT_NE(pModel, nullptr);
    // The blanks around the name in the attribute are gone, while the name itself is unchanged.
    EXPECT_EQ(pModel->simulationTextFile.getValue(), "paths.csv");
    TProbabilisticImported empty(probabilisticInputWithModel(
        "<brentOilPriceUserModel><simulationTextFile text=\"\"/></brentOilPriceUserModel>"));
    auto* pEmpty = dynamic_cast<TBrentOilPriceUserModel*>(empty.settings().findBrentOilPriceModel());
    ASSERT_NE(pEmpty, nullptr);
    // hasInput() is what tells a name given as empty from one not given; the value alone could not
    // show the difference.
    EXPECT_TRUE(pEmpty->simulationTextFile.hasInput());
    EXPECT_EQ(pEmpty->simulationTextFile.getValue(), "");
}

TEST(ProbabilisticImport, MissingValuesOfTheSettingsAndTheModel) {
    // fixedRandomSeed without value: no input and no warning; driftRate without value: 0 and
    // a warning naming it; an absent property: no input.
    TProbabilisticImported imported(
        probabilisticInput({{BASE_SEED_SWITCH, "<fixedRandomSeed/>"},
                            {BASE_BROWNIAN_MODEL,
                             "<brentOilPriceBrownianMotion><driftRate/><volatility value=\" 0.25 \"/>"
                             "</brentOilPriceBrownianMotion>"}}));
    // The element is present here but has no value attribute, and it ends up like an absent one.
    // The driftRate below, written the same way, counts as input.
    EXPECT_FALSE(imported.settings().fixedRandomSeed.hasInput());
    auto* pModel = dynamic_cast<TBrentOilPriceBrownianMotion*>(imported.settings().findBrentOilPriceModel());
    ASSERT_NE(pModel, nullptr);
    EXPECT_TRUE(pModel->driftRate.hasInput());
    EXPECT_EQ(pModel->driftRate.getValue(), 0.0);
    // The text is \" 0.25 \" with a blank on either side, so numbers are read with surrounding
    // blanks ignored.
    EXPECT_EQ(pModel->volatility.getValue(), 0.25);
    EXPECT_FALSE(pModel->maximumPriceLimit.hasInput());
    std::size_t driftWarnings = 0;
    for (const std::string& warning : imported.document.m_warningMessages) {
        // Looks for the property name anywhere in the message, so the wording of the warning can
        // change without breaking the test.
        driftWarnings += warning.find("driftRate") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(driftWarnings, 1u);
    // With exactly one driftRate warning counted, an equal total means there is no other warning,
    // which is how the silence about fixedRandomSeed and maximumPriceLimit is checked.
    EXPECT_EQ(imported.document.m_warningMessages.size(), driftWarnings);
}

// The last two replacements work as a pair: the one for the closing context tag opens a second
// context and leaves it open, and the one for the portfolio tag closes it again. Changing only one
// of them would leave the XML unbalanced.
TEST(ProbabilisticImport, ElementsOutsideTheVocabularyAreIgnored) {
    // A second context and settings, an uncertainty element under the context instead of
    // the settings, an element under the wrong parent and unknown attributes.
    TProbabilisticImported imported(probabilisticInput(
        {{"<probabilisticSettings>",
          "<blockCashflowUncertainty nodeId=\"B1\"/><probabilisticSettings note=\"x\">"},
         {"</probabilisticContext>",
          "</probabilisticContext><probabilisticContext><probabilisticSettings><numberMonteCarloSimulations "
          "value=\"9\"/></probabilisticSettings>"},
         {"<portfolioCashflow nodeId=\"PF\"", "</probabilisticContext><portfolioCashflow nodeId=\"PF\""}}));
    // The base input asks for 2 scenarios and the second context for 9; reading 2 shows that the
    // later settings neither replace nor overwrite the first.
    EXPECT_EQ(imported.settings().numberMonteCarloSimulations.getValue(), 2);
    EXPECT_EQ(childNames(imported.settings()), std::vector<std::string>({"brentOilPriceBrownianMotion"}));
    // A single probabilisticContext in the list shows that the second one is dropped whole, not
    // kept as an empty node.
    EXPECT_EQ(childNames(*imported.analysis()),
              std::vector<std::string>({"probabilisticContext", "portfolioCashflow"}));
}
