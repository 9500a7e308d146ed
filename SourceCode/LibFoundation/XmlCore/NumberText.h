#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Number texts of the XML documents, independent of the process locale: a host
// may have set a numeric locale with a decimal comma or digit grouping, and
// neither may change what a document means or how an answer is written.
namespace Kestrava {

// Room for the longest text formatDouble writes ("-2.2250738585072014e-308" has 24 characters).
constexpr std::size_t DOUBLE_TEXT_CAPACITY = 32;

// Writes value as C's "%.17g" does in the C locale: 17 significant digits, the
// shorter of fixed and exponent notation, trailing zeros removed, an exponent of
// at least two digits (0.1 -> "0.10000000000000001", 1.5e6 -> "1500000",
// 1e-5 -> "1.0000000000000001e-05", -0.0 -> "-0"). A NaN is "nan", or "-nan"
// when its sign bit is set; an infinity "inf" or "-inf". Writes into buffer, which
// holds at least DOUBLE_TEXT_CAPACITY characters, no terminating NUL; returns the
// number of characters written.
std::size_t formatDouble(double value, char* buffer);
std::string formatDouble(double value);

// Decimal text of an integer, '-' before a negative value, no grouping.
std::string formatInt(std::int64_t value);

// A real number as Boost LexicalCast reads one in the C locale. The whole text
// must be the number, with no white space: an optional sign, then either
// "nan", "nan(...)", "inf" or "infinity" in any letter case, or decimal digits
// with at most one decimal point (at least one digit in all) and an optional
// exponent 'e' or 'E' with an optional sign and at least one digit. The value is
// the correctly rounded double; a magnitude beyond the largest double fails, one
// below the smallest rounds to a zero of the text's sign. Returns false and
// leaves value unchanged when the text is not such a number.
bool parseDouble(std::string_view text, double& value);

// An integer as Boost LexicalCast reads an int: an optional '+' or '-' followed
// by decimal digits only, within -2147483648..2147483647. Returns false and
// leaves value unchanged otherwise.
bool parseInt32(std::string_view text, std::int32_t& value);

// parseInt32, failing with the conversion library's own error
// (boost::bad_lexical_cast) when the text is not such an integer.
std::int32_t toInt32(std::string_view text);

// The longest leading real number of text, as the C library's strtod reads one in the C
// locale: leading white space (blank, tab, line feed, vertical tab, form feed, carriage
// return) skipped, an optional sign, then "infinity", "inf", "nan" or "nan(chars)" in any
// letter case, a hexadecimal number "0x.." with an optional binary exponent 'p', or decimal
// digits with at most one decimal point (at least one digit) and an optional exponent 'e'
// or 'E' with an optional sign and at least one digit. Characters after the number are
// not read. Returns the number of characters read, 0 when the text holds no such number
// (value unchanged). A magnitude beyond the largest double or below the smallest normal
// double sets outOfRange, and value is then not set.
std::size_t parseLeadingDouble(std::string_view text, double& value, bool& outOfRange);

}  // namespace Kestrava
