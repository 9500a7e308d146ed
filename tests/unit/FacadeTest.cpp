/*
 * Checks three text scans that lead from a document's text to its root tag, from a tag to its
 * version, and from a version to its first two numbers. Each gives an empty string when it finds
 * no match.
 */
#include <gtest/gtest.h>

#include "KestravaFacade.h"

using namespace Kestrava;

TEST(Facade, ExtractRootElementTag) {
    struct Case {
        const char* text;
        const char* tag;
    };
    // The tag is the trimmed text between a < and the next >, so a comment can be taken for the
    // root and a self-closing slash stays in.
    const Case cases[] = {
        {"<a version=\"1\"/>", "a version=\"1\"/"},
        {"<?xml version=\"1.0\"?>\n<root x=\"1\">", "root x=\"1\""},
        {"<?xml version=\"1.0\"?>", ""},
        {"<!-- c --><root>", "!-- c --"},
        {"<?pi?><?xml?><root>", "?pi?"},  // only a candidate holding ?xml is skipped
        {"< \t root \r\n>", "root"},
        {"no markup", ""},
        {"<open only", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractRootElementTag(c.text), c.tag) << c.text;
    }
}

TEST(Facade, ExtractVersionAttribute) {
    struct Case {
        const char* tag;
        const char* version;
    };
    // Only a value closed by double quotes counts, without its outer blanks.
    const Case cases[] = {
        {"root version=\"1.0.1\"", "1.0.1"},
        {"root version=\" 1.0.1 \"", "1.0.1"},
        {"root version='1.0.1'", ""},
        {"root noversion=\"2.0.0\" version=\"1.0.0\"", "2.0.0"},  // the word may stand inside another name
        {"version", ""},
        {"versio", ""},
        {"root version=\"1.0.1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(extractVersionAttribute(c.tag), c.version) << c.tag;
    }
}

TEST(Facade, MajorMinorVersionIsTheTextBeforeTheSecondDot) {
    EXPECT_EQ(getMajorMinorVersion("1.0.9147.3678"), "1.0");
    EXPECT_EQ(getMajorMinorVersion("1.0.1"), "1.0");
    // One dot is not enough, while "10.20." has its second at index 5 and gives the five
    // characters before it.
    EXPECT_EQ(getMajorMinorVersion("1.0"), "");
    EXPECT_EQ(getMajorMinorVersion("1"), "");
    EXPECT_EQ(getMajorMinorVersion("10.20."), "10.20");
}
