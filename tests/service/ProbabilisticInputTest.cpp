// Probabilistic inputs through the exported function: every message of the import, the
// driver and the statistics with its source, line and condition; inputs that are valid XML
// but cannot be run; the reproducibility of the answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnswerForms.h"
#include "ServiceInput.h"
#include "TemporaryFile.h"

using namespace KestravaTest;

namespace {

// The default source of a MessageCase. Rows whose message is raised in another library name that
// source themselves.
const char* const IMPORT_SOURCE = "SourceCode\\LibProbabilisticAnalysis\\XMLImportProbabilisticAnalysis";

// The base input with each edit applied once.
std::string edited(const std::vector<TEdit>& edits) { return editedFixture("probabilistic-base.xml", edits); }

// The text an edit looks for, so it has to match the fixture exactly, line breaks and indentation
// included. Reformatting probabilistic-base.xml means changing this constant too.
const std::string BROWNIAN_MODEL =
    "<brentOilPriceBrownianMotion>\n"
    "        <driftRate value=\"0.05\"/>\n"
    "        <volatility value=\"0.3\"/>\n"
    "        <maximumPriceLimit value=\"1000\"/>\n"
    "      </brentOilPriceBrownianMotion>";
// Also fixture text. Two scenarios are what brent-paths.csv holds, so the tests can swap in that
// file without changing the count.
const std::string SCENARIO_COUNT = "<numberMonteCarloSimulations value=\"2\"/>";
// A switch, not the seed itself: the tests below expect 1 and 42 to give identical answers and 0
// to draw a new seed for each run.
const std::string SEED_SWITCH = "<fixedRandomSeed value=\"1\"/>";

// Swaps the complete Brownian element for another one, so the edited input holds the given model
// in place of the old one, not beside it.
TEdit model(const std::string& element) { return {BROWNIAN_MODEL, element}; }
// Takes the count as text so that values no integer could carry, such as "two" or "4294967297",
// can be put into the input.
TEdit scenarios(const std::string& value) {
    return {SCENARIO_COUNT, "<numberMonteCarloSimulations value=\"" + value + "\"/>"};
}
// The path goes into the attribute unescaped, so it must not contain quotes, ampersands or
// less-than signs. A relative path depends on the working directory of the test run.
std::string userModel(const std::string& path) {
    return "<brentOilPriceUserModel><simulationTextFile text=\"" + path + "\"/></brentOilPriceUserModel>";
}

// The two-block fixture with uncertainty elements after its Brent model (four scenarios).
std::string withUncertainties(const std::string& uncertainties, std::vector<TEdit> edits = {}) {
    // The replacement repeats the Brent element and adds the uncertainties right behind it, so an
    // empty string leaves the fixture unchanged. The list is a by-value copy; inserting here does
    // not touch the caller's edits.
    edits.insert(edits.begin(), {"<brentOilPriceDeterministic/>", "<brentOilPriceDeterministic/>" + uncertainties});
    return editedFixture("probabilistic-uncertainties.xml", edits);
}
// An uncertainty element: its tag, nodeId attribute (none when null) and content.
std::string uncertainty(const std::string& tag, const char* nodeId, const std::string& content) {
    // Null and empty differ: null leaves the attribute out, which the missing nodeId cases need,
    // while an empty string would write an attribute with an empty value.
    return "<" + tag + (nodeId != nullptr ? std::string(" nodeId=\"") + nodeId + "\"" : std::string()) + ">" + content +
           "</" + tag + ">";
}
// A valid model, with the mode 1 between the limits 0.9 and 1.1. The cases in
// UncertaintiesThatCannotRunAreUncoveredErrors break exactly this order.
const std::string TRIANGULAR =
    "<triangularSimulationModel><lowerLimit value=\"0.9\"/><mostLikely value=\"1\"/><upperLimit "
    "value=\"1.1\"/></triangularSimulationModel>";
// An item uncertainty of project P1 (field F1, block B1) in the named account uncertainty.
std::string onP1(const std::string& account, const std::string& item) {
    // Built from the inside out: account, project, field, block. Each id has to name an element
    // below the one named by the level around it; F2 under B1, for instance, is answered with a
    // null pointer error. The account level has no nodeId.
    return uncertainty("blockCashflowUncertainty", "B1",
                       uncertainty("fieldCashflowUncertainty", "F1",
                                   uncertainty("projectCashflowUncertainty", "P1",
                                               "<" + account + ">" + item + "</" + account + ">")));
}

// One input and the four parts of the error it must produce. The input is either the base fixture
// with the edits applied or, when input is not empty, that text alone, in which case the edits are
// ignored.
struct MessageCase {
    const char* description;
    std::vector<TEdit> edits;
    std::string what;
    // Part of the compared answer, as are the source and condition, so a changed line number in
    // the library's message makes the row fail.
    int line;
    // Empty for messages reported without a condition. The rows spell it in the answer's form,
    // where a less-than sign is an entity and a greater-than sign stays as it is.
    std::string condition;
    // Fields are filled in order, so a row that gives its own input must spell out the source
    // first, even when it is the default.
    std::string source = IMPORT_SOURCE;
    std::string input = "";  // the whole input, when the edits do not say it
};

// Builds the rows when the test asks for them instead of during static initialisation, since the
// uncertainty rows read a fixture file on the way.
std::vector<MessageCase> messageCases() {
    // Expected for two rows: the file element is absent, or it is present with a value attribute
    // instead of text. The accented letters are compared byte by byte, so the encoding of this
    // source matters.
    const std::string noFile = "Não foi informado o atributo 'simulationTextFile' da componente:brentOilPriceUserModel";
    std::vector<MessageCase> cases = {
        {"analysis element not at the top",
         {},
         "element markup not found: probabilisticAnalysis",
         39,
         "pRapidXMLNode == nullptr",
         IMPORT_SOURCE,
         "<x a=\"?xml\"><probabilisticAnalysis version=\"1.0.0\"/></x>"},
        {"no probabilistic context", renamed("probabilisticContext"), "element markup not found: probabilisticContext",
         58, "pRapidXMLChildNode == nullptr"},
        {"a deterministic context in its place",
         {{"<probabilisticContext>", "<deterministicContext>"}, {"</probabilisticContext>", "</deterministicContext>"}},
         "element markup not found: probabilisticContext",
         58,
         "pRapidXMLChildNode == nullptr"},
        {"no portfolio", renamed("portfolioCashflow", " nodeId=\"PF\" nodeLabel=\"Portfolio\">"),
         "element markup not found: portfolioCashflow", 86, "nPortfolioCashflow &lt; 1"},
        {"two portfolios",
         {{"</probabilisticAnalysis>",
           "<portfolioCashflow nodeId=\"PF2\"><portfolioContext><minimumAttractiveRateReturn value=\"0.1\"/>"
           "</portfolioContext></portfolioCashflow></probabilisticAnalysis>"}},
         "too many elements for markup: portfolioCashflow",
         87,
         "nPortfolioCashflow > 1"},
        {"no settings", renamed("probabilisticSettings"), "element markup not found: probabilisticSettings", 126,
         "pRapidXMLChildNode == nullptr"},
        {"user model without its file element", {model("<brentOilPriceUserModel/>")}, noFile, 171, ""},
        {"user model whose file element has no text",
         {model("<brentOilPriceUserModel><simulationTextFile value=\"paths.csv\"/></brentOilPriceUserModel>")},
         noFile,
         171,
         ""},
        {"no scenario",
         {scenarios("0")},
         "npvMonteCarloSimulations.empty()",
         104,
         "npvMonteCarloSimulations.empty()",
         "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticEconomicIndicator"},
        {"no scenario count",
         {{SCENARIO_COUNT, ""}},
         "npvMonteCarloSimulations.empty()",
         104,
         "npvMonteCarloSimulations.empty()",
         "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticIndicator\\ProbabilisticEconomicIndicator"},
        {"a premise of the deterministic context", renamed("brentOilPrice"),
         "Não foi informado a premissa: 'Preço Brent' (Elemento XML: 'brentOilPrice')", 335, "",
         "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis"},
        {"a portfolio without its context", renamed("portfolioContext"),
         "Não foi informado o elemento: portfolioContext", 365, "pRapidXMLChildNode == nullptr",
         "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis"},
        {"evaluation date in the last period",
         {{"<evaluationDate date=\"2020-01-01\"/>", "<evaluationDate date=\"2023-06-01\"/>"}},
         "TDecisionContext::getEvaluationDateIndex: out of range",
         223,
         "k >= n",
         "SourceCode\\LibDecisionAnalysis\\DecisionContext"},
    };
    // The message quotes the component with a leading p, as in 'pBlockCashflowUncertainty', so
    // callers pass that form and not the element's tag.
    const auto nodeIdMissing = [](const std::string& component) {
        return "Não foi informado o atributo 'nodeId' da componente '" + component + "'";
    };
    // The tag of the item is appended by each row. The spelling is that of the answer and has to
    // stay byte for byte the same.
    const std::string noModel = "Não definido nenhum modelo de simulação estocásctica para a componente: ";
    const char* const cashflowSource =
        "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\CashflowUncertainty";
    const std::vector<MessageCase> uncertaintyCases = {
        {"block uncertainty without nodeId",
         {},
         nodeIdMissing("pBlockCashflowUncertainty"),
         196,
         "",
         IMPORT_SOURCE,
         withUncertainties(uncertainty("blockCashflowUncertainty", nullptr, ""))},
        {"field uncertainty without nodeId",
         {},
         nodeIdMissing("pFieldCashflowUncertainty"),
         214,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             uncertainty("blockCashflowUncertainty", "B1", uncertainty("fieldCashflowUncertainty", nullptr, "")))},
        {"project uncertainty under a block without nodeId",
         {},
         nodeIdMissing("pProjectCashflowUncertainty"),
         238,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             uncertainty("blockCashflowUncertainty", "B1", uncertainty("projectCashflowUncertainty", nullptr, "")))},
        {"project uncertainty under a field without nodeId",
         {},
         nodeIdMissing("pProjectCashflowUncertainty"),
         238,
         "",
         IMPORT_SOURCE,
         withUncertainties(uncertainty(
             "blockCashflowUncertainty", "B1",
             uncertainty("fieldCashflowUncertainty", "F1", uncertainty("projectCashflowUncertainty", nullptr, ""))))},
        {"fixed opex uncertainty without nodeId",
         {},
         nodeIdMissing("pFixedOpexUncertainty"),
         262,
         "",
         IMPORT_SOURCE,
         withUncertainties(onP1("opexAccountUncertainty", uncertainty("fixedOpexUncertainty", nullptr, TRIANGULAR)))},
        {"oil uncertainty without nodeId",
         {},
         nodeIdMissing("pOilRevenueUncertainty"),
         283,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             onP1("revenueAccountUncertainty", uncertainty("oilRevenueUncertainty", nullptr, TRIANGULAR)))},
        {"gas uncertainty without nodeId",
         {},
         nodeIdMissing("pGasRevenueUncertainty"),
         296,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             onP1("revenueAccountUncertainty", uncertainty("gasRevenueUncertainty", nullptr, TRIANGULAR)))},
        {"intangible capex uncertainty without nodeId",
         {},
         nodeIdMissing("pIntangibleCapexUncertainty"),
         315,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             onP1("capexAccountUncertainty", uncertainty("intangibleCapexUncertainty", nullptr, TRIANGULAR)))},
        {"tangible capex uncertainty without nodeId",
         {},
         nodeIdMissing("pTangibleCapexUncertainty"),
         328,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             onP1("capexAccountUncertainty", uncertainty("tangibleCapexUncertainty", nullptr, TRIANGULAR)))},
        {"abandonment capex uncertainty without nodeId",
         {},
         nodeIdMissing("pAbandonmentCapexUncertainty"),
         341,
         "",
         IMPORT_SOURCE,
         withUncertainties(
             onP1("capexAccountUncertainty", uncertainty("abandonmentCapexUncertainty", nullptr, TRIANGULAR)))},
        {"user table without its file element",
         {},
         "Não foi informado o atributo 'simulationTextFile' da componente:oilRevenueUncertainty",
         372,
         "",
         IMPORT_SOURCE,
         withUncertainties(onP1("revenueAccountUncertainty",
                                uncertainty("oilRevenueUncertainty", "P1-OIL", "<userDefinedSimulationModel/>")))},
        {"item uncertainty without a model",
         {},
         noModel + "tangibleCapexUncertainty",
         386,
         "",
         IMPORT_SOURCE,
         withUncertainties(onP1("capexAccountUncertainty",
                                uncertainty("tangibleCapexUncertainty", "P1-TAN", "<normalSimulationModel/>")))},
        {"fixed opex uncertainty without a model",
         {},
         noModel + "fixedOpexUncertainty",
         386,
         "",
         IMPORT_SOURCE,
         withUncertainties(onP1("opexAccountUncertainty", uncertainty("fixedOpexUncertainty", "P1-FIX", "")))},
        {"block uncertainty naming nothing",
         {},
         "pointer with null memory address",
         108,
         "m_pCashflowElement == nullptr",
         cashflowSource,
         withUncertainties(uncertainty("blockCashflowUncertainty", "B9", ""))},
        {"block uncertainty naming a field",
         {},
         "TCashflowUncertainty::updateCashflowElementPointer: m_pCashflowElement wrong type",
         112,
         "",
         cashflowSource,
         withUncertainties(uncertainty("blockCashflowUncertainty", "F1", ""))},
        {"field uncertainty naming a field of another block",
         {},
         "pointer with null memory address",
         108,
         "m_pCashflowElement == nullptr",
         cashflowSource,
         withUncertainties(
             uncertainty("blockCashflowUncertainty", "B1", uncertainty("fieldCashflowUncertainty", "F2", "")))},
        {"project uncertainty naming a field",
         {},
         "TCashflowUncertainty::updateCashflowElementPointer: m_pCashflowElement wrong type",
         112,
         "",
         cashflowSource,
         withUncertainties(
             uncertainty("blockCashflowUncertainty", "B1", uncertainty("projectCashflowUncertainty", "F1", "")))},
        {"item uncertainty naming no item of its kind",
         {},
         "TSubaccountUncertainty::getSubaccountElementPointer: pointer with null memory address",
         113,
         "",
         "SourceCode\\LibProbabilisticAnalysis\\ProbabilisticLibrary\\SubaccountUncertainty",
         withUncertainties(
             onP1("capexAccountUncertainty", uncertainty("intangibleCapexUncertainty", "P1-TAN", TRIANGULAR)))},
        {"triangular limit not a number",
         {},
         "failed attribute data conversion for mostLikely/@value = one",
         303,
         "",
         "SourceCode\\LibDecisionAnalysis\\XmlImportDecisionAnalysis",
         withUncertainties(
             onP1("capexAccountUncertainty", uncertainty("intangibleCapexUncertainty", "P1-INT",
                                                         "<triangularSimulationModel><mostLikely value=\"one\"/>"
                                                         "</triangularSimulationModel>")))},
    };
    // Joined into one list so that the test checks both groups in a single loop.
    cases.insert(cases.end(), uncertaintyCases.begin(), uncertaintyCases.end());
    return cases;
}

}  // namespace

TEST(ProbabilisticInput, BaseInputRunsAndAnswersTheWholeTree) {
    const Answer answer = run(readFixture("probabilistic-base.xml"));
    // On failure the answer is printed, because it holds the error message that explains the
    // status.
    EXPECT_EQ(answer.status, 0) << answer.text;
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><probabilisticAnalysis version=\"1.0.9147.3678\"><logSystemReport>"
        "<timeProcessing value=\"0\"/></logSystemReport><portfolioCashflow nodeId=\"PF\" nodeLabel=\"Portfolio\">"
        "<deterministicAnalysisReport>";
    // Compares only the opening, up to the first report, so the calculated figures are not pinned
    // down here. The processing time is expected as 0, which the byte comparisons between runs in
    // later tests also rely on.
    EXPECT_EQ(answer.text.substr(0, head.size()), head);
    // 44 is the length of the two closing tags, 20 plus 24 characters. Change the number together
    // with the text.
    EXPECT_EQ(answer.text.substr(answer.text.size() - 44), "</portfolioCashflow></probabilisticAnalysis>");
}

TEST(ProbabilisticInput, EveryMessageWithItsLineAndCondition) {
    for (const MessageCase& c : messageCases()) {
        SCOPED_TRACE(c.description);
        // A row with its own input is run as it stands; otherwise the edits are applied to the
        // base fixture.
        const Answer answer = run(c.input.empty() ? edited(c.edits) : c.input);
        EXPECT_EQ(answer.status, -1);
        // The whole answer is compared, so the message, source, line and condition all have to
        // agree.
        EXPECT_EQ(answer.text, errorAnswer(c.what, c.source, c.line, c.condition));
    }
}

TEST(ProbabilisticInput, InputsThatCannotRunAreUncoveredErrors) {
    // Standard errors (a file, a count, a conversion, a model without paths): status -2 and
    // the fixed answer, never a crash and never a partial answer.
    const std::string missing = "tests/fixtures/no-such-brent-paths.csv";
    struct Case {
        const char* description;
        std::vector<TEdit> edits;
    };
    // Each row spoils one thing in the base input. The file brent-paths.csv has two scenarios, so
    // asking for three runs out of data. -2147483648 is the smallest 32-bit integer, whose
    // negation does not fit in 32 bits. 4294967297 is 2^32 + 1 and would pass as 1 if only the low
    // 32 bits were kept.
    const Case cases[] = {
        {"scenario file missing", {model(userModel(missing))}},
        {"scenario file name empty", {model(userModel(""))}},
        {"scenario file is a folder", {model(userModel("tests/fixtures"))}},
        {"scenario file empty", {model(userModel("/dev/null"))}},
        {"scenario file short of a scenario", {model(userModel("tests/fixtures/brent-paths.csv")), scenarios("3")}},
        {"scenario file with a text cell", {model(userModel("tests/fixtures/probabilistic-base.xml"))}},
        {"negative scenario count", {scenarios("-1")}},
        {"most negative scenario count", {scenarios("-2147483648")}},
        {"scenario count not a number", {scenarios("two")}},
        {"scenario count beyond 32 bits", {scenarios("4294967297")}},
        {"seed switch not a number", {{SEED_SWITCH, "<fixedRandomSeed value=\"1.5\"/>"}}},
        {"drift not a number", {{"<driftRate value=\"0.05\"/>", "<driftRate value=\"fast\"/>"}}},
        {"mean-reversion model", {model("<brentOilPriceMeanReversion/>")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const Answer answer = run(edited(c.edits));
        // Both error statuses are accepted and the branch below checks the text that belongs to
        // each. Status 0 fails, so none of these inputs may produce a report.
        EXPECT_TRUE(answer.status == -1 || answer.status == -2) << answer.status;
        if (answer.status == -2) {
            EXPECT_EQ(answer.text, UNCOVERED_ANSWER);
        } else {
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test that does not scan the rest of the answer.
            EXPECT_EQ(answer.text.rfind("<exception><what>", 0), 0u) << answer.text;
        }
    }
}

TEST(ProbabilisticInput, ScenarioFileIsReadRelativeToTheWorkingDirectory) {
    // brent-paths.csv holds two scenarios with Windows line ends; the tests run in the
    // repository's folder.
    const Answer answer = run(edited({model(userModel("tests/fixtures/brent-paths.csv"))}));
    EXPECT_EQ(answer.status, 0) << answer.text;
    // Scenarios are numbered from 1, and the two expected numbers match the two paths in the file.
    EXPECT_NE(answer.text.find("<probabilisticScenarioNumber><data value=\"1\"/><data value=\"2\"/>"),
              std::string::npos);
}

TEST(ProbabilisticInput, FixedSeedAnswersAreIdenticalBytes) {
    // Two runs, and any two non-zero values of the switch, give the same answer.
    const Answer first = run(readFixture("probabilistic-base.xml"));
    const Answer second = run(readFixture("probabilistic-base.xml"));
    // Uses another non-zero value: if the switch were taken as the seed itself, 42 would draw
    // different numbers from 1.
    const Answer other = run(edited({{SEED_SWITCH, "<fixedRandomSeed value=\"42\"/>"}}));
    // Checked before the comparisons, since two failed runs would give equal error texts and pass
    // them without showing anything about the seed.
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(first.text, other.text);
}

TEST(ProbabilisticInput, SeedSwitchZeroDrawsAFreshSeedEveryRun) {
    // The random device seeds each run: with eight scenarios and two simulated periods the
    // two answers agree only when both runs draw the same two permutations ((8!)^-2).
    const std::string input = edited({{SEED_SWITCH, "<fixedRandomSeed value=\"0\"/>"}, scenarios("8")});
    // The count was raised to eight for this test. 8! is 40320, so equal answers have a chance of
    // 1 in 1625702400; with the fixture's two scenarios it would be (2!)^2, or 1 in 4.
    const Answer first = run(input);
    const Answer second = run(input);
    // Both runs have to succeed before a difference between the texts says anything about the
    // seed.
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_TRUE(first.text != second.text);
}

TEST(ProbabilisticInput, UncertaintiesThatCannotRunAreUncoveredErrors) {
    // Standard errors of the uncertainties' models: status -2 and the fixed answer.
    const TTemporaryFile shortOfAScenario("items-three-scenarios.csv", "1,2,3,4\n1,2,3,4\n1,2,3,4\n");
    // The fixture asks for four scenarios, one per line. This table has all four lines, but the
    // second stops after three cells, whereas the table before it has complete lines and only
    // three of them.
    const TTemporaryFile shortOfAPeriod("items-three-periods.csv", "1,2,3,4\n1,2,3\n1,2,3,4\n1,2,3,4\n");
    // A full table of four by four whose only defect is the word in its third line. The temporary
    // files are locals of the test, so they outlast the loop that runs the inputs naming them.
    const TTemporaryFile textCell("items-text-cell.csv", "1,2,3,4\n1,2,3,4\n1,two,3,4\n1,2,3,4\n");
    // Attaches the table to the fixed opex item P1-FIX, a valid target, so that the file alone
    // decides the outcome. The path is put in unescaped, as in userModel().
    const auto userTable = [](const std::string& path) {
        return onP1("opexAccountUncertainty", uncertainty("fixedOpexUncertainty", "P1-FIX",
                                                          "<userDefinedSimulationModel><simulationTextFile text=\"" +
                                                              path + "\"/></userDefinedSimulationModel>"));
    };
    // The limits are passed as text and placed on a valid item. Lower 1.1 with mode 1 breaks the
    // order at the bottom, and upper 0.95 with mode 1 breaks it at the top.
    const auto limits = [](const std::string& lower, const std::string& mode, const std::string& upper) {
        return onP1("capexAccountUncertainty",
                    uncertainty("intangibleCapexUncertainty", "P1-INT",
                                "<triangularSimulationModel><lowerLimit value=\"" + lower + "\"/><mostLikely value=\"" +
                                    mode + "\"/><upperLimit value=\"" + upper + "\"/></triangularSimulationModel>"));
    };
    // Holds only the uncertainty part; withUncertainties() wraps it into a whole input inside the
    // loop.
    const struct {
        const char* description;
        std::string uncertainties;
    } cases[] = {
        {"triangular mode below the lower limit", limits("1.1", "1", "1.2")},
        {"triangular upper limit below the mode", limits("0.9", "1", "0.95")},
        {"scenario file missing", userTable("tests/fixtures/no-such-item-table.csv")},
        {"scenario file name empty", userTable("")},
        {"scenario file short of a scenario", userTable(shortOfAScenario.path())},
        {"scenario line short of a period", userTable(shortOfAPeriod.path())},
        {"scenario file with a text cell", userTable(textCell.path())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const Answer answer = run(withUncertainties(c.uncertainties));
        // Only -2 is accepted here, because these errors arise in the models' data, unlike a
        // missing nodeId or model, which the import reports itself with -1.
        EXPECT_EQ(answer.status, -2);
        EXPECT_EQ(answer.text, UNCOVERED_ANSWER);
    }
}

TEST(ProbabilisticInput, UncertaintiesChangeTheScenariosOnly) {
    // Triangular uncertainties on P1's oil and capex: the deterministic reports are those of
    // the input without them, the scenarios differ, and a fixed seed repeats the bytes.
    const std::string uncertainties =
        onP1("revenueAccountUncertainty", uncertainty("oilRevenueUncertainty", "P1-OIL", TRIANGULAR)) +
        onP1("capexAccountUncertainty", uncertainty("intangibleCapexUncertainty", "P1-INT", TRIANGULAR));
    // The reference run: an empty string leaves the fixture without uncertainties, so it differs
    // from the other two runs in nothing else.
    const Answer plain = run(withUncertainties(""));
    const Answer first = run(withUncertainties(uncertainties));
    const Answer second = run(withUncertainties(uncertainties));
    ASSERT_EQ(plain.status, 0) << plain.text;
    ASSERT_EQ(first.status, 0) << first.text;
    // Equal bytes in two runs show that the draws for the uncertainties follow the fixed seed as
    // well.
    EXPECT_EQ(first.text, second.text);
    const auto deterministicPart = [](const std::string& text) {
        // Keeps everything ahead of the first probabilistic report. If there were none, find()
        // would return npos and the whole text would be kept, making the next comparison stricter,
        // not empty.
        return text.substr(0, text.find("<probabilisticAnalysisReport>"));
    };
    EXPECT_EQ(deterministicPart(first.text), deterministicPart(plain.text));
    // Taken with the check above, this places the difference at or after the start of the first
    // probabilistic report.
    EXPECT_NE(first.text, plain.text);
}
