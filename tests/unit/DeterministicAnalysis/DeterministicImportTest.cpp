// What the deterministic import builds: the document's timeline and money factors, the
// conversions of the readers (upper-casing, zero-gap filling, money and gas factors), the
// choice of the regime, the order of the items and the example portfolios.

#include <gtest/gtest.h>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/CapexAccount/CapexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/OpexAccount/OpexItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/FractionRevenueItems.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/GasRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/OilRevenueItem.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/IndirectTaxRegime.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ProductionSharingTaxRegime.h"
#include "LibDeterministicAnalysis/DeterministicContext.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "ModelTree.h"

using namespace KestravaTest;

namespace {
// Serves as the search text of an edit, so its line break and indentation have to match the
// fixture exactly. The first edit that uses it also writes it back after another regime, which
// keeps the concession regime in the input but moves it to second place.
const std::string CONCESSION =
    "<concessionTaxRegime>\n          <governmentRoyaltyRate value=\"0.1\"/>\n        </concessionTaxRegime>";
}

// Nothing is run here, so each figure checked comes from the import alone. The two edits raise the
// money factor from 1 to 1000 and replace the single exchange rate by a yearly series with two
// leading zeros.
TEST(DeterministicImport, ContextFixesTheTimelineAndMoneyFactorsAndFillsItsSeries) {
    TImported tree(applyEdits(readFixture("deterministic-base.xml"),
                              {{"<monetaryUnitFactor value=\"1\"/>", "<monetaryUnitFactor value=\"1000\"/>"},
                               {"<exchangeRate><data date=\"2020-01-01\" value=\"5\"/></exchangeRate>",
                                yearlySeries("exchangeRate", {0, 0, 5.0, 5.5})}}));
    // Four yearly dates set the length of the series: each one compared below has four entries,
    // even where the input gives a single dated value.
    EXPECT_EQ(tree.document.getCashflowTimeline(),
              (std::vector<std::string>{"2020-01-01", "2021-01-01", "2022-01-01", "2023-01-01"}));
    // The one factor in the input is spread over the timeline, one entry per period.
    EXPECT_TRUE(nearSeries({1000, 1000, 1000, 1000}, tree.document.getMonetaryUnitFactor()));
    const auto* context = tree.analysis()->getChild<TDeterministicContext>();
    EXPECT_EQ(context->currencyISOCode.getInput(), "USD");
    EXPECT_EQ(context->currencyISOCode.getValue(), "USD");
    // leading zeros take the first non-zero value
    EXPECT_TRUE(nearSeries({5, 5, 5, 5.5}, context->exchangeRate.getInput()));
    EXPECT_TRUE(nearSeries({60, 60, 60, 60}, context->brentOilPrice.getValue()));
    // signature bonus 10 x 1000; fixed opex 100 x 1000
    const auto* blockContext = tree.find("B1")->getChild<TBlockContext>();
    // Exact equality works here because 10 x 1000 is a whole number that a double holds without
    // rounding. Input and value are both checked, since the factor has to be in each before a
    // calculation starts.
    EXPECT_EQ(blockContext->signatureBonus.getInput(), 10000.0);
    EXPECT_EQ(blockContext->signatureBonus.getValue(), 10000.0);
    const auto* fixed = tree.find("P1")->getChild<TOpexAccount>()->getChild<TFixedOpexItem>();
    EXPECT_TRUE(nearSeries({100000, 100000, 100000, 100000}, fixed->expectedValue.getValue()));
}

TEST(DeterministicImport, TreeHasTheContextThePortfolioThenThePrograms) {
    TImported tree(readExample("concession-portfolio.xml"));
    TXmlNode* child = tree.analysis()->getFirstChild();
    EXPECT_EQ(child->getName(), "deterministicContext");
    EXPECT_EQ(child->getNextSibling()->getName(), "portfolioCashflow");
    EXPECT_EQ(child->getNextSibling()->getNextSibling()->getName(), "programCashflow");
    // The null after the third child shows that the analysis holds these three elements and no
    // more.
    EXPECT_EQ(child->getNextSibling()->getNextSibling()->getNextSibling(), nullptr);
}

// "First" means the import's own order of kinds, not the position in the document: concession is
// taken although production sharing stands before it.
TEST(DeterministicImport, FirstRegimeKindWinsAndCodesAreUpperCased) {
    // Production sharing written before concession: the concession regime is taken.
    TImported concession(applyEdits(readFixture("deterministic-base.xml"),
                                    {{CONCESSION,
                                      "<productionSharingTaxRegime><biddingRoundCode text=\"bad\"/>"
                                      "</productionSharingTaxRegime>" +
                                          CONCESSION}}));
    auto* context = concession.find("B1")->getChild<TBlockContext>();
    EXPECT_NE(dynamic_cast<Brazil::TConcessionTaxRegime*>(context->findPetroleumTaxRegime()), nullptr);
    // The regime passed over is not kept beside the chosen one; it is absent from the context,
    // along with its code "bad".
    EXPECT_EQ(context->findChild<Brazil::TProductionSharingTaxRegime>(), nullptr);
    EXPECT_EQ(context->getChild<Brazil::TConcessionTaxRegime>()->governmentRoyaltyRate.getValue(), 0.1);

    // The second tree has no concession regime, so production sharing is taken. It also gets a
    // production sharing account with a yearly well count and an indirect tax regime, and is then
    // calculated at the end.
    TImported sharing(
        applyEdits(readFixture("deterministic-base.xml"),
                   {{CONCESSION,
                     "<productionSharingTaxRegime><biddingRoundCode text=\" r1 \"/></productionSharingTaxRegime>"
                     "<indirectTaxRegime><indirectTaxIcmsRate value=\"0.18\"/></indirectTaxRegime>"},
                    {"</expenseAccount>", "</expenseAccount><productionSharingTaxAccount>" +
                                              yearlySeries("producerWellsNumber", {2, 2, 2, 2}) +
                                              "</productionSharingTaxAccount>"}}));
    auto* sharingContext = sharing.find("B1")->getChild<TBlockContext>();
    const auto* regime = sharingContext->getChild<Brazil::TProductionSharingTaxRegime>();
    // The reader strips the surrounding blanks as well as upper-casing: " r1 " becomes "R1", the
    // form in which the regime recognises the first bidding round.
    EXPECT_EQ(regime->biddingRoundCode.getValue(), "R1");
    EXPECT_TRUE(regime->isFirstBiddingRound());
    EXPECT_EQ(sharingContext->getChild<Brazil::TIndirectTaxRegime>()->indirectTaxIcmsRate.getValue(), 0.18);
    // The input gives only the ICMS rate; a rate left out reads as 0 rather than failing the
    // import.
    EXPECT_EQ(sharingContext->getChild<Brazil::TIndirectTaxRegime>()->indirectTaxIpiRate.getValue(), 0.0);
    EXPECT_NO_THROW(sharing.run());
}

TEST(DeterministicImport, ItemsAreGroupedByKindInDocumentOrderWithTheirConversions) {
    TImported tree(applyEdits(
        readFixture("deterministic-base.xml"),
        {{"<oilRevenueItem nodeId=\"P1-OIL\">",
          "<otherRevenueItem nodeId=\"OTHER\"><otherMarketPrice><data date=\"2020-01-01\" value=\"3\"/>"
          "</otherMarketPrice></otherRevenueItem>"
          "<gasRevenueItem nodeId=\"GAS\">" +
              yearlySeries("producedGasRate", {1.5, 0, 0, 0}) + "</gasRevenueItem><oilRevenueItem nodeId=\"P1-OIL\">"},
         {"<oilMarketPrice><data date=\"2020-01-01\" value=\"50\"/></oilMarketPrice>",
          yearlySeries("oilMarketPrice", {0, 60, 0, 65})},
         {"</revenueAccount>",
          "</revenueAccount><revenueAccount><oilRevenueItem nodeId=\"IGNORED\"/></revenueAccount>"},
         {"<depreciationMethod value=\"0\"/>", "<depreciationMethod value=\"1\"/>"}}));
    const auto* revenue = tree.find("P1")->getChild<TRevenueAccount>();
    std::vector<std::string> ids;
    for (TXmlNode* node = revenue->getFirstChild(); node != nullptr; node = node->getNextSibling()) {
        // The cast is unchecked and relies on the children of a revenue account being framework
        // elements, which carry the nodeId.
        ids.push_back(node->getName() + ":" + static_cast<TFrameworkElement*>(node)->nodeId.getValue());
    }
    // The input lists OTHER, GAS, P1-OIL, yet the account holds oil, gas, other: the kind decides
    // before the document position. IGNORED, from the second revenueAccount, does not join the
    // first account's items.
    EXPECT_EQ(ids, (std::vector<std::string>{"oilRevenueItem:P1-OIL", "gasRevenueItem:GAS", "otherRevenueItem:OTHER"}));
    const auto* oil = revenue->getChild<TOilRevenueItem>();
    // For 0, 60, 0, 65 the leading zero takes the first non-zero value, 60, the inner zero repeats
    // the 60 before it, and 65 stays.
    EXPECT_TRUE(nearSeries({60, 60, 60, 65}, oil->oilMarketPrice.getInput()));
    EXPECT_TRUE(nearSeries({10, 10, 10, 10}, oil->producedOilRate.getValue()));  // plain series
    // The gas rate is multiplied by 1000, so 1.5 becomes 1500. Its zeros stay zeros, because a
    // period without production is not a gap to fill as it is for a price.
    EXPECT_TRUE(nearSeries({1500, 0, 0, 0}, revenue->getChild<TGasRevenueItem>()->producedGasRate.getValue()));
    // The tangible item of method 1 does not read its depreciation series.
    const auto* tangible = tree.find("P2")->getChild<TCapexAccount>()->getChild<TTangibleCapexItem>();
    EXPECT_EQ(tangible->depreciationMethod.getValue(), 1u);
    // The input stays empty, not a series of zeros.
    EXPECT_TRUE(tangible->depreciation.getInput().empty());
}

TEST(DeterministicImport, ExamplesImportAndTheirLevelsAddUp) {
    for (const char* name :
         {"concession-portfolio.xml", "onerous-assignment-portfolio.xml", "production-sharing-portfolio.xml"}) {
        SCOPED_TRACE(name);
        TImported tree(readExample(name));
        tree.run();
        const TMathVector& exploration = tree.find("EXP-1")->netCashflow.getValue();
        const TMathVector& production = tree.find("DEV-1")->netCashflow.getValue();
        const TMathVector& bonus = tree.find("BLOCK-1")->investmentSignatureBonus.getValue();
        // An assertion that ends the test on a wrong length, because the loop and the fixed
        // indices below rely on it.
        ASSERT_EQ(production.size(), 20u);
        std::vector<double> field;
        std::vector<double> block;
        for (std::size_t i = 0; i < production.size(); ++i) {
            field.push_back(exploration[i] + production[i]);
            // The bonus is a positive amount that the block deducts and the field does not. With
            // exploration -40, production 100 and bonus 10, the field gets 60 and the block 50.
            block.push_back(exploration[i] + production[i] - bonus[i]);
        }
        EXPECT_TRUE(nearSeries(field, tree.find("FIELD-1")->netCashflow.getValue(), 1e-9));
        EXPECT_TRUE(nearSeries(block, tree.find("BLOCK-1")->netCashflow.getValue(), 1e-9));
        EXPECT_TRUE(nearSeries(block, tree.find("PORTFOLIO")->netCashflow.getValue(), 1e-9));
        // The program matches the field's figure, not the block's: the signature bonus enters only
        // from the block level upwards.
        EXPECT_TRUE(nearSeries(field, tree.find("PROGRAM-1")->netCashflow.getValue(), 1e-9));
        // The production project sells oil from 2028, the exploration project invests before.
        EXPECT_EQ(tree.find("DEV-1")->directRevenue.getValue()[3], 0.0);
        // Index 4 is 2028, so the yearly series starts in 2024 and index 3 is the last year
        // without sales.
        EXPECT_GT(tree.find("DEV-1")->directRevenue.getValue()[4], 0.0);
        EXPECT_GT(tree.find("EXP-1")->investmentExplorationPhase.getValue()[1], 0.0);
        EXPECT_GT(tree.find("PORTFOLIO")->netCashflow.getValue().sum(), 0.0);
    }
}
