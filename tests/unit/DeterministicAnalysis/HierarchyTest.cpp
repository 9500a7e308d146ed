// The calculation walk of the hierarchy: the order in which the block regime accumulates
// (reset after each field), the controlled stop, programs and the import's tree.

#include <gtest/gtest.h>

#include <functional>

#include "DeterministicInput.h"
#include "LibDecisionAnalysis/GenericCashflow/DirectTaxAccount/Brazil/DirectTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/PetroleumTaxAccount/Brazil/ConcessionTaxAccount.h"
#include "LibDecisionAnalysis/GenericCashflow/RevenueAccount/RevenueAccount.h"
#include "LibDeterministicAnalysis/BlockCashflow/BlockContext.h"
#include "LibDeterministicAnalysis/BlockCashflow/Brazil/ConcessionTaxRegime.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldCashflow.h"
#include "LibDeterministicAnalysis/FieldCashflow/FieldContext.h"
#include "LibDeterministicAnalysis/PortfolioCashflow/PortfolioCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramCashflow.h"
#include "LibDeterministicAnalysis/ProgramCashflow/ProgramContext.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectCashflow.h"
#include "LibDeterministicAnalysis/ProjectCashflow/ProjectContext.h"
#include "LibFramework/Cashflow/StopException.h"
#include "ModelTree.h"

using namespace KestravaTest;

namespace {

const std::string FIELD_OPEN = "<fieldCashflow nodeId=\"F1\" nodeLabel=\"Field 1\">";

// An oil project at `rate` m3/d (price 50), with operation dates when given.
std::string oilProject(const std::string& id, int type, const std::string& dates, double rate) {
    return "<projectCashflow nodeId=\"" + id + "\"><projectContext><projectEnumValue value=\"" + std::to_string(type) +
           "\"/>" + dates +
           "</projectContext><revenueAccount><oilRevenueItem>"
           "<oilMarketPrice><data date=\"2020-01-01\" value=\"50\"/></oilMarketPrice>"
           "<oilReferencePrice><data date=\"2020-01-01\" value=\"50\"/></oilReferencePrice>" +
           yearlySeries("producedOilRate", {rate, rate, rate, rate}) +
           "</oilRevenueItem></revenueAccount></projectCashflow>";
}

std::string field(const std::string& id, const std::string& projects) {
    return "<fieldCashflow nodeId=\"" + id + "\"><fieldContext><commercialDeclarationDate date=\"2020-06-01\"/>" +
           yearlySeries("fieldWorkingInterest", {1, 1, 1, 1}) + "</fieldContext>" + projects + "</fieldCashflow>";
}

// The base input with the block's children replaced.
std::string withBlockChildren(const std::string& children) {
    std::string text = readFixture("deterministic-base.xml");
    const std::size_t begin = text.find(FIELD_OPEN);
    const std::string close = "</fieldCashflow>";
    const std::size_t end = text.find(close) + close.size();
    return text.replace(begin, end - begin, children);
}

const TMathVector& productionBase(TImported& tree, const std::string& id) {
    return tree.find<TProjectCashflow>(id)->getChild<Brazil::TDirectTaxAccount>()->m_unitOfProductionBase;
}

std::vector<double> boe(TImported& tree, const std::string& id) {
    return valuesOf(tree.find(id)->volumetricProducedTotalVolumeBoe);
}

std::vector<double> sum(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size(); ++i) {
        v.push_back(a[i] + b[i]);
    }
    return v;
}

const std::string PRODUCTION_DATES =
    "<operationBeginDate date=\"2021-01-01\"/><operationLastDate date=\"2024-01-01\"/>";

}  // namespace

TEST(Hierarchy, BlockRegimeAccumulatesInCalculationOrderAndRestartsAfterEachField) {
    // Block children in order: P0 (under the block), field F1 with P1, field F2 with P2, P3
    // (under the block). Each project's units-of-production base is the regime's accumulated
    // volumetric production as the project saw it (in the periods where it produces):
    //   P0: P0 alone; P1: P0 + P1 (no reset before a field); P2: P2 alone (reset after F1);
    //   P3: P3 alone (reset after F2).
    TImported tree(
        withBlockChildren(oilProject("P0", 1, "", 20) + field("F1", oilProject("P1", 3, PRODUCTION_DATES, 10)) +
                          field("F2", oilProject("P2", 3, PRODUCTION_DATES, 5)) + oilProject("P3", 1, "", 1)));
    tree.run();
    EXPECT_TRUE(nearSeries(boe(tree, "P0"), productionBase(tree, "P0")));
    // P1 starts in 2021: its base is 0 in 2020, where only P0 produces.
    std::vector<double> p1Base = sum(boe(tree, "P0"), boe(tree, "P1"));
    p1Base[0] = 0.0;
    EXPECT_EQ(0.0, boe(tree, "P1")[0]);
    EXPECT_TRUE(nearSeries(p1Base, productionBase(tree, "P1")));
    EXPECT_TRUE(nearSeries(boe(tree, "P2"), productionBase(tree, "P2")));
    EXPECT_TRUE(nearSeries(boe(tree, "P3"), productionBase(tree, "P3")));
    EXPECT_GT(boe(tree, "P3")[1], 0.0);

    // After the pass the regime holds what followed the last field: P3 alone, registered
    // outside any field (no commercial declaration), producing from its derived dates.
    auto* regime = dynamic_cast<Brazil::TConcessionTaxRegime*>(
        tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
    ASSERT_NE(regime, nullptr);
    EXPECT_TRUE(nearSeries(boe(tree, "P3"), regime->m_accumulatedVolumetricBoe));
    EXPECT_TRUE(regime->m_commercialDeclarationDate.is_special());
    EXPECT_EQ(regime->m_firstProductionDate, day(2020, 1, 1));
    // P3's operation dates are the span of its production: 2020-01-01 to 2023-12-31.
    const auto* p3Context = tree.find("P3")->getChild<TProjectContext>();
    EXPECT_EQ(p3Context->operationBeginDate.getValue(), day(2020, 1, 1));
    EXPECT_EQ(p3Context->operationLastDate.getValue(), day(2023, 12, 31));
    ASSERT_EQ(regime->m_projectOperationPeriods.size(), 1u);
    EXPECT_EQ(regime->m_projectOperationPeriods[0].begin(), day(2020, 1, 1));

    // Levels: the block adds everything once; each field adds its project.
    EXPECT_TRUE(nearSeries(boe(tree, "P1"), tree.find("F1")->volumetricProducedTotalVolumeBoe.getValue()));
    const std::vector<double> all = sum(sum(boe(tree, "P0"), boe(tree, "P1")), sum(boe(tree, "P2"), boe(tree, "P3")));
    EXPECT_TRUE(nearSeries(all, tree.find("B1")->volumetricProducedTotalVolumeBoe.getValue()));
    EXPECT_TRUE(nearSeries(all, tree.find("PF")->volumetricProducedTotalVolumeBoe.getValue()));
}

TEST(Hierarchy, ImportAppendsOnePetroleumTaxAccountPerProjectFieldAndBlock) {
    TImported tree(withBlockChildren(oilProject("P0", 1, "", 1) + oilProject("P9", 1, "", 1) +
                                     field("F1", oilProject("P1", 3, PRODUCTION_DATES, 1))));
    int accounts = 0;
    std::vector<std::string> owners;
    std::function<void(TXmlNode*)> walk = [&](TXmlNode* node) {
        for (TXmlNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
            if (dynamic_cast<Brazil::TConcessionTaxAccount*>(child) != nullptr &&
                node->getName() != "portfolioCashflow") {
                ++accounts;
                owners.push_back(static_cast<TFrameworkElement*>(node)->nodeId.getValue());
                EXPECT_EQ(child->getName(), "concessionTaxAccount");
            }
            walk(child);
        }
    };
    walk(tree.analysis());
    // Two projects under the block, a field with one project: three projects, the field, the block.
    EXPECT_EQ(accounts, 5);
    EXPECT_EQ(owners, (std::vector<std::string>{"P0", "P9", "F1", "P1", "B1"}));
    auto* block = tree.find("B1");
    EXPECT_NE(dynamic_cast<Brazil::TConcessionTaxAccount*>(block->getChild<Brazil::TConcessionTaxAccount>()), nullptr);
    TXmlNode* last = block->getFirstChild();
    while (last->getNextSibling() != nullptr) {
        last = last->getNextSibling();
    }
    EXPECT_EQ(last->getName(), "concessionTaxAccount");
}

TEST(Hierarchy, StopFlagEndsTheWalkRightAfterTheFlaggedCashflowIsAdded) {
    TImported tree(readFixture("deterministic-base.xml"));
    tree.run();
    const std::vector<double> p1Net = valuesOf(tree.find("P1")->netCashflow);

    auto* p1 = tree.find<TProjectCashflow>("P1");
    p1->m_bStopAfterCalculation = true;
    tree.analysis()->reset();
    try {
        tree.analysis()->calculate();
        FAIL() << "no stop";
    } catch (const TStopException& stop) {
        EXPECT_STREQ(stop.what(), "P1");
    }
    // P1 was added to the field; P2 was not calculated; the block and the portfolio kept their reset zeros.
    EXPECT_TRUE(nearSeries(p1Net, tree.find("F1")->netCashflow.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, tree.find("P2")->netCashflow.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, tree.find("B1")->netCashflow.getValue()));
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, tree.find("PF")->netCashflow.getValue()));
    p1->m_bStopAfterCalculation = false;

    // A flagged field stops after it was added and after the block regime's reset.
    tree.find("F1")->m_bStopAfterCalculation = true;
    tree.analysis()->reset();
    try {
        tree.analysis()->calculate();
        FAIL() << "no stop";
    } catch (const TStopException& stop) {
        EXPECT_STREQ(stop.what(), "F1");
    }
    auto* regime = dynamic_cast<Brazil::TBrazilPetroleumTaxRegime*>(
        tree.find("B1")->getChild<TBlockContext>()->findPetroleumTaxRegime());
    EXPECT_TRUE(nearSeries({0, 0, 0, 0}, regime->m_accumulatedVolumetricBoe));
    tree.find("F1")->m_bStopAfterCalculation = false;

    // No level examines the portfolio's flag.
    tree.find<TPortfolioCashflow>("PF")->m_bStopAfterCalculation = true;
    EXPECT_NO_THROW(tree.run());
    EXPECT_TRUE(nearSeries(p1Net, tree.find("P1")->netCashflow.getValue()));
}

TEST(Hierarchy, ProgramAddsItsItemsInListOrderDuplicatesIncluded) {
    // PG lists P1 twice and the field F1 (which holds P1 and P2): 3 x P1 + P2.
    TImported tree(applyEdits(
        readFixture("deterministic-base.xml"),
        {{"</portfolioCashflow>",
          "</portfolioCashflow><programCashflow nodeId=\"PG\"><programContext><programGroup>"
          "<programItem nodeId=\"P1\"/><programItem/><programItem nodeId=\"P1\"/><programItem nodeId=\"F1\"/>"
          "</programGroup></programContext></programCashflow>"}}));
    auto* program = tree.find<TProgramCashflow>("PG");
    ASSERT_NE(program, nullptr);
    // The programs come after the portfolio among the analysis' children.
    EXPECT_EQ(tree.analysis()->getFirstChild()->getNextSibling()->getName(), "portfolioCashflow");
    EXPECT_EQ(tree.analysis()->getFirstChild()->getNextSibling()->getNextSibling(), program);
    EXPECT_EQ(program->getChild<TProgramContext>()->programGroup.getValue(),
              (std::vector<std::string>{"P1", "P1", "F1"}));
    tree.run();
    const std::vector<double> p1 = valuesOf(tree.find("P1")->netCashflow);
    const std::vector<double> p2 = valuesOf(tree.find("P2")->netCashflow);
    std::vector<double> expected;
    for (std::size_t i = 0; i < p1.size(); ++i) {
        expected.push_back(p1[i] + p1[i] + (p1[i] + p2[i]));
    }
    EXPECT_TRUE(nearSeries(expected, program->netCashflow.getValue()));
    // The price of the program's oil is P1's 50 (three times the same stream).
    EXPECT_TRUE(nearSeries({50, 50, 50, 50}, program->getAverageOilPrice()));
    // Its investment dates span its items: P2's investments from 2020; P1's operation up to 2023.
    const auto* context = program->getChild<TProgramContext>();
    EXPECT_EQ(context->investmentBeginDate.getValue(), day(2020, 1, 1));
    EXPECT_EQ(context->operationLastDate.getValue(), day(2024, 1, 1));

    // The program's own stop flag stops after its items are added.
    program->m_bStopAfterCalculation = true;
    try {
        tree.run();
        FAIL() << "no stop";
    } catch (const TStopException& stop) {
        EXPECT_STREQ(stop.what(), "PG");
    }
    EXPECT_TRUE(nearSeries(expected, program->netCashflow.getValue()));
}

TEST(Hierarchy, ProjectContextDerivesDatesAndWidensItsParents) {
    TImported tree(readFixture("deterministic-base.xml"));
    tree.run();
    // P1 spends from 2020 and operates 2020-07-01 to 2024-01-01: whole calendar years.
    const auto* p1 = tree.find("P1")->getChild<TProjectContext>();
    EXPECT_EQ(p1->investmentBeginDate.getValue(), day(2020, 1, 1));
    EXPECT_EQ(p1->investmentLastDate.getValue(), day(2024, 12, 31));
    // P2 (exploration, no production): investments 2020-2021, no operation dates.
    const auto* p2 = tree.find("P2")->getChild<TProjectContext>();
    EXPECT_EQ(p2->investmentBeginDate.getValue(), day(2020, 1, 1));
    EXPECT_EQ(p2->investmentLastDate.getValue(), day(2023, 12, 31));  // its depreciation runs to 2023
    EXPECT_TRUE(p2->operationBeginDate.getValue().is_special());
    // The production project widened the field's context and those above it.
    const auto* fieldContext = tree.find("F1")->getChild<TFieldContext>();
    EXPECT_EQ(fieldContext->operationBeginDate.getValue(), day(2020, 7, 1));
    EXPECT_EQ(fieldContext->investmentLastDate.getValue(), day(2024, 12, 31));
    EXPECT_EQ(tree.find("B1")->getChild<TBlockContext>()->operationLastDate.getValue(), day(2024, 1, 1));
}
