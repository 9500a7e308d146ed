// The nesting of elements the parser would descend to, measured before parsing: markup
// delimited as the parser delimits it, the scan stopping where the parser would fail and as
// soon as the limit is passed.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "LibFoundation/XmlCore/ElementNesting.h"

using Kestrava::measureElementNesting;

TEST(ElementNesting, CountsTheElementsThatOpenWhateverStandsBetweenThem) {
    struct Case {
        const char* description;
        std::string text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"an empty element opens nothing", "<a/>", 0},
        {"one element", "<a></a>", 1},
        {"empty elements inside", "<a><b><c/></b><d/></a>", 2},
        {"siblings do not add up", "<a><b></b><b></b></a>", 2},
        {"byte order mark", "\xEF\xBB\xBF<a><b></b></a>", 2},
        {"declaration and processing instruction", "<?xml version=\"1.0\"?><a><?pi <b>?><c></c></a>", 2},
        {"markup inside a comment", "<a><!-- <b><c> --><d></d></a>", 2},
        {"markup inside a CDATA section", "<a><![CDATA[<b><c>]]></a>", 1},
        {"DOCTYPE with a nested internal subset", "<!DOCTYPE a [<!ELEMENT a (b)> [x]]><a><b></b></a>", 2},
        {"another declaration", "<!ENTITY x 'y'><a></a>", 1},
        {"quoted markup in attributes", "<a x='>' y=\"<b>\" ><c z = '/>'></c></a>", 2},
        {"text between elements", "<a>text <b>more</b> tail</a>", 2},
        {"white space around the root", " \r\n\t<a><b></b></a>\n", 2},
        {"end tag with white space", "<a><b></b ></a >", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(measureElementNesting(c.text.c_str(), 1000), c.depth);
    }
}

// Where the parser reports an error the scan stops: the deeper markup after it is not counted.
TEST(ElementNesting, StopsWhereTheParserWouldFail) {
    struct Case {
        const char* description;
        std::string text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"text outside the root", "junk<a><b></b></a>", 0},
        {"end tag outside the root", "</a><a><b></b></a>", 0},
        {"end tag with an attribute", "<a><b></c x><d><e></e></d></b></a>", 2},
        {"attribute without quotes", "<a x=1><b></b></a>", 0},
        {"attribute without a value", "<a><b x><c></c></b></a>", 1},
        {"unterminated attribute value", "<a><b x='<c><d>", 1},
        {"tag without a name", "<a>< b><c></c></a>", 1},
        {"unterminated comment", "<a><!-- <b><c>", 1},
        {"unterminated CDATA section", "<a><![CDATA[<b><c>", 1},
        {"unterminated processing instruction", "<a><? <b><c>", 1},
        {"DOCTYPE subset never closed", "<!DOCTYPE a [ [ ]><a><b/></a>", 0},
        {"DOCTYPE never closed", "<!DOCTYPE a", 0},
        {"a lone opening bracket at the end", "<a><", 1},
        // Another declaration ends at its first '>', quoted or not: the rest is text outside the root.
        {"declaration with a quoted '>'", "<!ENTITY x \"<b>\"><a></a>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(measureElementNesting(c.text.c_str(), 1000), c.depth);
    }
}

// The scan ends as soon as the nesting passes the limit: limit + 1 whatever the depth after.
TEST(ElementNesting, StopsOnePastTheLimit) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    EXPECT_EQ(measureElementNesting(deep.c_str(), 1000), 1001u);
    EXPECT_EQ(measureElementNesting("<a><b><c></c></b></a>", 3), 3u);
    EXPECT_EQ(measureElementNesting("<a><b><c><d></d></c></b></a>", 3), 4u);
}
