// Sensitivity inputs through the exported function: every message of the import and of the
// driver with its source, line and condition; the answer's structure; the deterministic part of
// a sensitivity answer, byte for byte that of the same portfolio run as a deterministic analysis.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "AnswerForms.h"
#include "ServiceCall.h"

using namespace KestravaTest;

namespace {

const char* const IMPORT_SOURCE = "SourceCode\\LibSensitivityAnalysis\\XMLImportSensitivityAnalysis";
const char* const DRIVER_SOURCE = "SourceCode\\LibSensitivityAnalysis\\SensitivityAnalysis";

std::string readFile(const std::string& path) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TEdit = std::pair<std::string, std::string>;

// text with every occurrence of each edit's first text replaced (the text must occur).
std::string replacedAll(std::string text, const std::vector<TEdit>& edits) {
    for (const TEdit& edit : edits) {
        std::size_t at = text.find(edit.first);
        if (at == std::string::npos) {
            ADD_FAILURE() << "not in the input: " << edit.first;
        }
        while (at != std::string::npos) {
            text.replace(at, edit.first.size(), edit.second);
            at = text.find(edit.first, at + edit.second.size());
        }
    }
    return text;
}

std::string base(const std::vector<TEdit>& edits = {}) {
    return replacedAll(readFile("tests/fixtures/sensitivity-base.xml"), edits);
}

// Renames an element (its opening and closing tags) so that the import does not find it.
std::vector<TEdit> renamed(const std::string& tag, const std::string& openingRest = ">") {
    return {{"<" + tag + openingRest, "<ignored" + openingRest}, {"</" + tag + ">", "</ignored>"}};
}

// The text between the first occurrence of open and the end of the first close after it, or "".
std::string section(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t from = text.find(open);
    const std::size_t to = from == std::string::npos ? from : text.find(close, from);
    return to == std::string::npos ? std::string() : text.substr(from, to + close.size() - from);
}

// A deterministic input as a sensitivity input with the given settings, and back.
std::string asSensitivity(const std::string& deterministic, const std::string& settings) {
    return replacedAll(deterministic, {{"<deterministicAnalysis ", "<sensitivityAnalysis "},
                                       {"</deterministicAnalysis>", "</sensitivityAnalysis>"},
                                       {"<deterministicContext>", "<sensitivityContext>"},
                                       {"</deterministicContext>", settings + "</sensitivityContext>"}});
}

std::string asDeterministic(const std::string& sensitivity) {
    const std::string settings = section(sensitivity, "<sensitivitySettings>", "</sensitivitySettings>");
    return replacedAll(sensitivity, {{settings, ""},
                                     {"<sensitivityAnalysis ", "<deterministicAnalysis "},
                                     {"</sensitivityAnalysis>", "</deterministicAnalysis>"},
                                     {"<sensitivityContext>", "<deterministicContext>"},
                                     {"</sensitivityContext>", "</deterministicContext>"}});
}

// A sensitivity answer without its sensitivity reports, under the deterministic root's name.
std::string deterministicPartOf(std::string answer) {
    const std::string open = "<sensitivityAnalysisReport>";
    const std::string close = "</sensitivityAnalysisReport>";
    for (std::size_t at = answer.find(open); at != std::string::npos; at = answer.find(open, at)) {
        const std::size_t end = answer.find(close, at);
        EXPECT_NE(end, std::string::npos);
        answer.erase(at, end + close.size() - at);
    }
    return replacedAll(answer, {{"<sensitivityAnalysis ", "<deterministicAnalysis "},
                                {"</sensitivityAnalysis>", "</deterministicAnalysis>"}});
}

struct MessageCase {
    const char* description;
    std::vector<TEdit> edits;
    std::string what;
    std::string source;
    int line;
    std::string condition;
};

const std::string SWEPT_OPEN = "<sensitivityCashflow nodeId=\"P1\">";
const std::string SETTINGS_OPEN = "<sensitivitySettings>";
const std::string SETTINGS_CLOSE = "</sensitivitySettings>";
const std::string CONTEXT_CLOSE = "</sensitivityContext>";
const std::string SWEPT = section(base(), SWEPT_OPEN, "</sensitivityCashflow>");
const std::string PORTFOLIO_CLOSE = "</portfolioCashflow>";
const std::string SECOND_PORTFOLIO =
    "<portfolioCashflow nodeId=\"PF2\"><portfolioContext><minimumAttractiveRateReturn value=\"0.1\"/>"
    "</portfolioContext></portfolioCashflow>";

std::vector<MessageCase> messageCases() {
    return {
        // The import.
        {"no context", renamed("sensitivityContext"), "element markup not found: sensitivityContext", IMPORT_SOURCE, 68,
         "pRapidXMLChildNode == nullptr"},
        {"no settings", renamed("sensitivitySettings"), "element markup not found: sensitivitySettings", IMPORT_SOURCE,
         72, "pRapidXMLChildNode == nullptr"},
        {"swept cash flow under the context, no settings",
         {{SETTINGS_OPEN, ""}, {SETTINGS_CLOSE, ""}},
         "element markup not found: sensitivitySettings",
         IMPORT_SOURCE,
         72,
         "pRapidXMLChildNode == nullptr"},
        {"swept cash flow under the context, empty settings",
         {{SWEPT, ""}, {CONTEXT_CLOSE, SWEPT + CONTEXT_CLOSE}},
         "element markup not found: sensitivityCashflow",
         IMPORT_SOURCE,
         95,
         "pRapidXMLChildNode == nullptr"},
        {"swept cash flow without nodeId",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeLabel=\"P1\">"}},
         "Não foi informado o atributo 'nodeId' da componente 'pSensitivityCashflow'",
         IMPORT_SOURCE,
         98,
         ""},
        {"no portfolio", renamed("portfolioCashflow", " nodeId=\"PF\" nodeLabel=\"Portfolio\">"),
         "element markup not found: portfolioCashflow", IMPORT_SOURCE, 81, "nPortfolioCashflow &lt; 1"},
        {"two portfolios",
         {{PORTFOLIO_CLOSE, PORTFOLIO_CLOSE + SECOND_PORTFOLIO}},
         "too many elements for markup: portfolioCashflow",
         IMPORT_SOURCE,
         84,
         "nPortfolioCashflow > 1"},
        {"two portfolios, the second one without its context",
         {{PORTFOLIO_CLOSE, PORTFOLIO_CLOSE + "<portfolioCashflow nodeId=\"PF2\"/>"}},
         "Não foi informado o elemento: portfolioContext",
         "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis",
         365,
         "pRapidXMLChildNode == nullptr"},
        {"a range limit that is no number",
         {{"<minimumPrice value=\"0.8\"/>", "<minimumPrice value=\"eight\"/>"}},
         "failed attribute data conversion for minimumPrice/@value = eight",
         "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis",
         303,
         ""},
        {"the deterministic premises are required",
         {{"<currencyISOCode text=\"USD\"/>", ""}},
         "element attribute value is null or empty : currencyISOCode",
         "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis",
         140,
         ""},
        // The driver.
        {"swept nodeId of no element",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"P9\">"}},
         "TSensitivityAnalysis::updatePointerAttributes: pCashflowElement, pointer with null memory address",
         DRIVER_SOURCE,
         75,
         "pCashflowElement == nullptr"},
        {"empty swept nodeId",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"\">"}},
         "TSensitivityAnalysis::updatePointerAttributes: pCashflowElement, pointer with null memory address",
         DRIVER_SOURCE,
         75,
         "pCashflowElement == nullptr"},
        {"the framework nodeId of an item is no cash flow's",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"P1-OIL\">"}},
         "TSensitivityAnalysis::updatePointerAttributes: pCashflowElement, pointer with null memory address",
         DRIVER_SOURCE,
         75,
         "pCashflowElement == nullptr"},
        {"a program as swept element",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"PG\">"}},
         "pointer with null memory address",
         "SourceCode\\LibFramework\\FrameworkElement",
         502,
         "pUpwardAssetContext == nullptr"},
        {"a program as swept element, no scenario",
         {{SWEPT_OPEN, "<sensitivityCashflow nodeId=\"PG\">"},
          {"<numberScenarios value=\"3\"/>", "<numberScenarios value=\"0\"/>"}},
         "pointer with null memory address",
         "SourceCode\\LibFramework\\FrameworkElement",
         502,
         "pUpwardAssetContext == nullptr"},
        {"evaluation date in the last period",
         {{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2023-02-01\"/>"}},
         "TDecisionContext::getEvaluationDateIndex: out of range",
         "SourceCode\\LibDecisionAnalysis\\DecisionContext",
         223,
         "k >= n"},
    };
}

}  // namespace

TEST(SensitivityInput, EveryMessageWithItsLineAndCondition) {
    for (const MessageCase& c : messageCases()) {
        SCOPED_TRACE(c.description);
        const Answer answer = run(base(c.edits));
        EXPECT_EQ(answer.status, -1);
        EXPECT_EQ(answer.text, errorAnswer(c.what, c.source, c.line, c.condition));
    }
}

// No top-level element of the analysis's name, although the facade read one: a declaration
// whose attribute hides the tag the facade finds.
TEST(SensitivityInput, NoAnalysisElement) {
    const Answer answer = run("<?xml version=\"1.0\" x=\"a><sensitivityAnalysis version=\"1.0.0\">\"?><other/>");
    EXPECT_EQ(answer.status, -1);
    EXPECT_EQ(answer.text, errorAnswer("element markup not found: sensitivityAnalysis", IMPORT_SOURCE, 60,
                                       "pRapidXMLNode == nullptr"));
}

// Failures that are no error of the library's own: the standard errors of a negative scenario
// count and of a scenario count that is no whole number, answered with status -2.
TEST(SensitivityInput, ScenarioCountsThatAreNoCount) {
    for (const char* count : {"-1", "-2147483648", "2.5", "three"}) {
        SCOPED_TRACE(count);
        const Answer answer =
            run(base({{"<numberScenarios value=\"3\"/>", "<numberScenarios value=\"" + std::string(count) + "\"/>"}}));
        EXPECT_EQ(answer.status, -2);
        EXPECT_EQ(answer.text, UNCOVERED_ANSWER);
    }
}

// Values that are not required: an empty count is 0, a missing or valueless limit 0, an
// ignored element anywhere; a program before the portfolio is read after it.
TEST(SensitivityInput, OptionalValuesAndTheOrderOfTheElements) {
    const std::string program = section(base(), "<programCashflow", "</programCashflow>");
    const Answer answer =
        run(base({{"<numberScenarios value=\"3\"/>", "<numberScenarios value=\"\"/><unknown value=\"1\"/>"},
                  {"<minimumPrice value=\"0.8\"/>", "<minimumPrice/>"},
                  {program, ""},
                  {"<portfolioCashflow nodeId", program + "<portfolioCashflow nodeId"}}));
    ASSERT_EQ(answer.status, 0) << answer.text;
    EXPECT_NE(answer.text.find("<discountedMarrSensitivityReport><sensitivityScenario/>"), std::string::npos);
    EXPECT_LT(answer.text.find("nodeId=\"PF\""), answer.text.find("nodeId=\"PG\""));
}

// The sweeps never touch the deterministic results: the sensitivity answer without its
// sensitivity reports is, byte for byte, the answer of the same portfolio run as a
// deterministic analysis (the examples with every indicator pass, reserve analysis on and off,
// and the test portfolio).
TEST(SensitivityInput, DeterministicPartIsTheDeterministicAnswer) {
    const std::string settings =
        "<sensitivitySettings><sensitivityCashflow nodeId=\"DEV-1\"><numberScenarios value=\"2\"/>"
        "<minimumMARR value=\"0.05\"/><maximumMARR value=\"0.15\"/><minimumPrice value=\"0.5\"/>"
        "<maximumPrice value=\"1.5\"/><minimumProduction value=\"0.5\"/><maximumProduction value=\"1.5\"/>"
        "<minimumCapex value=\"0.5\"/><maximumCapex value=\"1.5\"/><minimumOpex value=\"0.5\"/>"
        "<maximumOpex value=\"1.5\"/></sensitivityCashflow></sensitivitySettings>";
    std::vector<std::pair<std::string, std::string>> pairs;  // deterministic, sensitivity
    const std::string concession = readFile("examples/concession-portfolio.xml");
    pairs.emplace_back(concession, asSensitivity(concession, settings));
    const std::string reserve = replacedAll(
        concession, {{"<reserveAnalysisEnumValue value=\"0\"/>", "<reserveAnalysisEnumValue value=\"1\"/>"}});
    pairs.emplace_back(reserve, asSensitivity(reserve, settings));
    for (const char* name :
         {"examples/onerous-assignment-portfolio.xml", "examples/production-sharing-portfolio.xml"}) {
        const std::string text = readFile(name);
        pairs.emplace_back(text, asSensitivity(text, settings));
    }
    const std::string sensitivity = readFile("examples/sensitivity-concession-portfolio.xml");
    pairs.emplace_back(asDeterministic(sensitivity), sensitivity);
    pairs.emplace_back(asDeterministic(base()), base());
    for (const auto& pair : pairs) {
        SCOPED_TRACE(section(pair.first, "<analysisName", "/>"));
        const Answer deterministic = run(pair.first);
        const Answer swept = run(pair.second);
        ASSERT_EQ(deterministic.status, 0) << deterministic.text.substr(0, 400);
        ASSERT_EQ(swept.status, 0) << swept.text.substr(0, 400);
        EXPECT_NE(swept.text.find("<sensitivityAnalysisReport>"), std::string::npos);
        EXPECT_TRUE(deterministicPartOf(swept.text) == deterministic.text);
    }
}
