// The analysis documents: their initial state and the import and export they drive.

#include <gtest/gtest.h>

#include <string>

#include "DeterministicInput.h"
#include "KestravaFacade.h"
#include "LibDecisionAnalysis/DecisionAnalysis.h"
#include "LibDeterministicAnalysis/DeterministicDocument.h"
#include "LibProbabilisticAnalysis/ProbabilisticDocument.h"
#include "LibSensitivityAnalysis/SensitivityDocument.h"
#include "XmlLayerSupport.h"

using namespace Kestrava;
using namespace KestravaTest;

// A value-initialised TTimePoint marks a time that has not been stamped. The import test below
// compares against the same value to prove that the start time was set.
TEST(AnalysisDocument, NewDocumentIsEmpty) {
    const TDeterministicDocument document("deterministicDocument");
    EXPECT_EQ(document.getName(), "deterministicDocument");
    EXPECT_EQ(document.getOwnerDocument(), nullptr);
    EXPECT_EQ(document.getParentNode(), nullptr);
    EXPECT_EQ(document.getFirstChild(), nullptr);
    EXPECT_TRUE(document.m_warningMessages.empty());
    EXPECT_EQ(document.getStartTime(), TFrameworkDocument::TTimePoint{});
    EXPECT_EQ(document.getEndTime(), TFrameworkDocument::TTimePoint{});
    EXPECT_TRUE(document.getMonetaryUnitFactor().empty());
    EXPECT_TRUE(document.getCashflowTimeline().empty());
    EXPECT_TRUE(document.getCashflowPeriods().empty());
    EXPECT_TRUE(document.getEvaluationWeights().empty());
    EXPECT_TRUE(document.getDiscountFactors().empty());
    EXPECT_TRUE(document.getInflationIndex().empty());
    EXPECT_TRUE(document.m_version.empty());
}

// A failing import does not roll back. The start time and the nodes built so far stay in the
// document, so a caller that catches the error still holds a partly filled document.
TEST(AnalysisDocument, DeterministicImportBuildsTheAnalysisAndStopsAtTheFirstMissingValue) {
    TDeterministicDocument document("deterministicDocument");
    const TException e = exceptionOf([&] {
        // The text opens with the three bytes of the UTF-8 byte order mark. The error expected
        // below comes from the context, so the mark did not stop the parse. The last hex escape
        // ends at '<' because that is not a hex digit.
        document.importFromXml(
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.0\">"
            "<deterministicContext/><portfolioCashflow nodeId=\"P\"/></deterministicAnalysis>");
    });
    // The context carries no attributes at all, yet the message names just currencyISOCode: the
    // import stops at one missing value and does not collect them.
    expectError(e, "element attribute value is null or empty : currencyISOCode",
                "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis", 140, "");
    EXPECT_NE(document.getStartTime(), TFrameworkDocument::TTimePoint{});
    // The analysis and its context were built before the context's values were judged.
    ASSERT_NE(document.getDecisionAnalysis(), nullptr);
    EXPECT_EQ(document.getDecisionAnalysis()->getName(), "deterministicAnalysis");
    EXPECT_EQ(document.getDecisionAnalysis()->getFirstChild()->getName(), "deterministicContext");
}

TEST(AnalysisDocument, DeterministicImportPassesParseErrorsUnchanged) {
    TDeterministicDocument document("deterministicDocument");
    // The closing tag lacks its final '>', which RapidXML rejects even when it is not set to
    // compare closing names with opening ones.
    EXPECT_THROW(document.importFromXml("<deterministicAnalysis version=\"1.0.0\"><a></deterministicAnalysis"),
                 rapidxml::parse_error);
    // RapidXML takes an empty text as a document without nodes, so this case needs a check of its
    // own and arrives as the library's own exception, not as a parse_error.
    expectError(exceptionOf([&] { document.importFromXml(""); }), "input text xml data is empty", IMPORT_SOURCE, 38,
                "inputTextString.empty()");
}

TEST(AnalysisDocument, DeterministicExportWithoutAnalysisFailsAndAppendsNothing) {
    TDeterministicDocument document("deterministicDocument");
    std::string output = "x";
    // The search for the analysis node throws when the document has no such child, before anything
    // is written to the output.
    expectError(exceptionOf([&] { document.exportToXml(output); }),
                "null pointer result for object search : class Kestrava::TDeterministicAnalysis",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    EXPECT_EQ(output, "x");
}

// The order matters: import builds the analysis, run works on it, and export prints it. The
// version set after the import is the one expected on the printed root.
TEST(AnalysisDocument, DeterministicExportPrintsTheAnswerAfterTheGivenText) {
    TDeterministicDocument document("deterministicDocument");
    document.importFromXml(readFixture("answer-small.xml"));
    document.m_version = "1.0.9147.3678";
    document.getDecisionAnalysis()->run();
    std::string output = "x";
    document.exportToXml(output);
    const std::string head =
        "x<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.9147.3678\">"
        "<logSystemReport><timeProcessing value=\"0\"/></logSystemReport><portfolioCashflow nodeId=\"PF\"";
    // Only the head is compared, because the rest depends on the fixture. substr clamps its
    // length, so an output that is too short fails the comparison instead of throwing.
    EXPECT_EQ(output.substr(0, head.size()), head);
    // 24 is the length of the closing tag: 2 for "</", 21 for the name and 1 for ">". An output
    // shorter than that would wrap the unsigned position and make substr throw.
    EXPECT_EQ(output.substr(output.size() - 24), "</deterministicAnalysis>");
}

TEST(AnalysisDocument, SensitivityImportParsesTheText) {
    TSensitivityDocument sensitivity("sensitivityDocument");
    EXPECT_THROW(sensitivity.importFromXml("<sensitivityAnalysis version=\"1.0.0\"><unclosed>"), rapidxml::parse_error);
    // The parse fails before any node is added, unlike a failure on a missing value, which leaves
    // nodes behind.
    EXPECT_EQ(sensitivity.getFirstChild(), nullptr);
}

TEST(AnalysisDocument, ProbabilisticDocumentImportsRunsAndExportsItsAnalysis) {
    TProbabilisticDocument document("probabilisticDocument");
    EXPECT_THROW(document.importFromXml("<probabilisticAnalysis version=\"1.0.0\"><unclosed>"), rapidxml::parse_error);
    // A second document is used so that the full path does not start from one that has already
    // been through a failed import.
    TProbabilisticDocument probabilistic("probabilisticDocument");
    probabilistic.importFromXml(readFixture("probabilistic-base.xml"));
    probabilistic.m_version = "1.0.9147.3678";
    probabilistic.getDecisionAnalysis()->run();
    std::string output = "x";
    probabilistic.exportToXml(output);
    const std::string head =
        "x<?xml version=\"1.0\" encoding=\"utf-8\"?><probabilisticAnalysis version=\"1.0.9147.3678\">"
        "<logSystemReport><timeProcessing value=\"0\"/></logSystemReport><portfolioCashflow nodeId=\"PF\"";
    EXPECT_EQ(output.substr(0, head.size()), head);
    // The root name has 21 characters here too, so the closing tag again takes 24.
    EXPECT_EQ(output.substr(output.size() - 24), "</probabilisticAnalysis>");
}

TEST(AnalysisDocument, FacadeLetsTheParseErrorOfADeterministicInputPass) {
    std::string output;
    EXPECT_THROW(
        executeEconomicAnalysis("<deterministicAnalysis version=\"1.0.0\"><a x=1/></deterministicAnalysis>", output),
        rapidxml::parse_error);
    // The caller's string must stay untouched when the facade throws, so no partial result can be
    // taken for an answer.
    EXPECT_TRUE(output.empty());
}
