// The XML writing layer: declaration, writers, number format, processing time, printing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "XmlLayerSupport.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

const char* const DECLARATION = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

// GoogleTest builds a new fixture for each test, so a changed timeline or a stamped end time never
// leaks from one test into the next.
class XmlExport : public testing::Test {
protected:
    // Dated series are matched to these four labels by index: entry 0 belongs to 2020-01-01 and
    // entry 2 to 2022-01-01. A dated series in these tests therefore needs exactly four entries to
    // be accepted.
    XmlExport() : document("deterministicDocument") {
        document.setCashflowTimeline({"2020-01-01", "2021-01-01", "2022-01-01", "2023-01-01"});
    }

    // The printed output of an exporter whose root is an element "root" filled by write.
    std::string exportRootWith(const std::function<void(TTestExporter&, TRapidXmlNode*)>& write) {
        // The root is appended to the output document before write receives it, because the
        // writers reject a node that is not attached. Capturing write by reference works since the
        // export is finished when exportWith returns its text.
        return exportWith(document, [&](TTestExporter& exporter) {
            TRapidXmlNode* root = exporter.appendElement(exporter.document(), "root");
            write(exporter, root);
        });
    }

    // The printed root element alone (the declaration checked and cut off).
    std::string printedRoot(const std::function<void(TTestExporter&, TRapidXmlNode*)>& write) {
        const std::string output = exportRootWith(write);
        // rfind with position 0 can match only at the very start, so this is a prefix test. A
        // mismatch is reported but does not stop the helper, which cuts off the same number of
        // characters anyway.
        EXPECT_EQ(output.rfind(DECLARATION, 0), 0u);
        return output.substr(std::string(DECLARATION).size());
    }

    // The property's name becomes the element name in the output, so tests choose it to recognise
    // their series.
    TMathVectorProperty series(const std::string& name, const TMathVector& value) {
        TMathVectorProperty property(name);
        property.setValue(value);
        return property;
    }

    // The exporters take a pointer to this document. As a fixture member it outlives the exporters
    // that the test bodies create.
    TDeterministicDocument document;
};

}  // namespace

// The null document is caught on construction, so the later timeline lookups and the end time
// stamp can count on having one. A null callback is accepted, as other tests here show.
TEST_F(XmlExport, ConstructorRejectsANullDocument) {
    expectError(exceptionOf([] { TTestExporter exporter(nullptr, nullptr); }), "pointer with null memory address",
                EXPORT_SOURCE, 25, "m_pOwnerDocument == nullptr");
}

TEST_F(XmlExport, OutputIsOneLineBeginningWithTheDeclaration) {
    // The text already in the string must survive, since export appends and does not overwrite.
    std::string output = "kept:";
    auto pExporter = std::make_unique<TTestExporter>(&document, [](TTestExporter& exporter) {
        TRapidXmlNode* root = exporter.appendElement(exporter.document(), "deterministicAnalysis");
        exporter.appendAttribute(root, "version", "1.0.9147.3678");
        // The callback leaves this element empty. The timeProcessing child in the expected text is
        // added by the export itself once the callback has filled the tree.
        exporter.appendElement(root, "logSystemReport");
        TRapidXmlNode* portfolio = exporter.appendElement(root, "portfolioCashflow");
        exporter.appendAttribute(portfolio, "nodeId", "P1");
        exporter.appendElement(portfolio, "deterministicAnalysisReport");
    });
    pExporter->exportDocument(output);
    EXPECT_EQ(output,
              "kept:<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.9147.3678\">"
              "<logSystemReport><timeProcessing value=\"0\"/></logSystemReport>"
              "<portfolioCashflow nodeId=\"P1\"><deterministicAnalysisReport/></portfolioCashflow>"
              "</deterministicAnalysis>");
    EXPECT_EQ(output.find('\n'), std::string::npos);
    EXPECT_EQ(output.find('\r'), std::string::npos);
    // The end time is stamped as part of the export, and only when a logSystemReport exists; the
    // next test covers the opposite case.
    EXPECT_NE(document.getEndTime(), TFrameworkDocument::TTimePoint{});
}

// The element name here begins with "logSystemReport" but is longer, so the search has to compare
// whole names. A prefix match would write a time into the wrong element and stamp the document.
TEST_F(XmlExport, WithoutLogSystemReportNoTimeIsWrittenOrStamped) {
    EXPECT_EQ(printedRoot([](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.appendElement(root, "logSystemReporter");
              }),
              "<root><logSystemReporter/></root>");
    EXPECT_EQ(document.getEndTime(), TFrameworkDocument::TTimePoint{});
}

TEST_F(XmlExport, FindLogSystemReportWalksDepthFirstPreOrder) {
    auto pExporter = std::make_unique<TTestExporter>(&document, nullptr);
    TTestExporter& exporter = *pExporter;
    TRapidXmlNode* root = exporter.appendElement(exporter.document(), "root");
    TRapidXmlNode* a = exporter.appendElement(root, "a");
    TRapidXmlNode* b = exporter.appendElement(root, "b");
    // This report is created before the one under a, so the search result below follows from tree
    // order and not from the order of insertion.
    exporter.appendElement(b, "logSystemReport");
    EXPECT_EQ(exporter.findLogSystemReport(a), nullptr);  // only descendants are searched
    // The walk now visits root, a, x and then this report, and reaches b and its report only
    // afterwards.
    TRapidXmlNode* deep = exporter.appendElement(exporter.appendElement(a, "x"), "logSystemReport");
    // The subtree of a comes before its next sibling b.
    EXPECT_EQ(exporter.findLogSystemReport(exporter.document()), deep);
    EXPECT_EQ(exporter.findLogSystemReport(b), b->first_node());
    // The starting node is not a candidate itself, so a search from a report without children
    // finds nothing.
    EXPECT_EQ(exporter.findLogSystemReport(deep), nullptr);
    // A null start yields null here, whereas the writers throw on a null node.
    EXPECT_EQ(exporter.findLogSystemReport(nullptr), nullptr);

    std::string output;
    // Without a callback the tree built by hand is printed as it stands. Only the first report in
    // tree order receives the time; the one under b stays empty.
    exporter.exportDocument(output);
    EXPECT_EQ(output, std::string(DECLARATION) +
                          "<root><a><x><logSystemReport><timeProcessing value=\"0\"/></logSystemReport></x></a>"
                          "<b><logSystemReport/></b></root>");
}

// A string property becomes an attribute of the given node, not a child element. An unset value
// still writes an empty attribute, and markup characters are escaped when printed, so "a<b"
// becomes "a&lt;b".
TEST_F(XmlExport, StringPropertiesAreAttributesHoldingTheirValues) {
    TStringProperty nodeId("nodeId");
    nodeId.setInput("input is never written");
    nodeId.setValue("P-1");
    TStringProperty empty("nodeLabel");
    TStringProperty markup("note");
    markup.setValue("a<b & c>d");
    EXPECT_EQ(printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.writeStringProperty(root, nodeId);
                  exporter.writeStringProperty(root, empty);
                  exporter.writeStringProperty(root, markup);
              }),
              "<root nodeId=\"P-1\" nodeLabel=\"\" note=\"a&lt;b &amp; c&gt;d\"/>");
}

// Seventeen significant digits are enough to read any IEEE double back to the same value. The
// price is visible rounding tails, such as 0.10000000000000001 for 0.1.
TEST_F(XmlExport, DoublesAreWrittenWithSeventeenSignificantDigits) {
    struct Case {
        double value;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The texts follow the rules of printf's %.17g: trailing zeros are dropped, and exponents
    // below -4 or from 17 upward switch to scientific form. So 1500000 stays plain, while 1e20 and
    // 1e-5 do not. The sign is kept for zero, infinity and nan.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},
        {1.0 / 3.0, "0.33333333333333331"},
        {2.5, "2.5"},
        {1e20, "1e+20"},
        {1e-5, "1.0000000000000001e-05"},
        {1500000.0, "1500000"},
        {nan, "nan"},
        {-nan, "-nan"},
        {inf, "inf"},
        {-inf, "-inf"},
        {-0.0, "-0"},
        {0.0, "0"},
    };
    for (const auto& c : cases) {
        TDoubleProperty rate("netPresentValue");
        rate.setValue(c.value);
        EXPECT_EQ(printedRoot(
                      [&](TTestExporter& exporter, TRapidXmlNode* root) { exporter.writeDoubleProperty(root, rate); }),
                  std::string("<root><netPresentValue value=\"") + c.text + "\"/></root>");
    }
}

TEST_F(XmlExport, IntegersAreWrittenInDecimal) {
    TIntProperty negative("a");
    negative.setValue(-42);
    TIntProperty smallest("b");
    // The smallest value has a magnitude of 2147483648, one more than the largest int32, so a
    // writer that negated it before formatting would overflow.
    smallest.setValue(INT32_MIN);
    EXPECT_EQ(printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.writeIntProperty(root, negative);
                  exporter.writeIntProperty(root, smallest);
              }),
              "<root><a value=\"-42\"/><b value=\"-2147483648\"/></root>");
}

// Leaving out zeros loses nothing, because each written entry carries its date. A series of zeros
// still leaves its empty element, so a reader can tell it from a series that was not written.
TEST_F(XmlExport, DatedSeriesHoldsItsNonZeroEntriesWithTheirLabels) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TMathVectorProperty zeros = series("zeros", {0.0, -0.0, 0.0, 0.0});
    const TMathVectorProperty third = series("third", {0.0, 0.0, 7.25, 0.0});
    // Nan differs from 0.0 in a comparison and is written, while -0.0 equals 0.0 and is dropped.
    // 1e-5 must appear, so small values are not rounded away. The entries left are those at index
    // 0, 2 and 3.
    const TMathVectorProperty mixed = series("mixed", {nan, -0.0, -1.0, 1e-5});
    EXPECT_EQ(printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.writeSeriesProperty(root, zeros);
                  exporter.writeSeriesProperty(root, third);
                  exporter.writeSeriesProperty(root, mixed);
              }),
              "<root><zeros/><third><data date=\"2022-01-01\" value=\"7.25\"/></third>"
              "<mixed><data date=\"2020-01-01\" value=\"nan\"/><data date=\"2022-01-01\" value=\"-1\"/>"
              "<data date=\"2023-01-01\" value=\"1.0000000000000001e-05\"/></mixed></root>");
}

TEST_F(XmlExport, DatedSeriesOfAnotherLengthThanTheTimelineFailsAndNothingIsPrinted) {
    // The timeline has four labels, so lengths 3, 5 and 0 all fail. An empty series is an error
    // too and is not read as a series of zeros.
    for (const TMathVector& value : {TMathVector{1.0, 2.0, 3.0}, TMathVector{1.0, 2.0, 3.0, 4.0, 5.0}, TMathVector{}}) {
        const TMathVectorProperty property = series("netCashflow", value);
        std::string output = "before";
        auto pExporter = std::make_unique<TTestExporter>(&document, [&](TTestExporter& exporter) {
            // With this report in place, an export that got past the callback would stamp the end
            // time. The check below can therefore show that the failure came before stamping and
            // printing.
            exporter.appendElement(exporter.document(), "logSystemReport");
            exporter.writeSeriesProperty(exporter.appendElement(exporter.document(), "root"), property);
        });
        expectError(exceptionOf([&] { pExporter->exportDocument(output); }), "size mismatch in element content",
                    EXPORT_SOURCE, 264, "m_pOwnerDocument->getCashflowTimeline().size() != mathVectorProperty.size()");
        EXPECT_EQ(output, "before");
        EXPECT_EQ(document.getEndTime(), TFrameworkDocument::TTimePoint{});
    }
}

// No dates are written, so position is the only key. Dropping zeros would turn {0, 1, 0} into a
// single 1 and lose its place. The length is not tied to the timeline: 3, 6 and 0 entries all pass
// against four labels.
TEST_F(XmlExport, UndatedSeriesHoldsEveryEntry) {
    const TMathVectorProperty scenarios = series("netPresentValue", {0.0, 1.0, 0.0});
    const TMathVectorProperty longer = series("reserves", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    const TMathVectorProperty empty = series("empty", {});
    EXPECT_EQ(printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.writeUndatedSeriesProperty(root, scenarios);
                  exporter.writeUndatedSeriesProperty(root, longer);
                  exporter.writeUndatedSeriesProperty(root, empty);
              }),
              "<root><netPresentValue><data value=\"0\"/><data value=\"1\"/><data value=\"0\"/></netPresentValue>"
              "<reserves><data value=\"1\"/><data value=\"2\"/><data value=\"3\"/><data value=\"4\"/>"
              "<data value=\"5\"/><data value=\"6\"/></reserves><empty/></root>");
}

TEST_F(XmlExport, WritersRejectANullNodeAndANodeOutsideTheDocument) {
    const TStringProperty text("t");
    const TDoubleProperty real("r");
    const TIntProperty integer("i");
    // Four entries match the timeline, so the size check cannot be the cause of the error and only
    // the node is at fault.
    const TMathVectorProperty dated = series("d", {0.0, 0.0, 0.0, 0.0});
    const TMathVectorProperty undated = series("u", {1.0});
    // Both failures carry the same message, so the expected number and the condition text are what
    // tell a null node from one outside the document.
    struct Case {
        int nullLine;
        int outsideLine;
        std::function<void(TTestExporter&, TRapidXmlNode*)> write;
    };
    const Case cases[] = {
        {110, 114, [](TTestExporter& e, TRapidXmlNode* n) { e.appendAttribute(n, "a", "b"); }},
        {133, 137, [&](TTestExporter& e, TRapidXmlNode* n) { e.writeStringProperty(n, text); }},
        {185, 189, [&](TTestExporter& e, TRapidXmlNode* n) { e.writeDoubleProperty(n, real); }},
        {223, 227, [&](TTestExporter& e, TRapidXmlNode* n) { e.writeIntProperty(n, integer); }},
        {252, 256, [&](TTestExporter& e, TRapidXmlNode* n) { e.writeSeriesProperty(n, dated); }},
        {309, 313, [&](TTestExporter& e, TRapidXmlNode* n) { e.writeUndatedSeriesProperty(n, undated); }},
    };
    auto pExporter = std::make_unique<TTestExporter>(&document, nullptr);
    auto pOther = std::make_unique<TTestExporter>(&document, nullptr);
    // A node of the document not yet appended, and a node of another output document.
    TRapidXmlNode* detached = pExporter->getRapidXmlDocument().allocate_node(rapidxml::node_element, "detached");
    // This node is attached, but to the tree of the other exporter. Having a document is not
    // enough: it must be the one of the exporter that writes, even though both exporters share the
    // same owner document.
    TRapidXmlNode* foreign = pOther->appendElement(pOther->document(), "foreign");
    for (const auto& c : cases) {
        // The cases share one loop body, so the trace adds this number to a failure message to
        // show which writer broke.
        SCOPED_TRACE(c.nullLine);
        expectError(exceptionOf([&] { c.write(*pExporter, nullptr); }), "pointer with null memory address",
                    EXPORT_SOURCE, c.nullLine, "pRapidXMLNode == nullptr");
        for (TRapidXmlNode* outside : {detached, foreign}) {
            expectError(exceptionOf([&] { c.write(*pExporter, outside); }), "pointer with null memory address",
                        EXPORT_SOURCE, c.outsideLine, "pXmlDocument == nullptr");
        }
    }
    // appendElement also takes the document itself as parent, as the tests above do, so here it is
    // checked for null alone.
    expectError(exceptionOf([&] { pExporter->appendElement(nullptr, "x"); }), "pointer with null memory address",
                EXPORT_SOURCE, 91, "pRapidXMLNode == nullptr");
}

TEST_F(XmlExport, WrittenTextsAreCopiedIntoTheOutput) {
    // Names, values and labels are released before printing: the output keeps its copies.
    const std::string output = printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
        {
            TStringProperty id("nodeId");
            // Forty characters exceed the small-string buffer of the common standard libraries, so
            // the text lives on the heap and is freed at the end of the block. RapidXML nodes keep
            // plain pointers, so an uncopied value would dangle when printed.
            id.setValue(std::string(40, 'x'));
            exporter.writeStringProperty(root, id);
            std::string name = "dynamic";
            exporter.appendElement(root, name);
            // Overwriting the string after the append would show up as z characters in the element
            // name if the node still pointed into it.
            name.assign(20, 'z');
        }
        {
            TMathVectorProperty temporary = series("temporary", {0.0, 1.0, 0.0, 0.0});
            exporter.writeSeriesProperty(root, temporary);
        }
        // The labels are replaced after the series was written but before printing. The output
        // must still show 2021-01-01 for entry 1, which proves that the date was copied at the
        // time of writing.
        document.setCashflowTimeline({"2030-01-01", "2031-01-01", "2032-01-01", "2033-01-01"});
    });
    EXPECT_EQ(output, "<root nodeId=\"" + std::string(40, 'x') +
                          "\"><dynamic/><temporary><data date=\"2021-01-01\" value=\"1\"/></temporary></root>");
}

TEST_F(XmlExport, WritingDoesNotDependOnTheProcessLocale) {
    // The object has to live until the end of the test so that the writing and printing happen
    // while it is in force.
    const TCommaDecimalLocale commaLocale;
    TDoubleProperty rate("rate");
    // This value has both a fraction and enough digits for grouping, so a decimal comma or
    // thousands separators would show. It is exact in binary, so no rounding tail blurs the
    // comparison.
    rate.setValue(1234567.25);
    TIntProperty count("count");
    count.setValue(1000000);
    const TMathVectorProperty price = series("price", {0.5, 0.0, 0.0, 0.0});
    EXPECT_EQ(printedRoot([&](TTestExporter& exporter, TRapidXmlNode* root) {
                  exporter.writeDoubleProperty(root, rate);
                  exporter.writeIntProperty(root, count);
                  exporter.writeSeriesProperty(root, price);
              }),
              "<root><rate value=\"1234567.25\"/><count value=\"1000000\"/>"
              "<price><data date=\"2020-01-01\" value=\"0.5\"/></price></root>");
}
