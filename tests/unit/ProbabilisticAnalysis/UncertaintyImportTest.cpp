// The import of the uncertainty vocabulary: the tree of block, field, project, account and
// item uncertainties it builds, in which order, and the choice of an item's simulation model.
// The messages of the import are checked through the exported function
// (tests/service/ProbabilisticInputTest.cpp).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibProbabilisticAnalysis/BlockCashflowUncertainty/BlockCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/FieldCashflowUncertainty/FieldCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/TriangularSimulationModel.h"
#include "LibProbabilisticAnalysis/ProbabilisticLibrary/StochasticSimulationModel/UserDefinedSimulationModel.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/CapexAccountUncertainty/CapexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/OpexAccountUncertainty/OpexAccountUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/ProjectCashflowUncertainty.h"
#include "LibProbabilisticAnalysis/ProjectCashflowUncertainty/RevenueAccountUncertainty/RevenueAccountUncertainty.h"
#include "UncertaintyInput.h"

using namespace KestravaTest;

namespace {

// "tag nodeId" of every child, in child order ("tag" alone for an element without nodeId).
std::vector<std::string> children(const TXmlNode& node) {
    std::vector<std::string> names;
    // Only direct children are listed, so a test checks one level of the tree at a time, and a
    // missing, extra or misplaced child changes the compared vector.
    for (TXmlNode* pNode = node.getFirstChild(); pNode != nullptr; pNode = pNode->getNextSibling()) {
        const auto* pElement = dynamic_cast<const TFrameworkElement*>(pNode);
        // The null test must come first, since a node that is no TFrameworkElement has no nodeId
        // to ask. hasInput() decides, not the text: an empty but given id yields the tag with a
        // trailing space.
        const bool named = pElement != nullptr && pElement->nodeId.hasInput();
        names.push_back(pNode->getName() + (named ? " " + pElement->nodeId.getValue() : ""));
    }
    return names;
}

using TNames = std::vector<std::string>;

// Namespace-scope constant with ordered limits, for items whose model only has to be valid. The
// upper limit 1.1 also tells it apart from the models with limits 2.0 in the model-choice test.
const std::string TRI = triangular(0.9, 1.0, 1.1);

}  // namespace

// The input is written against the expected order on purpose: opex before capex before revenue,
// gas before oil, abandonment first. An import that merely copied document order would fail.
TEST(UncertaintyImport, BuildsTheTreeInDocumentOrderOnePassPerItemKind) {
    // Projects and fields of a block mixed as they stand; items of one account grouped by
    // kind in the fixed order (oil before gas, intangible, tangible, abandonment), each kind
    // in document order; the three account uncertainties always there.
    const TProbabilisticImported imported(uncertaintyInput(
        blockUncertainty(
            "B1",
            projectUncertainty("E1", "") +
                fieldUncertainty(
                    "F1", projectUncertainty("P1", opex(element("fixedOpexUncertainty", "P1-FIX", TRI)) +
                                                       capex(element("abandonmentCapexUncertainty", "P1-ABA", TRI) +
                                                             element("intangibleCapexUncertainty", "P1-INT", TRI) +
                                                             element("tangibleCapexUncertainty", "P1-TAN", TRI) +
                                                             element("intangibleCapexUncertainty", "P1-INT2", TRI)) +
                                                       revenue(element("gasRevenueUncertainty", "P1-GAS", TRI) +
                                                               element("oilRevenueUncertainty", "P1-OIL", TRI)))) +
                projectUncertainty("P2", "")) +
        blockUncertainty("B2", "")));
    const TProbabilisticSettings& settings = imported.settings();
    // The price model precedes the blocks, and an empty block such as B2 still gets its node.
    EXPECT_EQ(children(settings),
              TNames({"brentOilPriceDeterministic", "blockCashflowUncertainty B1", "blockCashflowUncertainty B2"}));
    const TBlockCashflowUncertainty& b1 = *settings.getBlockCashflowUncertainties().front();
    // Blocks don't group by kind: the field stays between the two projects, unlike the items of an
    // account below.
    EXPECT_EQ(children(b1), TNames({"projectCashflowUncertainty E1", "fieldCashflowUncertainty F1",
                                    "projectCashflowUncertainty P2"}));
    // getChildrenOf() selects by type, so front() is F1 although the project E1 stands before it
    // in the block.
    const auto& p1 =
        *b1.getChildrenOf<TFieldCashflowUncertainty>().front()->getChildrenOf<TProjectCashflowUncertainty>().front();
    EXPECT_EQ(children(p1), TNames({"revenueAccountUncertainty", "capexAccountUncertainty", "opexAccountUncertainty"}));
    EXPECT_EQ(children(p1.getRevenueAccountUncertainty()),
              TNames({"oilRevenueUncertainty P1-OIL", "gasRevenueUncertainty P1-GAS"}));
    // P1-INT2 moves up beside P1-INT past the tangible item that stood between them, and P1-ABA
    // goes from first to last. Within the intangible kind the document order stays.
    EXPECT_EQ(children(p1.getCapexAccountUncertainty()),
              TNames({"intangibleCapexUncertainty P1-INT", "intangibleCapexUncertainty P1-INT2",
                      "tangibleCapexUncertainty P1-TAN", "abandonmentCapexUncertainty P1-ABA"}));
    EXPECT_EQ(children(p1.getOpexAccountUncertainty()), TNames({"fixedOpexUncertainty P1-FIX"}));
    // The model is a child of its item, so an item's choice of model can be read from its
    // children.
    EXPECT_EQ(children(*p1.getOpexAccountUncertainty().getFirstChild()), TNames({"triangularSimulationModel"}));
    // A project uncertainty without account elements has its three, empty.
    const auto& e1 = *b1.getChildrenOf<TProjectCashflowUncertainty>().front();
    // E1 is the block's first project child, ahead of P2. Its accounts exist without any element
    // in the input, so the account getters can return references.
    EXPECT_EQ(children(e1.getRevenueAccountUncertainty()), TNames());
    EXPECT_EQ(children(e1), TNames({"revenueAccountUncertainty", "capexAccountUncertainty", "opexAccountUncertainty"}));
}

TEST(UncertaintyImport, FirstModelNameInTheFixedOrderWins) {
    // The blanks around the file name are there for the trimming check at the end of the loop.
    const std::string file =
        "<userDefinedSimulationModel><simulationTextFile text=\" rows.csv \"/>"
        "</userDefinedSimulationModel>";
    // In the first two cases the triangular model is written first and still loses, so the kind
    // decides before the position. Position counts only between two models of one kind, and an
    // unknown name neither wins nor blocks the known one after it.
    const struct {
        const char* description;
        std::string models;
        const char* modelTag;
    } cases[] = {
        {"triangular before expected", TRI + EXPECTED_MODEL, "expectedDeterministicModel"},
        {"triangular before a user table", TRI + file, "userDefinedSimulationModel"},
        {"two triangular models", triangular(2.0, 2.0, 2.0) + TRI, "triangularSimulationModel"},
        {"an unknown model before a known one", "<normalSimulationModel/>" + triangular(2.0, 2.0, 2.0),
         "triangularSimulationModel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const TProbabilisticImported imported(uncertaintyInput(blockUncertainty(
            "B1", projectUncertainty("E1", opex(element("fixedOpexUncertainty", "E1-FIX", c.models))))));
        // The reference points into the tree of this pass's import, which lives until the end of
        // the loop body.
        const TXmlNode& item = *imported.settings()
                                    .getBlockCashflowUncertainties()
                                    .front()
                                    ->getChildrenOf<TProjectCashflowUncertainty>()
                                    .front()
                                    ->getOpexAccountUncertainty()
                                    .getFirstChild();
        // One entry exactly: the models that lose are not kept as further children of the item.
        EXPECT_EQ(children(item), TNames({c.modelTag}));
        // The casts pick the check that fits the chosen model; a case whose model is of neither
        // type has only the tag compared. Both triangular cases write the 2.0 limits, and taking
        // TRI instead would give 1.1.
        if (const auto* pTriangular = dynamic_cast<const TTriangularSimulationModel*>(item.getFirstChild())) {
            EXPECT_EQ(pTriangular->upperLimit.getInput(), 2.0);  // the first one's limits
        }
        if (const auto* pUser = dynamic_cast<const TUserDefinedSimulationModel*>(item.getFirstChild())) {
            EXPECT_EQ(pUser->simulationTextFile.getValue(), "rows.csv");  // trimmed
        }
    }
}

TEST(UncertaintyImport, NodeIdIsTakenVerbatimAndAnEmptyOneCountsAsGiven) {
    // The two block ids differ only by the leading blank. Both the field and its content are
    // empty, which leaves the id as the only thing to read from it.
    const TProbabilisticImported imported(
        uncertaintyInput(blockUncertainty(" B1", fieldUncertainty("", "")) + blockUncertainty("B1", "")));
    const TBlockCashflowUncertainty& first = *imported.settings().getBlockCashflowUncertainties().front();
    // Unlike the file name of a user table, an id is not trimmed, so \" B1\" and \"B1\" stay
    // different ids.
    EXPECT_EQ(first.nodeId.getValue(), " B1");
    const TFieldCashflowUncertainty& field = *first.getChildrenOf<TFieldCashflowUncertainty>().front();
    // Both checks are needed: the value alone would not show that an empty id was given and not
    // left out.
    EXPECT_TRUE(field.nodeId.hasInput());
    EXPECT_EQ(field.nodeId.getValue(), "");
}

TEST(UncertaintyImport, ElementsOutsideTheVocabularyAreIgnored) {
    // A second revenue account element, a field inside a field, other children of a field,
    // names in another letter case, an item directly under a project and the nodeLabel.
    const TProbabilisticImported imported(uncertaintyInput(blockUncertainty(
        "B1",
        "<ProjectCashflowUncertainty nodeId=\"E1\"/>" +
            fieldUncertainty(
                "F1", fieldUncertainty("F1", projectUncertainty("P9", "")) + "<capexAccountUncertainty/><note/>" +
                          projectUncertainty("P1", revenue(element("oilRevenueUncertainty", "P1-OIL", TRI)) +
                                                       revenue(element("gasRevenueUncertainty", "P1-GAS", TRI)) +
                                                       element("fixedOpexUncertainty", "P1-FIX", TRI) +
                                                       capex("<IntangibleCapexUncertainty nodeId=\"P1-INT\"/>"))))));
    const TBlockCashflowUncertainty& b1 = *imported.settings().getBlockCashflowUncertainties().front();
    // E1 is missing because its tag starts with a capital P; tags are compared with their letter
    // case.
    EXPECT_EQ(children(b1), TNames({"fieldCashflowUncertainty F1"}));
    const TFieldCashflowUncertainty& f1 = *b1.getChildrenOf<TFieldCashflowUncertainty>().front();
    // The inner field is dropped with its whole content: P9 is not lifted into the outer F1. The
    // account element and the note beside it leave no node either.
    EXPECT_EQ(children(f1), TNames({"projectCashflowUncertainty P1"}));
    const auto& p1 = *f1.getChildrenOf<TProjectCashflowUncertainty>().front();
    // Only the first revenue element is read. The second is not merged into it, so P1-GAS is lost.
    EXPECT_EQ(children(p1.getRevenueAccountUncertainty()), TNames({"oilRevenueUncertainty P1-OIL"}));
    // The capex element itself is read, but its one item is spelled with a capital I, which leaves
    // the account empty.
    EXPECT_EQ(children(p1.getCapexAccountUncertainty()), TNames());
    // P1-FIX stands directly under the project and is not moved into the opex account, which
    // exists but stays empty.
    EXPECT_EQ(children(p1.getOpexAccountUncertainty()), TNames());
    // The whole analysis runs with what was read.
    TProbabilisticImported run(uncertaintyInput(blockUncertainty(
        "B1", "<note nodeLabel=\"x\"/>" +
                  fieldUncertainty(
                      "F1", projectUncertainty("P1", revenue(element("oilRevenueUncertainty", "P1-OIL", TRI)))))));
    // A separate import, as the tree above is const. It carries an unknown child with a nodeLabel
    // in the block next to a valid oil item, so the run covers an ignored element and a used one
    // together.
    EXPECT_NO_THROW(run.analysis()->run());
}
