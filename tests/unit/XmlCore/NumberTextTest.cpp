/*
 * Pins down the text form of doubles and 32-bit integers in both directions. Fixed tables give the
 * exact output of the formatters and the verdict and value of the parsers; random texts then
 * compare the parsers with boost::lexical_cast. A parser reports success by its return value and
 * writes to an argument that has to keep its old value on failure. The two directions meet in
 * texts such as 0.10000000000000001, which is both what 0.1 is written as and a text that reads
 * back to it. One test repeats some cases under a comma-decimal locale, while the random one
 * requires the classic locale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <boost/lexical_cast.hpp>

#include "LibFoundation/XmlCore/NumberText.h"
#include "XmlLayerSupport.h"

using namespace Kestrava;
using KestravaTest::TCommaDecimalLocale;

namespace {

const double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
const double INF_VALUE = std::numeric_limits<double>::infinity();

// Same double, bit for bit in sign and class (NaN payloads aside).
bool sameDouble(double a, double b) {
    // NaN goes first because it is unequal even to itself and would fail the == below.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    // == takes 0.0 and -0.0 as equal, so only the sign test tells them apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace

TEST(NumberText, DoublesAreWrittenAsPercentPoint17G) {
    struct Case {
        double value;
        const char* text;
    };
    // %g with precision 17: exponent form when the decimal exponent X < -4 or X >= 17,
    // trailing zeros removed, exponent of at least two digits.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},        // nearest double 0.1000000000000000055511...
        {1.0 / 3.0, "0.33333333333333331"},  // nearest double 0.333333333333333314829...
        {1500000.0, "1500000"},
        {1e-5, "1.0000000000000001e-05"},  // X = -5; nearest double 1.00000000000000008180e-5
        {1e-4, "0.0001"},                  // X = -4 stays fixed; 1.0000000000000000479e-4
        {2.5, "2.5"},
        {-2.5, "-2.5"},
        {1e20, "1e+20"},
        {1e16, "10000000000000000"},  // X = 16 < 17: fixed
        {1e17, "1e+17"},              // X = 17: exponent form
        {0.0, "0"},
        {-0.0, "-0"},
        {100.0, "100"},
        {4.9406564584124654e-324, "4.9406564584124654e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {NAN_VALUE, "nan"},
        {-NAN_VALUE, "-nan"},
        {INF_VALUE, "inf"},
        {-INF_VALUE, "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDouble(c.value), c.text) << c.text;
        char buffer[DOUBLE_TEXT_CAPACITY];
        // The result of the buffer form marks where the text ends, so the string is built without
        // relying on a terminating zero.
        EXPECT_EQ(std::string(buffer, formatDouble(c.value, buffer)), c.text);
    }
    EXPECT_EQ(formatDouble(std::copysign(NAN_VALUE, -1.0)), "-nan");
    // One sign, 17 digits, one point and the five characters of e-308 make 24.
    EXPECT_EQ(formatDouble(-2.2250738585072014e-308).size(), 24u);  // the longest form fits
}

TEST(NumberText, IntegersAreWrittenInDecimalWithoutGrouping) {
    EXPECT_EQ(formatInt(0), "0");
    EXPECT_EQ(formatInt(-42), "-42");
    EXPECT_EQ(formatInt(1000000), "1000000");
    // The magnitude 2147483648 does not fit in an int32, so negating the value before writing its
    // digits would overflow.
    EXPECT_EQ(formatInt(INT32_MIN), "-2147483648");
}

TEST(NumberText, RealNumberTextsAcceptedAsLexicalCastAcceptsThem) {
    struct Case {
        const char* text;
        double value;
    };
    // Underflow is accepted but overflow is not: 1e-400 reads as zero, while 1e400 is in the
    // rejected list of the next test. In the long row the exponent -300 alone is in range; only
    // together with the leading zeros does the value fall below the smallest double.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-2e3", -2000.0},
        {"+.5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"1E+2", 100.0},
        {"2e-1", 0.2},
        {"007", 7.0},
        {"0", 0.0},
        {"-0", -0.0},
        {"0.10000000000000001", 0.1},  // the written form reads back to the same double
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0},  // below the smallest double: a zero of the text's sign
        {"-1e-400", -0.0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000001e-300", 0.0},
        {"nan", NAN_VALUE},
        {"-NaN", -NAN_VALUE},
        {"+nAn", NAN_VALUE},
        {"nan(123)", NAN_VALUE},
        {"nan()", NAN_VALUE},
        {"INF", INF_VALUE},
        {"-Infinity", -INF_VALUE},
        {"+inf", INF_VALUE},
    };
    for (const auto& c : cases) {
        // A start value that is in no row, so a parser that returns true without writing is caught
        // even where zero is expected.
        double value = 12345.0;
        EXPECT_TRUE(parseDouble(c.text, value)) << c.text;
        EXPECT_TRUE(sameDouble(value, c.value)) << c.text << " read as " << formatDouble(value);
    }
}

TEST(NumberText, RealNumberTextsRejected) {
    // The grammar takes the whole text or nothing: blanks are not trimmed, hexadecimal is refused,
    // an exponent needs digits, and bytes outside ASCII count neither as digits nor as blanks.
    const char* const texts[] = {"",        "+",         "-",       ".",     "e5",       "1e",    "1e+",
                                 "1.5.2",   "1,5",       " 1",      "1 ",    "0x10",     "1e400", "-1e400",
                                 "infinit", "infinityx", "nanx",    "nan(",  "nan(1",    "1d",    "--1",
                                 "+-1",     ".e1",       "1.5e3.2", "1e5e3", "\xD9\xA3", "1\xA0", "one"};
    for (const char* text : texts) {
        double value = 12345.0;
        EXPECT_FALSE(parseDouble(text, value)) << text;
        EXPECT_EQ(value, 12345.0) << text;
    }
}

TEST(NumberText, IntegerTextsWithin32Bits) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading zeros do not switch to octal, and both ends of the range are included.
    const Case accepted[] = {
        {"0", 0}, {"-0", 0}, {"+7", 7}, {"007", 7}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}};
    for (const auto& c : accepted) {
        std::int32_t value = 99;
        EXPECT_TRUE(parseInt32(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // toInt32 returns the number directly and, having no verdict to return, throws
        // bad_lexical_cast where parseInt32 gives false.
        EXPECT_EQ(toInt32(c.text), c.value);
    }
    // The first two numbers lie one step outside the range. The twenty nines exceed 64 bits as
    // well, so accumulating in a wider integer does not replace an overflow check.
    const char* const rejected[] = {"",    "+",   "-",  "2147483648", "-2147483649", "99999999999999999999",
                                    "1.0", "1e3", " 1", "1 ",         "0x1",         "1.000"};
    for (const char* text : rejected) {
        std::int32_t value = 99;
        EXPECT_FALSE(parseInt32(text, value)) << text;
        EXPECT_EQ(value, 99);
        EXPECT_THROW(toInt32(text), boost::bad_lexical_cast) << text;
    }
}

TEST(NumberText, TextsDoNotDependOnTheProcessLocale) {
    // A named object, not a temporary, so it lives until the end of the test and covers each call
    // below.
    const TCommaDecimalLocale commaLocale;
    EXPECT_EQ(formatDouble(1234567.5), "1234567.5");
    EXPECT_EQ(formatDouble(0.1), "0.10000000000000001");
    EXPECT_EQ(formatInt(1000000), "1000000");
    double value = 0.0;
    EXPECT_TRUE(parseDouble("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(parseDouble("1,5", value));
    std::int32_t integer = 0;
    // Where a dot groups thousands, this text could pass for 1000; it has to be refused in such a
    // locale too.
    EXPECT_FALSE(parseInt32("1.000", integer));
    EXPECT_TRUE(parseInt32("1000", integer));
    EXPECT_EQ(integer, 1000);
}

TEST(NumberText, ReadingAgreesWithLexicalCastInTheClassicLocale) {
    // Random short texts over the characters that matter to the number grammar,
    // read by both: same verdict and, on success, the same double (sign included).
    ASSERT_TRUE(std::locale() == std::locale::classic());
    // The fixed seed and the plain modulo give the same texts on each run and platform, so a
    // failing text can be reproduced.
    std::mt19937 random(20240611);
    // 0 and 5 appear twice and are therefore drawn twice as often as the other characters. With
    // lengths from 1 to 9, even a signed "infinity" fits.
    const std::string alphabet = "0123456789+-.eEinfatyINFATY() ,x05";
    for (int sample = 0; sample < 100000; ++sample) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 9);
        for (int i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        double expected = 0.0;
        bool expectedOk = true;
        try {
            expected = boost::lexical_cast<double>(text);
        } catch (const boost::bad_lexical_cast&) {
            expectedOk = false;
        }
        double value = 0.0;
        // ASSERT rather than EXPECT: the first disagreement ends the test instead of flooding the
        // output with up to 100000 failures.
        ASSERT_EQ(parseDouble(text, value), expectedOk) << text;
        if (expectedOk) {
            ASSERT_TRUE(sameDouble(value, expected)) << text;
        }

        std::int32_t expectedInteger = 0;
        bool expectedIntegerOk = true;
        try {
            expectedInteger = boost::lexical_cast<std::int32_t>(text);
        } catch (const boost::bad_lexical_cast&) {
            expectedIntegerOk = false;
        }
        std::int32_t integer = 0;
        ASSERT_EQ(parseInt32(text, integer), expectedIntegerOk) << text;
        if (expectedIntegerOk) {
            ASSERT_EQ(integer, expectedInteger) << text;
        }
    }
}
