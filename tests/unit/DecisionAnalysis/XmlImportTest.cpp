// The XML reading layer: parsing, trimming, the readers and the creation template.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include "LibFoundation/XmlCore/DefaultTag.h"
#include "LibFramework/FrameworkElement.h"
#include "XmlLayerSupport.h"

using namespace Kestrava;
using namespace KestravaTest;

namespace {

// The five yearly periods give the positions in each expected series: index 0 is 2020-01-01 and
// index 4 is 2024-01-01. Entry dates are matched as text, so the padded form matters. A change of
// length here also has to reach the five money factors set by the fixture.
const std::vector<std::string> TIMELINE = {"2020-01-01", "2021-01-01", "2022-01-01", "2023-01-01", "2024-01-01"};

using TReader = TTestImporter::TReader;

// A minimal element type with a default tag of its own, used as root and child in the creation
// test.
class TTaggedElement : public TFrameworkElement {
public:
    KESTRAVA_DEFAULT_TAG(TTaggedElement, "taggedElement");
    using TFrameworkElement::TFrameworkElement;
};

// Derives from a class that already has a default tag, so the creation test can tell whether the
// tag comes from the requested type or from its base.
class TDerivedTaggedElement : public TTaggedElement {
public:
    KESTRAVA_DEFAULT_TAG(TDerivedTaggedElement, "derivedTaggedElement");
    using TTaggedElement::TTaggedElement;
};

// GoogleTest builds a new fixture object for each test, so warnings, timeline, factors and start
// time do not carry over between tests. Within one test all reads share the same document.
class XmlImport : public testing::Test {
protected:
    XmlImport() : document("deterministicDocument") {
        document.setCashflowTimeline(TIMELINE);
        // One factor per period of the timeline. The values differ towards the end so that a
        // shifted factor shows: 3 in the fourth period stays 3, while 4 in the fifth becomes 2.
        document.setMonetaryUnitFactor(TMathVector{1000.0, 1000.0, 1000.0, 1.0, 0.5});
    }

    // Parses text and calls read with its first top-level element.
    void read(const std::string& text, TReader reader) { importWith(document, text, std::move(reader)); }

    // The series property price read from a price element holding entries.
    TMathVectorProperty readPrice(const std::string& entries) {
        // The property's name selects the child element to read, so it has to equal the tag
        // written in the text below. The same name turns up in the warnings, as in price/@value.
        TMathVectorProperty price("price");
        read("<item><price>" + entries + "</price></item>",
             [&](TTestImporter& importer, const TRapidXmlNode* item) { importer.readSeriesElement(item, price); });
        return price;
    }

    // Copies the messages so that a test can compare the whole list at once, which checks their
    // number and order as well as their wording.
    std::vector<std::string> warnings() const {
        return std::vector<std::string>(document.m_warningMessages.begin(), document.m_warningMessages.end());
    }

    TDeterministicDocument document;
};

// Both arguments go into the markup unescaped, so they must not contain quotes or bare markup
// characters. Blanks around them are kept, which lets callers test trimming.
std::string entry(const std::string& date, const std::string& value) {
    return "<data date=\"" + date + "\" value=\"" + value + "\"/>";
}

}  // namespace

TEST_F(XmlImport, ConstructorRejectsANullDocument) {
    expectError(exceptionOf([] { TTestImporter importer(nullptr, nullptr); }), "pointer with null memory address",
                IMPORT_SOURCE, 27, "pOwnerDocument == nullptr");
}

TEST_F(XmlImport, EmptyTextIsRejectedAfterTheStartStamp) {
    // A default-constructed time point means that no import has started. Its change after the
    // exception shows that the stamp is written before the empty text is refused, so a failed
    // import has a start time too.
    EXPECT_EQ(document.getStartTime(), TFrameworkDocument::TTimePoint{});
    expectError(exceptionOf([&] { read("", nullptr); }), "input text xml data is empty", IMPORT_SOURCE, 38,
                "inputTextString.empty()");
    EXPECT_NE(document.getStartTime(), TFrameworkDocument::TTimePoint{});
}

TEST_F(XmlImport, MalformedTextsRaiseTheParsersOwnError) {
    const char* const texts[] = {
        "<root>",           // unclosed
        "<root></root",     // closing tag without '>'
        "<root x=1/>",      // unquoted attribute
        "plain text",       // no markup
        "<root/>trailing",  // text after the root
        "<root><!-- unterminated </root>",
        "<root>&#x110000;</root>",  // beyond Unicode
        "<root a=\"&#65\"/>",       // reference without ';'
        "<?xml version=\"1.0\"",    // unterminated declaration
        "<root><![CDATA[ never closed </root>",
        "</root>",
        "<>",
    };
    for (const char* text : texts) {
        bool imported = false;
        // The helper yields "no error" when nothing is thrown, hence the first check. The absence
        // of "TException" in the text shows that the importer passes the parser's error on without
        // wrapping it, and the flag shows that the callback was not reached.
        const std::string error = foreignErrorOf([&] { read(text, [&](auto&, auto*) { imported = true; }); });
        EXPECT_NE(error, "no error") << text;
        EXPECT_EQ(error.find("TException"), std::string::npos) << text;
        EXPECT_FALSE(imported) << text;
    }
    // The loop above looks only at the error text; this one sample also pins the exception type.
    EXPECT_THROW(read("<root>", nullptr), rapidxml::parse_error);
}

TEST_F(XmlImport, ByteOrderMarkDeclarationCommentsAndInstructionsProduceNoNodes) {
    const std::string body = "<item><rate value=\"2.5\"/></item>";
    // Each text adds more in front of the same body: nothing, a byte order mark, then the mark
    // with a declaration, document type, comment and instruction. The callback must see the same
    // single item node every time.
    for (const std::string& text :
         {body, "\xEF\xBB\xBF" + body,
          "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE item [<!ELEMENT item ANY>]>"
          "<!-- note --><?target data?>" +
              body}) {
        TDoubleProperty rate("rate");
        read(text, [&](TTestImporter& importer, const TRapidXmlNode* item) {
            // ASSERT_NE returns from this lambda only, not from the test. The check of the rate
            // after read still runs, and it fails as well if the lambda stopped here.
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(std::string(item->name()), "item");
            EXPECT_EQ(item->next_sibling(), nullptr);  // the only top-level node
            importer.readDoubleElement(item, rate);
        });
        EXPECT_EQ(rate.getValue(), 2.5) << text;
    }
}

TEST_F(XmlImport, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
    // Builds exactly depth opening tags followed by as many closing tags, so the text is well
    // formed and only its depth can cause a refusal. A depth of 2 gives two opening tags, then two
    // closing tags.
    const auto nested = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i) {
            text += "<a x=\"1\">";
        }
        for (std::size_t i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    // The limit itself is still accepted and one level more is refused, which fixes the comparison
    // at the boundary.
    EXPECT_NO_THROW(read(nested(MAX_ELEMENT_NESTING), nullptr));
    EXPECT_EQ(foreignErrorOf([&] { read(nested(MAX_ELEMENT_NESTING + 1), nullptr); }), "element nesting too deep");
    // A text that only opens elements would otherwise exhaust the parser's stack.
    std::string opening;
    for (int i = 0; i < 200000; ++i) {
        opening += "<a>";
    }
    // None of these elements is closed, so a parser that got to work on the text would have
    // another error to report. Getting the nesting message instead shows that the depth is checked
    // first.
    EXPECT_EQ(foreignErrorOf([&] { read(opening, nullptr); }), "element nesting too deep");

    // Markup inside comments, sections, instructions and attribute values does not nest;
    // many siblings do not either.
    std::string quoted = "<root>";
    std::string hidden;
    // None of these 2000 opening tags has a closing partner. If the depth count took them for
    // markup in any of the places they are put, the depth would rise by 2000 and never come back
    // down.
    for (int i = 0; i < 2000; ++i) {
        hidden += "<a>";
    }
    // The last piece puts raw opening tags into a quoted attribute value, so the depth check has
    // to follow quotes inside a tag and not just look for angle brackets.
    quoted += "<!--" + hidden + "--><![CDATA[" + hidden + "]]><?pi " + hidden + "?><b v=\"" + hidden + "\"/>";
    quoted += "<!DOCTYPE x [" + hidden + "]>";
    // A self-closing element opens and closes at once, so the depth stays at the level of root. A
    // count that missed the "/>" would climb by 5000 here.
    for (int i = 0; i < 5000; ++i) {
        quoted += "<c/>";
    }
    quoted += "</root>";
    EXPECT_NO_THROW(read(quoted, nullptr));
}

TEST_F(XmlImport, TrimWhiteSpaceRemovesTheSixAsciiBlanksAtBothEnds) {
    // The blank inside "a b" has to survive, and a text made only of blanks has to end up empty,
    // the case where the search from the left meets the end of the string.
    const std::pair<std::string, std::string> cases[] = {
        {"  a b \t\r\n\v\f", "a b"}, {"", ""}, {" \t \n", ""}, {"x", "x"},
        {"\xA0x\xA0", "\xA0x\xA0"},  // a non-breaking space is not white space
    };
    for (const auto& c : cases) {
        std::string text = c.first;
        TXmlImportDecisionAnalysis::trimWhiteSpace(text);
        EXPECT_EQ(text, c.second);
    }
}

TEST_F(XmlImport, StringAttributeIsTakenVerbatim) {
    TStringProperty nodeId("nodeId");
    TStringProperty nodeLabel("nodeLabel");
    // A known value with the flag cleared is a state in which either kind of change would show: an
    // overwritten value or a flag that was set.
    nodeLabel.assignInput("kept");
    nodeLabel.setHasInput(false);
    read("<item nodeId=\"  P-1 &amp; 2 \" NodeLabel=\"other case\"/>", [&](TTestImporter& importer, auto* item) {
        importer.readStringAttribute(item, nodeId);
        importer.readStringAttribute(item, nodeLabel);
    });
    // The parser has already turned the entity into a plain ampersand, but the outer blanks
    // remain. This reader does not trim, unlike the one for text elements.
    EXPECT_EQ(nodeId.getInput(), "  P-1 & 2 ");
    EXPECT_EQ(nodeId.getValue(), "  P-1 & 2 ");
    EXPECT_TRUE(nodeId.hasInput());
    EXPECT_EQ(nodeLabel.getValue(), "kept");  // names match with their letter case
    EXPECT_FALSE(nodeLabel.hasInput());

    expectError(exceptionOf([&] {
                    read("<item/>",
                         [&](TTestImporter& importer, auto*) { importer.readStringAttribute(nullptr, nodeId); });
                }),
                "pointer with null memory address", IMPORT_SOURCE, 236, "pRapidXMLNode == nullptr");
}

TEST_F(XmlImport, TextElementIsTrimmedAndTransformed) {
    TStringProperty currency("currencyISOCode");
    TStringProperty name("analysisName");
    TStringProperty absent("countryISOCode");
    TStringProperty noText("uiLayoutLanguageCode");
    read(
        "<context><currencyISOCode text=\" brl\xC3\xA9 \"/><analysisName text=\"\tCaso base \"/>"
        "<uiLayoutLanguageCode value=\"pt\"/><currencyISOCode text=\"second\"/></context>",
        [&](TTestImporter& importer, auto* context) {
            // Three rules meet here: the text is trimmed, then converted to upper case, and with
            // two elements of the same name the first one counts, so the result comes from "brl"
            // and not from "second".
            importer.readTextElement(context, currency, toUpperAscii);
            importer.readTextElement(context, name);
            importer.readTextElement(context, absent);
            importer.readTextElement(context, noText);
        });
    EXPECT_EQ(currency.getValue(), "BRL\xC3\xA9");  // ASCII letters only; the UTF-8 bytes are kept
    EXPECT_TRUE(currency.hasInput());
    EXPECT_EQ(name.getValue(), "Caso base");
    EXPECT_FALSE(absent.hasInput());
    EXPECT_FALSE(noText.hasInput());

    expectError(exceptionOf([&] {
                    read("<item/>", [&](TTestImporter& importer, auto*) { importer.readTextElement(nullptr, name); });
                }),
                "pointer with null memory address", IMPORT_SOURCE, 253, "pRapidXMLNode == nullptr");
}

TEST_F(XmlImport, DoubleElementValueForms) {
    struct Case {
        const char* text;
        double value;
    };
    // A sign, a missing digit on one side of the point and surrounding blanks are all accepted. A
    // number too small for a double, such as 1e-400, becomes 0, whereas one too large, such as
    // 1e400, is a conversion failure in the next test.
    const Case cases[] = {
        {"2.5", 2.5},
        {" -1e3\t", -1000.0},
        {"+.5", 0.5},
        {"7.", 7.0},
        {"\n0.1 ", 0.1},
        {"1e-400", 0.0},
        {"INF", std::numeric_limits<double>::infinity()},
        {"-infinity", -std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        TDoubleProperty rate("rate");
        read(std::string("<item><rate value=\"") + c.text + "\"/></item>",
             [&](TTestImporter& importer, auto* item) { importer.readDoubleElement(item, rate); });
        EXPECT_EQ(rate.getValue(), c.value) << c.text;
        EXPECT_EQ(rate.getInput(), c.value);
        EXPECT_TRUE(rate.hasInput());
    }
    // NaN compares unequal even to itself, so it cannot be a row of the table above. The sign bit
    // is checked separately because the minus sign has to be kept.
    TDoubleProperty nan("rate");
    read("<item><rate value=\"-nan\"/></item>",
         [&](TTestImporter& importer, auto* item) { importer.readDoubleElement(item, nan); });
    EXPECT_TRUE(std::isnan(nan.getValue()));
    EXPECT_TRUE(std::signbit(nan.getValue()));
    EXPECT_TRUE(document.m_warningMessages.empty());
}

TEST_F(XmlImport, DoubleElementConversionFailureQuotesTheTrimmedText) {
    for (const char* text : {"1,5", " abc ", "", "  ", "1.5.2", "0x10", "1e400"}) {
        TDoubleProperty rate("incomeTaxRate");
        std::string trimmed = text;
        // The message quotes the text after trimming, so the expectation is built the same way: "
        // abc " ends the message with "= abc", and both empty and blank texts end it right after
        // "= ". An empty text is an error here, while the integer reader takes it as 0.
        TXmlImportDecisionAnalysis::trimWhiteSpace(trimmed);
        expectError(exceptionOf([&] {
                        read(std::string("<item><incomeTaxRate value=\"") + text + "\"/></item>",
                             [&](TTestImporter& importer, auto* item) { importer.readDoubleElement(item, rate); });
                    }),
                    "failed attribute data conversion for incomeTaxRate/@value = " + trimmed, IMPORT_SOURCE, 303);
        EXPECT_FALSE(rate.hasInput());
    }
}

TEST_F(XmlImport, DoubleElementWithoutValueIsZeroWithAWarningAndAbsentElementChangesNothing) {
    TDoubleProperty missingValue("rate");
    missingValue.assignInput(7.0);
    missingValue.setHasInput(false);
    TDoubleProperty absent("other");
    absent.assignInput(7.0);
    absent.setHasInput(false);
    // Attribute names are matched with their letter case, so Value counts as missing. The element
    // is present, which is enough to overwrite the 7 with 0 and mark it as supplied. The property
    // whose element is absent keeps its 7.
    read("<item><rate Value=\"3\"/></item>", [&](TTestImporter& importer, auto* item) {
        importer.readDoubleElement(item, missingValue);
        importer.readDoubleElement(item, absent);
    });
    EXPECT_EQ(missingValue.getInput(), 0.0);
    EXPECT_EQ(missingValue.getValue(), 0.0);
    EXPECT_TRUE(missingValue.hasInput());
    EXPECT_EQ(warnings(), std::vector<std::string>{"attribute markup not found for rate/@value"});
    EXPECT_EQ(absent.getValue(), 7.0);
    EXPECT_FALSE(absent.hasInput());
}

TEST_F(XmlImport, DateElementUsesTheSimpleStringParser) {
    struct Case {
        const char* text;
        boost::gregorian::date date;
    };
    // Hyphen, slash and dot all work as separators, month and day may have a single digit, and an
    // English month abbreviation is accepted. Series entries are stricter, since their dates are
    // compared as text with the timeline.
    const Case cases[] = {
        {"2020-03-15", boost::gregorian::date(2020, 3, 15)}, {" 2020-03-15\t", boost::gregorian::date(2020, 3, 15)},
        {"2020/3/5", boost::gregorian::date(2020, 3, 5)},    {"2020.12.31", boost::gregorian::date(2020, 12, 31)},
        {"2021-Feb-01", boost::gregorian::date(2021, 2, 1)},
    };
    for (const auto& c : cases) {
        TDateProperty evaluationDate("evaluationDate");
        read(std::string("<c><evaluationDate date=\"") + c.text + "\"/></c>",
             [&](TTestImporter& importer, auto* context) { importer.readDateElement(context, evaluationDate); });
        EXPECT_EQ(evaluationDate.getValue(), c.date) << c.text;
        EXPECT_TRUE(evaluationDate.hasInput());
    }
    // A blank date, a missing date attribute and a missing element all leave the property without
    // a date and without input. None of them is an error, unlike a blank value for a double.
    for (const char* text :
         {"<c><evaluationDate date=\"  \"/></c>", "<c><evaluationDate value=\"2020-01-01\"/></c>", "<c/>"}) {
        TDateProperty evaluationDate("evaluationDate");
        read(text, [&](TTestImporter& importer, auto* context) { importer.readDateElement(context, evaluationDate); });
        EXPECT_TRUE(evaluationDate.getValue().is_not_a_date()) << text;
        EXPECT_FALSE(evaluationDate.hasInput()) << text;
    }
    // Conversion failures are the date library's own errors.
    for (const char* text : {"2020-13-01", "2020-02-30", "abc", "10000-01-01"}) {
        TDateProperty evaluationDate("evaluationDate");
        // The texts fail for different reasons: a month above 12, a day February does not have, no
        // date at all, and a year past the library's last one, 9999. As with the parser, the error
        // arrives unwrapped.
        const std::string error = foreignErrorOf([&] {
            read(std::string("<c><evaluationDate date=\"") + text + "\"/></c>",
                 [&](TTestImporter& importer, auto* context) { importer.readDateElement(context, evaluationDate); });
        });
        EXPECT_NE(error, "no error") << text;
        EXPECT_EQ(error.find("TException"), std::string::npos) << text;
    }
}

TEST_F(XmlImport, BoolAndIntElementValueForms) {
    struct Case {
        const char* attribute;  // the whole attribute text of the element
        bool supplied;
        std::int32_t integer;
        bool boolean;
    };
    const Case cases[] = {
        {"value=\" 12 \"", true, 12, true},
        {"value=\"0\"", true, 0, false},
        {"value=\"-3\"", true, -3, true},
        {"value=\"+7\"", true, 7, true},
        {"value=\"-2147483648\"", true, INT32_MIN, true},
        {"value=\"2147483647\"", true, INT32_MAX, true},
        {"value=\" \"", true, 0, false},  // an empty text is 0, supplied
        {"text=\"5\"", false, 99, true},  // no value attribute: unchanged
    };
    for (const auto& c : cases) {
        TIntProperty count("count");
        // The 99, and the true given to the flag below, serve as markers. The row without a value
        // attribute expects to find both again, which shows that the readers wrote nothing.
        count.assignInput(99);
        count.setHasInput(false);
        // The flag is also named "count" so that both readers work on the same element. The flag
        // is true for any non-zero integer, so -3 gives true and 0 gives false.
        TBoolProperty flag("count");
        flag.assignInput(true);
        flag.setHasInput(false);
        read(std::string("<item><count ") + c.attribute + "/></item>", [&](TTestImporter& importer, auto* item) {
            importer.readIntElement(item, count);
            importer.readBoolElement(item, flag);
        });
        EXPECT_EQ(count.getValue(), c.integer) << c.attribute;
        EXPECT_EQ(count.hasInput(), c.supplied) << c.attribute;
        EXPECT_EQ(flag.getValue(), c.boolean) << c.attribute;
        EXPECT_EQ(flag.hasInput(), c.supplied) << c.attribute;
    }
    // Absent element: unchanged.
    TIntProperty absent("absent");
    read("<item/>", [&](TTestImporter& importer, auto* item) { importer.readIntElement(item, absent); });
    EXPECT_FALSE(absent.hasInput());
}

TEST_F(XmlImport, IntegerConversionFailuresAreTheConversionLibrarysError) {
    // The whole trimmed text has to be one decimal integer within 32 bits; two of the texts lie
    // just one past either end. The flag reader goes by the same rules, so even the word "true" is
    // refused.
    for (const char* text : {"1.0", "2147483648", "-2147483649", "true", "1e3", "0x1", "1 2"}) {
        TIntProperty count("count");
        TBoolProperty flag("count");
        const std::string body = std::string("<item><count value=\"") + text + "\"/></item>";
        EXPECT_THROW(read(body, [&](TTestImporter& importer, auto* item) { importer.readIntElement(item, count); }),
                     boost::bad_lexical_cast)
            << text;
        EXPECT_THROW(read(body, [&](TTestImporter& importer, auto* item) { importer.readBoolElement(item, flag); }),
                     boost::bad_lexical_cast)
            << text;
        EXPECT_FALSE(count.hasInput());
    }
}

namespace {

// Each enumeration reader accepts 0..max and rejects max + 1 and a negative text.
template <class TEnum>
void checkEnumReader(TDeterministicDocument& document, std::uint32_t maxCode, int line, const std::string& className) {
    // The same assertions run for ten property types, and the trace adds the class name to a
    // failure so that the type can be told.
    SCOPED_TRACE(className);
    const auto readCode = [&](const std::string& body, TEnum& property) {
        importWith(document, "<item>" + body + "</item>",
                   [&](TTestImporter& importer, auto* item) { importer.readEnumElement(item, property); });
    };
    // The blanks around the code have to be trimmed before conversion, as this is the highest
    // valid code and must be accepted.
    TEnum accepted("code");
    readCode("<code value=\" " + std::to_string(maxCode) + " \"/>", accepted);
    EXPECT_EQ(accepted.getValue(), maxCode);
    EXPECT_EQ(accepted.getInput(), maxCode);
    EXPECT_TRUE(accepted.hasInput());

    // For a type with codes 0 to 2 the texts are "3" and "-1". Both have to end in the range error
    // that names the type; a negative number must not surface as a conversion error.
    for (const std::string& text : {std::to_string(maxCode + 1), std::string("-1")}) {
        TEnum rejected("code");
        expectError(exceptionOf([&] { readCode("<code value=\"" + text + "\"/>", rejected); }),
                    "incompatible value for attribute for type " + className, IMPORT_SOURCE, line);
    }
    // Absent or empty: the value is reset to 0 and not marked as supplied.
    for (const std::string& body : {std::string(), std::string("<code value=\"\"/>"), std::string("<code/>")}) {
        TEnum reset("code");
        // Starting from 1 makes the reset visible. The integer and flag readers differ here: they
        // leave the property untouched when the element or its value attribute is missing.
        reset.setValue(1);
        readCode(body, reset);
        EXPECT_EQ(reset.getValue(), 0u);
        EXPECT_FALSE(reset.hasInput());
    }
    // There is no code element in this text, yet the call throws, because the reader resets the
    // property to 0 even then and a locked property refuses the write.
    TEnum locked("code");
    locked.setLocked(true);
    EXPECT_THROW(readCode("", locked), std::runtime_error);
    TEnum notANumber("code");
    EXPECT_THROW(readCode("<code value=\"1.0\"/>", notANumber), boost::bad_lexical_cast);
}

}  // namespace

TEST_F(XmlImport, EnumerationReadersCheckTheirRanges) {
    // The first number is the highest code the type accepts, the second the position expected with
    // its range error. Adding a code to an enumeration means raising the first one here.
    checkEnumReader<TEconomicAnalysisEnumProperty>(document, 2, 583, "TEconomicAnalysisEnumProperty");
    checkEnumReader<TReserveAnalysisEnumProperty>(document, 1, 618, "TReserveAnalysisEnumProperty");
    checkEnumReader<TPartnershipAnalysisEnumProperty>(document, 2, 653, "TPartnershipAnalysisEnumProperty");
    checkEnumReader<TCashflowInflationEnumType>(document, 1, 688, "TCashflowInflationEnumType");
    checkEnumReader<TIncomeTaxEnumType>(document, 1, 724, "TIncomeTaxEnumType");
    checkEnumReader<TCashflowScopeEnumProperty>(document, 1, 759, "TCashflowScopeEnumProperty");
    checkEnumReader<TCashPositionEnumProperty>(document, 2, 794, "TCashPositionEnumProperty");
    checkEnumReader<TCalculationOptionEnumProperty>(document, 1, 829, "TCalculationOptionEnumProperty");
    checkEnumReader<TProjectEnumProperty>(document, 3, 864, "TProjectEnumProperty");
    checkEnumReader<TDepreciationEnumProperty>(document, 2, 899, "TDepreciationEnumProperty");
}

TEST_F(XmlImport, ReadersGivenANullElementRaiseTheNullPointerError) {
    TDoubleProperty real("r");
    TDateProperty date("d");
    TBoolProperty flag("b");
    TIntProperty integer("i");
    TProjectEnumProperty project("p");
    TMathVectorProperty series("s");
    // Wrapping each call in a function lets one table hold readers with different property types
    // and argument lists. The lambdas capture the properties above by reference, so those have to
    // outlive the table.
    struct Case {
        int line;
        std::function<void(TTestImporter&)> call;
    };
    // The monetary and scaled readers are expected to report positions of their own rather than
    // that of the plain series reader, so they have to check the pointer before doing anything
    // else with it.
    const Case cases[] = {
        {280, [&](TTestImporter& i) { i.readDoubleElement(nullptr, real); }},
        {320, [&](TTestImporter& i) { i.readDateElement(nullptr, date); }},
        {360, [&](TTestImporter& i) { i.readBoolElement(nullptr, flag); }},
        {400, [&](TTestImporter& i) { i.readIntElement(nullptr, integer); }},
        {839, [&](TTestImporter& i) { i.readEnumElement(nullptr, project); }},
        {915, [&](TTestImporter& i) { i.readSeriesElement(nullptr, series); }},
        {985, [&](TTestImporter& i) { i.readMonetarySeriesElement(nullptr, series); }},
        {1010, [&](TTestImporter& i) { i.readScaledSeriesElement(nullptr, series, 2.0); }},
    };
    for (const auto& c : cases) {
        expectError(exceptionOf([&] { read("<item/>", [&](TTestImporter& importer, auto*) { c.call(importer); }); }),
                    "pointer with null memory address", IMPORT_SOURCE, c.line, "pRapidXMLNode == nullptr");
    }
}

TEST_F(XmlImport, LockedPropertiesRefuseWhatTheReadersFind) {
    TDoubleProperty rate("rate");
    rate.setLocked(true);
    TMathVectorProperty price("price");
    price.setLocked(true);
    // Both elements hold valid data, so reading and conversion succeed and the refusal comes from
    // storing the result. The checks at the end confirm that the properties still have their
    // initial values.
    const std::string text = "<item><rate value=\"1\"/><price>" + entry("2020-01-01", "5") + "</price></item>";
    EXPECT_EQ(foreignErrorOf([&] {
                  read(text, [&](TTestImporter& importer, auto* item) { importer.readDoubleElement(item, rate); });
              }),
              "Cannot modify a locked property.");
    EXPECT_EQ(foreignErrorOf([&] {
                  read(text, [&](TTestImporter& importer, auto* item) { importer.readSeriesElement(item, price); });
              }),
              "Cannot modify a locked property.");
    EXPECT_EQ(rate.getValue(), 0.0);
    EXPECT_TRUE(price.getValue().empty());
}

TEST_F(XmlImport, SeriesEntriesArePlacedOnTheTimeline) {
    // Dates and values are trimmed before use, and the line break and the comment between entries
    // do not count as children. The entries land at indexes 0, 2 and 4, and the periods without an
    // entry stay 0.
    const TMathVectorProperty price = readPrice(entry(" 2020-01-01 ", " 10.5 ") + "\n  " + entry("2022-01-01", "-2e1") +
                                                "<!-- a note -->" + entry("2024-01-01", "inf"));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(price.getInput(), (TMathVector{10.5, 0.0, -20.0, 0.0, inf}));
    EXPECT_EQ(price.getValue(), price.getInput());
    EXPECT_TRUE(document.m_warningMessages.empty());

    // An element without entries is a zero series of the timeline's length.
    EXPECT_EQ(readPrice("").getInput(), TMathVector(5, 0.0));
    // An absent element changes nothing.
    TMathVectorProperty absent("price");
    read("<item/>", [&](TTestImporter& importer, auto* item) { importer.readSeriesElement(item, absent); });
    EXPECT_TRUE(absent.getInput().empty());
    EXPECT_TRUE(absent.getValue().empty());
}

TEST_F(XmlImport, SeriesEntriesOutOfOrderAreDroppedWithOneWarning) {
    // 1st, 3rd, then 2nd: the 2nd is searched from the 4th period on and dropped;
    // the search then starts again from the first period, so the 4th is found; a
    // second dropped entry adds no warning.
    const TMathVectorProperty price =
        readPrice(entry("2020-01-01", "1") + entry("2022-01-01", "3") + entry("2021-01-01", " 2.0 ") +
                  entry("2023-01-01", "4") + entry("2019-01-01", "9"));
    EXPECT_EQ(price.getInput(), (TMathVector{1.0, 0.0, 3.0, 4.0, 0.0}));
    // The warning quotes the trimmed text of the entry, "2.0", and not the converted number, which
    // could print differently.
    EXPECT_EQ(warnings(), std::vector<std::string>{"attribute value out of range for price/@value = 2.0"});
}

TEST_F(XmlImport, SeriesSearchRestartsFromTheFirstPeriodAfterAMiss) {
    const TMathVectorProperty price =
        readPrice(entry("2022-01-01", "3") + entry("2020-01-01", "1") + entry("2021-01-01", "2") +
                  entry("2020-01-01", "7") + entry("2020-01-01", "8") + entry("2024-01-01", "5"));
    // After 3rd (cursor 3): 1st misses -> cursor 0; 2nd found (cursor 2); 1st misses
    // -> cursor 0; 1st found (8); 5th found.
    EXPECT_EQ(price.getInput(), (TMathVector{8.0, 2.0, 3.0, 0.0, 5.0}));
    // Only the first lost value, 1, is quoted; the 7 dropped later adds nothing. The entry with
    // the 7 still matters, as its miss moves the cursor back to 0, where the next entry then
    // stores the 8.
    EXPECT_EQ(warnings(), std::vector<std::string>{"attribute value out of range for price/@value = 1"});
}

TEST_F(XmlImport, SeriesWarningOnlyForNonZeroDroppedValues) {
    const TMathVectorProperty price =
        readPrice(entry("1999-01-01", "0") + entry("1999-06-01", "-0.0") + entry("2021-1-01", "nan") +
                  entry("2030-01-01", "6") + entry("2021-01-01", "2"));
    // Zeros outside the timeline warn of nothing; a date without the leading zero of
    // its month does not match; the NaN is the first non-zero drop and the only warning.
    EXPECT_EQ(price.getInput(), (TMathVector{0.0, 2.0, 0.0, 0.0, 0.0}));
    // Negative zero equals zero and is dropped silently, while NaN is unequal to zero and so
    // counts as a lost value. Every miss puts the cursor back to 0, which is why the last entry
    // still finds index 1.
    EXPECT_EQ(warnings(), std::vector<std::string>{"attribute value out of range for price/@value = nan"});
}

TEST_F(XmlImport, SeriesEntryWithAnEmptyValueIsSkippedAndKeepsTheCursor) {
    const TMathVectorProperty price = readPrice(entry("2021-01-01", "1") + entry("2023-01-01", "  ") +
                                                entry("not a date", "") + entry("2022-01-01", "3"));
    // The first entry leaves the cursor at index 2. Had the blank one for 2023 been matched, the
    // cursor would stand at 4 and the 3 for 2022 would be lost. The entry whose date is not a date
    // shows that the date is not looked at when the value is empty.
    EXPECT_EQ(price.getInput(), (TMathVector{0.0, 1.0, 3.0, 0.0, 0.0}));
    EXPECT_TRUE(document.m_warningMessages.empty());
}

TEST_F(XmlImport, SeriesStructuralErrors) {
    struct Case {
        std::string entries;
        std::string message;
        int line;
        std::string condition;
    };
    // Passed as the expected condition of the error, so it follows the spelling used in the reader
    // and has to change together with it.
    const std::string notData = "std::strcmp(pRapitXMLChildNode->name(), DATA_ELEMENT) != 0";
    // Stray text and CDATA nodes have no name, so their messages begin with a slash. The date
    // attribute is checked before the value attribute. The last row has both a date outside the
    // timeline and a bad number: the conversion error wins because the value is converted before
    // the date is searched.
    const Case cases[] = {
        {entry("2020-01-01", "1") + "<datum date=\"2021-01-01\" value=\"2\"/>",
         "element markup not found for datum/price/@data", 930, notData},
        {entry("2020-01-01", "1") + " stray text ", "element markup not found for /price/@data", 930, notData},
        {"<![CDATA[1]]>", "element markup not found for /price/@data", 930, notData},
        {"<data value=\"1\"/>", "attribute markup not found for data/price/@date", 934,
         "std::strcmp(pRapidXMLAttribute->name(), DATE_ATTRIBUTE) != 0"},
        {"<data date=\"2020-01-01\" Value=\"1\"/>", "attribute markup not found for data/price/@value", 940,
         "std::strcmp(pRapidXMLAttribute->name(), VALUE_ATTRIBUTE) != 0"},
        {entry("2020-01-01", " 1,5 "), "failed attribute data conversion for data/price/@value = 1,5", 955, ""},
        {entry("2099-01-01", "abc"), "failed attribute data conversion for data/price/@value = abc", 955, ""},
    };
    for (const auto& c : cases) {
        TMathVectorProperty price("price");
        expectError(exceptionOf([&] {
                        read("<item><price>" + c.entries + "</price></item>",
                             [&](TTestImporter& importer, auto* item) { importer.readSeriesElement(item, price); });
                    }),
                    c.message, IMPORT_SOURCE, c.line, c.condition);
        EXPECT_TRUE(price.getInput().empty()) << c.message;  // nothing stored before the failure
    }
}

TEST_F(XmlImport, MonetarySeriesIsScaledByTheDocumentsMoneyFactors) {
    TMathVectorProperty capex("capex");
    read("<item><capex>" + entry("2020-01-01", "2") + entry("2023-01-01", "3") + entry("2024-01-01", "4") +
             "</capex></item>",
         [&](TTestImporter& importer, auto* item) { importer.readMonetarySeriesElement(item, capex); });
    // Factors (1000, 1000, 1000, 1, 0.5).
    EXPECT_EQ(capex.getInput(), (TMathVector{2000.0, 0.0, 0.0, 3.0, 2.0}));
    EXPECT_EQ(capex.getValue(), capex.getInput());

    // Factors of another length than the series: the vector size error, nothing read out of bounds.
    document.setMonetaryUnitFactor(TMathVector{1000.0, 1000.0});
    TMathVectorProperty shortFactors("capex");
    EXPECT_EQ(
        foreignErrorOf([&] {
            read("<item><capex>" + entry("2020-01-01", "2") + "</capex></item>",
                 [&](TTestImporter& importer, auto* item) { importer.readMonetarySeriesElement(item, shortFactors); });
        }),
        "size mismatch in operator *=");
    // Absent element: nothing is read, so nothing is scaled.
    TMathVectorProperty absent("capex");
    read("<item/>", [&](TTestImporter& importer, auto* item) { importer.readMonetarySeriesElement(item, absent); });
    EXPECT_TRUE(absent.getInput().empty());

    // An empty timeline gives an empty series, which is not scaled.
    document.setCashflowTimeline({});
    TMathVectorProperty empty("capex");
    read("<item><capex>" + entry("2020-01-01", "2") + "</capex></item>",
         [&](TTestImporter& importer, auto* item) { importer.readMonetarySeriesElement(item, empty); });
    EXPECT_TRUE(empty.getInput().empty());
}

TEST_F(XmlImport, ScaledSeriesIsMultipliedByTheFactor) {
    TMathVectorProperty gasRate("gasProductionRate");
    read("<item><gasProductionRate>" + entry("2021-01-01", "1.5") + entry("2022-01-01", "-2") +
             "</gasProductionRate></item>",
         [&](TTestImporter& importer, auto* item) { importer.readScaledSeriesElement(item, gasRate, 1000.0); });
    // 1.5 * 1000 = 1500 and -2 * 1000 = -2000. Only the given factor applies; with the document's
    // money factor on top, the 1.5 would have become 1500000.
    EXPECT_EQ(gasRate.getInput(), (TMathVector{0.0, 1500.0, -2000.0, 0.0, 0.0}));
    EXPECT_EQ(gasRate.getValue(), gasRate.getInput());
}

TEST_F(XmlImport, ReadingDoesNotDependOnTheProcessLocale) {
    // Has to be a named variable: it then lives to the end of the test, and every read below runs
    // while it is in place. A temporary would be gone before the first read.
    const TCommaDecimalLocale commaLocale;
    TDoubleProperty rate("rate");
    TIntProperty count("count");
    TDateProperty date("date");
    TMathVectorProperty price("price");
    read("<item><rate value=\"1.25\"/><count value=\"1000\"/><date date=\"2020-03-15\"/><price>" +
             entry("2021-01-01", "2.5e3") + "</price></item>",
         [&](TTestImporter& importer, auto* item) {
             importer.readDoubleElement(item, rate);
             importer.readIntElement(item, count);
             importer.readDateElement(item, date);
             importer.readSeriesElement(item, price);
         });
    EXPECT_EQ(rate.getValue(), 1.25);
    EXPECT_EQ(count.getValue(), 1000);
    EXPECT_EQ(date.getValue(), boost::gregorian::date(2020, 3, 15));
    EXPECT_EQ(price.getValue(), (TMathVector{0.0, 2500.0, 0.0, 0.0, 0.0}));

    // A comma must not become a decimal sign just because the locale uses one: the text has to
    // fail at the same position as any other bad number. Likewise, "1.000" below must not pass as
    // a grouped 1000.
    TDoubleProperty comma("rate");
    EXPECT_EQ(exceptionOf([&] {
                  read("<item><rate value=\"1,25\"/></item>",
                       [&](TTestImporter& importer, auto* item) { importer.readDoubleElement(item, comma); });
              }).getLineNumber(),
              303);
    TIntProperty grouped("count");
    EXPECT_THROW(read("<item><count value=\"1.000\"/></item>",
                      [&](TTestImporter& importer, auto* item) { importer.readIntElement(item, grouped); }),
                 boost::bad_lexical_cast);
}

TEST_F(XmlImport, CreateChildNodeAlwaysAppendsANewNodeWithTheDefaultOrGivenTag) {
    auto root = std::make_unique<TTaggedElement>(&document, "root");
    read("<item/>", [&](TTestImporter& importer, auto*) {
        // An empty name asks for the default tag of the template type, while a given name such as
        // "x" replaces it. Repeating the call with the same type creates another node instead of
        // returning the first.
        TTaggedElement* first = importer.createChildNode<TTaggedElement>(root.get(), "");
        TTaggedElement* second = importer.createChildNode<TTaggedElement>(root.get(), "x");
        TDerivedTaggedElement* derived = importer.createChildNode<TDerivedTaggedElement>(root.get(), "");
        EXPECT_EQ(first->getName(), "taggedElement");
        EXPECT_EQ(second->getName(), "x");
        EXPECT_EQ(derived->getName(), "derivedTaggedElement");  // its own tag, not its base's
        // Following the sibling links from the first child shows that new nodes are added at the
        // end, so the children keep the order of the calls.
        EXPECT_EQ(root->getFirstChild(), first);
        EXPECT_EQ(first->getNextSibling(), second);
        EXPECT_EQ(second->getNextSibling(), derived);
        EXPECT_EQ(first->getParentNode(), root.get());
        EXPECT_EQ(first->getOwnerDocument(), &document);
        expectError(exceptionOf([&] { importer.createChildNode<TTaggedElement>(nullptr, ""); }),
                    "pointer with null memory address", IMPORT_SOURCE, 233, "pXmlNode == nullptr");
    });
    // The tag can be asked for by type alone, without an element. It is compared as a C string,
    // since comparing pointers would say nothing about the text.
    EXPECT_STREQ(getDefaultTag<TTaggedElement>(), "taggedElement");
}

TEST_F(XmlImport, ArbitraryBytesNeverCrashTheParserOrTheReaders) {
    // Random corruptions of a valid input, parsed and read in full: every outcome is
    // a value or an exception (the sanitizer build checks the memory accesses).
    const std::string seed =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><root nodeId=\" P&amp;1 \">"
        "<!-- c --><rate value=\" 1.5e3 \"/><count value=\"12\"/><flag value=\"1\"/>"
        "<code value=\"2\"/><date date=\"2021-06-30\"/><name text=\"&#x41;&#66;\"/>"
        "<price>" +
        entry("2020-01-01", "1") + entry("2022-01-01", "nan") +
        "</price>"
        "<gas><![CDATA[x]]></gas><child><rate value=\"&lt;\"/></child></root>";
    // The fixed seed repeats the same samples in every run, so a failure can be reproduced. The
    // numbers are reduced with % because the engine's output is laid down by the standard, while
    // the distributions may differ between library implementations.
    std::mt19937 random(7);
    const char corruptions[] = "<>/=\"'&;#x!?-[]\0 \tdata value date 0123456789.e\xEF\xBB\xBF\xFF";
    // The length is passed explicitly because the array contains a zero byte, at which a plain
    // conversion from a C string would stop. The subtraction leaves out the terminator only.
    const std::string bytes(corruptions, sizeof corruptions - 1);
    int parsed = 0;
    for (int sample = 0; sample < 3000; ++sample) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The remainder needs a non-empty text. Four edits remove at most 4 * 8 = 32 bytes,
            // far fewer than the seed holds, so the size cannot drop to 0 between edits.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text[at] = bytes[random() % bytes.size()];
                    break;
                case 1:
                    text.insert(at, 1, bytes[random() % bytes.size()]);
                    break;
                default:
                    // Removes one to eight bytes. Near the end erase takes only what is left, so
                    // the count needs no limit of its own.
                    text.erase(at, 1 + random() % 8);
                    break;
            }
        }
        if (text.empty()) {
            continue;
        }
        // A new document per sample keeps warnings and other state of one sample out of the next.
        // There are as many factors as periods, so the monetary reader does not fail on a size
        // mismatch and hide what the damaged text does.
        TDeterministicDocument fuzzed("deterministicDocument");
        fuzzed.setCashflowTimeline(TIMELINE);
        fuzzed.setMonetaryUnitFactor(TMathVector(TIMELINE.size(), 2.0));
        try {
            importWith(fuzzed, text, [&](TTestImporter& importer, const TRapidXmlNode* root) {
                // The callback gets the first top-level node. Damage to the text may produce
                // several of them, so the loop follows the siblings as well.
                for (const TRapidXmlNode* node = root; node != nullptr; node = node->next_sibling()) {
                    // Each node is read, and then its child element if there is one, to cover a
                    // nested level too. The cast gives both list items the same pointer type, as
                    // the loop needs. A missing child is null and has to be skipped, because the
                    // readers throw on null.
                    for (const TRapidXmlNode* target :
                         {node, static_cast<const TRapidXmlNode*>(node->first_node("child"))}) {
                        if (target == nullptr) {
                            continue;
                        }
                        // New properties for every target, so a value or flag from one element
                        // cannot affect the reading of the next. Their names match the attribute
                        // and elements in the seed, which gives each reader something to find.
                        TStringProperty nodeId("nodeId");
                        TStringProperty name("name");
                        TDoubleProperty rate("rate");
                        TIntProperty count("count");
                        TBoolProperty flag("flag");
                        TProjectEnumProperty code("code");
                        TDateProperty date("date");
                        TMathVectorProperty price("price");
                        TMathVectorProperty gas("gas");
                        importer.readStringAttribute(target, nodeId);
                        importer.readTextElement(target, name, toUpperAscii);
                        importer.readDoubleElement(target, rate);
                        importer.readIntElement(target, count);
                        importer.readBoolElement(target, flag);
                        importer.readEnumElement(target, code);
                        importer.readDateElement(target, date);
                        importer.readMonetarySeriesElement(target, price);
                        // The gas element of the seed holds a CDATA section, which the series
                        // tests above expect to be refused. Calling this reader last lets the
                        // others run on the node before an exception can end the sample.
                        importer.readScaledSeriesElement(target, gas, 1000.0);
                    }
                }
            });
            // Reached only when parsing and all the readers finish without an exception. An
            // exception not derived from std::exception is not caught below and fails the test.
            ++parsed;
        } catch (const std::exception&) {
            // TException, the parser's, the conversion libraries' errors: all acceptable.
        }
    }
    // Guards against an empty success: if every sample ended in an exception, the loop would pass
    // without any text having been read to its end.
    EXPECT_GT(parsed, 0);
}
