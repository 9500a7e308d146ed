// The answer of a sensitivity analysis (tests/fixtures/sensitivity-base.xml): the deterministic
// answer with every cash-flow element's nine sensitivity reports after its indicators.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnswerTree.h"
#include "ModelTree.h"
#include "ScenarioLayout.h"
#include "SensitivityInput.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// Runs whole analyses and reads the exported XML back as a tree, checking first its structure,
// then the rows of each report, then the numbers. Most tests go from a TAnswer through
// findCashflow to an element, through childOf to its report container, and through valuesOf to the
// texts of one series. Numbers are compared as text, so their formatting counts too. The names
// below are in written order and keep the spelling "disconted", as the lookups need the exact tag.
// The last test uses TSweptAnalysis and a bare document instead, to export before the results
// exist.
const std::vector<std::string> REPORTS = {
    "discountedMarrSensitivityReport",    "nominalPriceSensitivityReport",         "discontedPriceSensitivityReport",
    "nominalProductionSensitivityReport", "discountedProductionSensitivityReport", "nominalCapexSensitivityReport",
    "discontedCapexSensitivityReport",    "nominalOpexSensitivityReport",          "discontedOpexSensitivityReport"};

// Searching from position 0 matches a prefix only. The test is for "nominal" because a test for
// "discounted" would miss the tags spelt "disconted": discontedPriceSensitivityReport finds no
// prefix and counts as discounted.
bool isDiscounted(const std::string& report) { return report.rfind("nominal", 0) != 0; }

// The value texts of an undated series element, each data element holding "value" alone.
std::vector<std::string> valuesOf(const TAnswerNode* series) {
    std::vector<std::string> values;
    for (const TAnswerNode* data = series->first_node(); data != nullptr; data = data->next_sibling()) {
        // A wrong name is reported and the value still collected; ASSERT_EQ cannot be used in a
        // function that returns a value.
        EXPECT_EQ(nameOf(data), "data");
        values.push_back(valueTextOf(data));
    }
    return values;
}

// Portfolio, block, field, its two projects, then the program, which groups P1 again.
const char* const IDS[] = {"PF", "B1", "F1", "P1", "P2", "PG"};

}  // namespace

// Every cash-flow element: its deterministic report and indicator, its sensitivity reports,
// then its child cash flows; the programs after the portfolio; no context.
TEST(SensitivityExport, ElementsInTheirOrder) {
    TAnswer answer(sensitivityInput());
    EXPECT_EQ(nameOf(answer.root()), "sensitivityAnalysis");
    EXPECT_EQ(attributesOf(answer.root()),
              (std::vector<std::pair<std::string, std::string>>{{"version", "1.0.9147.3678"}}));
    // The list is compared whole, so a context written into the answer would fail here.
    EXPECT_EQ(childNames(answer.root()),
              (std::vector<std::string>{"logSystemReport", "portfolioCashflow", "programCashflow"}));
    const std::vector<std::string> results = {"deterministicAnalysisReport", "deterministicAnalysisIndicator",
                                              "sensitivityAnalysisReport"};
    // Child cash flows by element id. The map is const and read with at(), so an id added to IDS
    // without an entry here throws.
    const std::map<std::string, std::vector<std::string>> children = {{"PF", {"blockCashflow"}},
                                                                      {"B1", {"fieldCashflow"}},
                                                                      {"F1", {"projectCashflow", "projectCashflow"}},
                                                                      {"P1", {}},
                                                                      {"P2", {}},
                                                                      {"PG", {}}};
    for (const char* id : IDS) {
        SCOPED_TRACE(id);
        const TAnswerNode* element = findCashflow(answer.root(), id);
        // Stops the test before a missing element is dereferenced below.
        ASSERT_NE(element, nullptr);
        std::vector<std::string> expected = results;
        // The result elements come before the child cash flows: F1 expects three results and then
        // two projectCashflow, P1 the three results alone.
        expected.insert(expected.end(), children.at(id).begin(), children.at(id).end());
        EXPECT_EQ(childNames(element), expected);
        EXPECT_EQ(childNames(childOf(element, "sensitivityAnalysisReport")), REPORTS);
        EXPECT_TRUE(attributesOf(childOf(element, "sensitivityAnalysisReport")).empty());
    }
}

// Each report: 26 series in written order (net line after totalExpense, governmentTake before
// financialExposition), one "data" per scenario, zeros included.
TEST(SensitivityExport, ReportsWriteOneEntryPerScenario) {
    TAnswer answer(sensitivityInput());
    for (const char* id : IDS) {
        const TAnswerNode* container = childOf(findCashflow(answer.root(), id), "sensitivityAnalysisReport");
        for (const std::string& name : REPORTS) {
            SCOPED_TRACE(std::string(id) + " " + name);
            const TAnswerNode* report = childOf(container, name);
            // The kind of report decides the name of its net line, which is why it is passed in.
            EXPECT_EQ(childNames(report), scenarioWrittenNames("sensitivityScenario",
                                                               isDiscounted(name) ? "netPresentValue" : "netCashflow"));
            for (const TAnswerNode* series = report->first_node(); series != nullptr; series = series->next_sibling()) {
                EXPECT_EQ(valuesOf(series).size(), 3u) << nameOf(series);
            }
        }
    }
    // P2 is an exploration project without production, yet its oil series keeps three entries, so
    // rows line up across series.
    const TAnswerNode* exploration = childOf(findCashflow(answer.root(), "P2"), "sensitivityAnalysisReport");
    EXPECT_EQ(valuesOf(childOf(childOf(exploration, "nominalPriceSensitivityReport"), "producedOilVolumeBbl")),
              (std::vector<std::string>{"0", "0", "0"}));
    const TAnswerNode* portfolio = childOf(findCashflow(answer.root(), "PF"), "sensitivityAnalysisReport");
    // Built as the sweep builds it, i x step + minimum, so that the last digits agree: 0.8, then
    // about 0.2 + 0.8, then 1.2.
    const double step = (1.2 - 0.8) / 2.0;
    EXPECT_EQ(valuesOf(childOf(childOf(portfolio, "discontedPriceSensitivityReport"), "sensitivityScenario")),
              (std::vector<std::string>{"0.80000000000000004", text17(step + 0.8), "1.2"}));
}

// Every range from 1 to 1 (the discount rate from 0.1 to 0.1): each row of every report holds,
// text for text, the deterministic totals of its kind.
TEST(SensitivityExport, UnitRangesRepeatTheDeterministicTotals) {
    // The discount rate is swept as a value and not as a factor, so its neutral range is the
    // portfolio's own rate of 0.1.
    std::vector<TEdit> edits = {{"<minimumMARR value=\"0.08\"/>", "<minimumMARR value=\"0.1\"/>"},
                                {"<maximumMARR value=\"0.12\"/>", "<maximumMARR value=\"0.1\"/>"}};
    // minimumOpex is missing from the list because the base input already has it at 1.
    for (const char* limit : {"minimumPrice value=\"0.8\"", "maximumPrice value=\"1.2\"",
                              "minimumProduction value=\"0.5\"", "maximumProduction value=\"1.5\"",
                              "minimumCapex value=\"0\"", "maximumCapex value=\"2\"", "maximumOpex value=\"3\""}) {
        const std::string text = limit;
        // The text up to the first space is the element name: minimumPrice value="0.8" becomes an
        // edit to <minimumPrice value="1"/>.
        edits.push_back({"<" + text + "/>", "<" + text.substr(0, text.find(' ')) + " value=\"1\"/>"});
    }
    TAnswer answer(sensitivityInput(edits));
    for (const char* id : IDS) {
        const TAnswerNode* element = findCashflow(answer.root(), id);
        const TAnswerNode* indicators = childOf(element, "deterministicAnalysisIndicator");
        const TAnswerNode* container = childOf(element, "sensitivityAnalysisReport");
        for (const std::string& name : REPORTS) {
            SCOPED_TRACE(std::string(id) + " " + name);
            // Discounted reports must match the discounted indicator and nominal ones the nominal
            // indicator; the two sets of totals differ.
            const TAnswerNode* totals =
                childOf(indicators, isDiscounted(name) ? "discountedCashflowIndicator" : "nominalCashflowIndicator");
            const TAnswerNode* report = childOf(container, name);
            // A range of no width has step 0 but still runs its three scenarios. The first report
            // is keyed by the rate, whose 17-digit text is 0.10000000000000001, the others by the
            // factor 1.
            EXPECT_EQ(valuesOf(childOf(report, "sensitivityScenario")),
                      (std::vector<std::string>(3, name == REPORTS[0] ? "0.10000000000000001" : "1")));
            // The indicator drives the loop, and each total is looked up in the report by its own
            // name. The scenario key is no total, hence its separate check above.
            for (const TAnswerNode* total = totals->first_node(); total != nullptr; total = total->next_sibling()) {
                EXPECT_EQ(valuesOf(childOf(report, nameOf(total))), std::vector<std::string>(3, valueTextOf(total)))
                    << nameOf(total);
            }
        }
    }
}

TEST(SensitivityExport, TheSameInputGivesTheSameBytes) {
    const std::string input = sensitivityInput();
    TAnswer first(input);
    TAnswer second(input);
    // The whole text is compared, so anything that varies from run to run, such as a time or an
    // address, would fail here.
    EXPECT_EQ(first.text, second.text);
}

// An export needs the analysis and, under every cash-flow element, the container.
TEST(SensitivityExport, MissingResultsStopTheExport) {
    TSweptAnalysis a(sensitivityInput());
    // The qualified call runs the base class's analysis alone: the deterministic results exist,
    // but no element has a sensitivity container.
    a.analysis()->TDeterministicAnalysis::run();
    std::string text;
    expectError(exceptionOf([&] { a.document.exportToXml(text); }),
                "null pointer result for object search : class Kestrava::TSensitivityAnalysisReport",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
    // The failed export leaves the caller's string untouched.
    EXPECT_TRUE(text.empty());

    // Nothing was imported, so the search already fails for the analysis itself. Both errors come
    // from the same node search and differ only in the class named.
    TSensitivityDocument empty("sensitivityDocument");
    expectError(exceptionOf([&] { empty.exportToXml(text); }),
                "null pointer result for object search : class Kestrava::TSensitivityAnalysis",
                "SourceCode\\LibFoundation\\XmlCore\\XmlNode", 223, "pXmlNode == nullptr");
}
