/*
 * Converts numbers to and from text without consulting the process locale. Writing goes through
 * to_chars. Reading checks the grammar by hand, then hands the accepted characters to from_chars
 * and interprets its range error. parseDouble and parseInt32 need the whole text to be the number,
 * while parseLeadingDouble takes the longest number at the front and returns where it ends.
 * Nothing is kept between calls; a text that is no number is reported through the return value,
 * except by toInt32, which throws.
 */
#include "NumberText.h"

#include <algorithm>
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "MathVector.h"

namespace Kestrava {

namespace {

// Significant digits of every written real number: enough to read back the same double.
constexpr int DOUBLE_PRECISION = 17;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first n characters of text equal word (lower case) in any letter case.
bool startsWithIgnoringCase(std::string_view text, std::string_view word) {
    // This check keeps text[i] in range below; a text longer than word still matches on its
    // beginning, so callers that need equality also test the length.
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (toLowerAscii(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// The non-finite forms: [sign] "nan" [ "(" ... ")" ] | [sign] "inf" | [sign] "infinity".
bool parseNonFinite(std::string_view text, double& value) {
    // value is written only on the paths that return true, so parseDouble can go on to the decimal
    // grammar with the caller's value intact.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.size() < 3) {
        return false;
    }
    if (startsWithIgnoringCase(text, "nan")) {
        const std::string_view rest = text.substr(3);
        // After "nan" comes either nothing or a closed pair of parentheses, whose content is not
        // checked: "nan()" passes, "nan(" and "nanx" fail.
        if (!rest.empty() && (rest.size() < 2 || rest.front() != '(' || rest.back() != ')')) {
            return false;
        }
        value = negative ? std::copysign(NOT_A_NUMBER, -1.0) : std::copysign(NOT_A_NUMBER, 1.0);
        return true;
    }
    // The exact lengths refuse partial words such as "infin".
    if ((text.size() == 3 && startsWithIgnoringCase(text, "inf")) ||
        (text.size() == 8 && startsWithIgnoringCase(text, "infinity"))) {
        const double inf = std::numeric_limits<double>::infinity();
        value = negative ? -inf : inf;
        return true;
    }
    return false;
}

}  // namespace

std::size_t formatDouble(double value, char* buffer) {
    // The sign of a NaN is taken from its sign bit, because a comparison with 0.0 is false for
    // every NaN.
    if (std::isnan(value)) {
        const std::string_view text = std::signbit(value) ? "-nan" : "nan";
        text.copy(buffer, text.size());
        return text.size();
    }
    if (std::isinf(value)) {
        const std::string_view text = value < 0.0 ? "-inf" : "inf";
        text.copy(buffer, text.size());
        return text.size();
    }
    // to_chars with a precision is specified as printf's conversion in the C locale.
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + DOUBLE_TEXT_CAPACITY, value, std::chars_format::general, DOUBLE_PRECISION);
    // ptr is one past the last character written. The error code is not consulted, since the
    // longest text fits the capacity.
    return static_cast<std::size_t>(result.ptr - buffer);
}

std::string formatDouble(double value) {
    char buffer[DOUBLE_TEXT_CAPACITY];
    // The length must be passed, as the buffer has no terminating NUL.
    return std::string(buffer, formatDouble(value, buffer));
}

std::string formatInt(std::int64_t value) { return std::to_string(value); }

bool parseDouble(std::string_view text, double& value) {
    if (parseNonFinite(text, value)) {
        return true;
    }
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberBegin = i;

    // Mantissa; the decimal exponent of its first significant digit decides,
    // should the value be out of range, between overflow and underflow.
    bool hasDigit = false;
    bool hasSignificantDigit = false;
    std::int64_t leadingExponent = 0;
    std::int64_t integerDigits = 0;
    while (i < n && isDigit(text[i])) {
        hasDigit = true;
        // Leading zeros do not count: "00123.4" has three integer digits, so its leading exponent
        // is 2.
        if (hasSignificantDigit || text[i] != '0') {
            hasSignificantDigit = true;
            ++integerDigits;
        }
        ++i;
    }
    if (hasSignificantDigit) {
        leadingExponent = integerDigits - 1;
    }
    if (i < n && text[i] == '.') {
        ++i;
        std::int64_t position = 0;
        while (i < n && isDigit(text[i])) {
            hasDigit = true;
            // position is the power of ten of the current digit: in "0.0045" the 4 stands at -3,
            // which becomes the leading exponent.
            --position;
            if (!hasSignificantDigit && text[i] != '0') {
                hasSignificantDigit = true;
                leadingExponent = position;
            }
            ++i;
        }
    }
    // Refuses the empty text, a lone sign or point, and an exponent without a mantissa such as
    // "e5".
    if (!hasDigit) {
        return false;
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::size_t exponentBegin = i;
        constexpr std::int64_t SATURATED_EXPONENT = 1000000000;
        while (i < n && isDigit(text[i])) {
            // Capping at each step keeps an exponent of any length from overflowing the 64-bit
            // integer, and the cap is still far outside the range of a double.
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), SATURATED_EXPONENT);
            ++i;
        }
        if (i == exponentBegin) {
            return false;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Anything left over, white space included, makes the whole text invalid.
    if (i != n) {
        return false;
    }

    // from_chars reads the sign '-' but not '+'.
    const char* first = text.data() + (negative ? numberBegin - 1 : numberBegin);
    const char* last = text.data() + n;
    double result = 0.0;
    const std::from_chars_result converted = std::from_chars(first, last, result, std::chars_format::general);
    // On a range error ptr still points past the number, so this test is valid before ec is
    // examined.
    if (converted.ptr != last) {
        return false;
    }
    if (converted.ec == std::errc::result_out_of_range) {
        // The range error does not tell which end was passed, but the power of ten of the first
        // significant digit does: "1e400" gives 0 + 400 and fails, "0.001e-400" gives -3 - 400 and
        // becomes a zero.
        if (leadingExponent + exponent >= 0) {
            return false;  // beyond the largest double
        }
        result = negative ? -0.0 : 0.0;  // below the smallest double
    } else if (converted.ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

bool parseInt32(std::string_view text, std::int32_t& value) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == n) {
        return false;
    }
    constexpr std::uint64_t LIMIT = UINT64_C(2147483648);  // magnitude of the smallest int32
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
        // Testing after every digit keeps magnitude at or below LIMIT before the next
        // multiplication, so the 64-bit arithmetic cannot wrap however long the text is.
        if (magnitude > LIMIT) {
            return false;
        }
    }
    // 2147483648 is in range only with a minus sign.
    if (!negative && magnitude == LIMIT) {
        return false;
    }
    // The negation is done in 64 bits because 2147483648 itself does not fit an int32.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t toInt32(std::string_view text) {
    std::int32_t value = 0;
    if (!parseInt32(text, value)) {
        throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
    }
    return value;
}

namespace {

// '\t' to '\r' is the contiguous range of tab, line feed, vertical tab, form feed and carriage
// return.
bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isNanSequenceCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The length of the run of characters from `from` on that pass the test.
template <class TTest>
std::size_t runLength(std::string_view text, std::size_t from, TTest test) {
    // A start at or past the end gives 0, so callers may pass the index after the last character.
    std::size_t i = from;
    while (i < text.size() && test(text[i])) {
        ++i;
    }
    return i - from;
}

// The length of a leading mantissa of digits with at most one point (at least one digit),
// followed by an exponent introduced by one of the two letters when digits follow it; 0
// when there is no digit.
template <class TDigitTest>
std::size_t mantissaWithExponentLength(std::string_view text, TDigitTest isMantissaDigit, char lower, char upper) {
    std::size_t i = runLength(text, 0, isMantissaDigit);
    std::size_t digits = i;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = runLength(text, i + 1, isMantissaDigit);
        digits += fraction;
        i += 1 + fraction;
    }
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == lower || text[i] == upper)) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentDigits = runLength(text, j, isDigit);
        // Without digits the letter and its sign stay unread: "1.5e+7x" gives 6, but "1e+" gives
        // 1. Exponent digits are decimal even after a hexadecimal mantissa.
        if (exponentDigits > 0) {
            i = j + exponentDigits;
        }
    }
    return i;
}

}  // namespace

std::size_t parseLeadingDouble(std::string_view text, double& value, bool& outOfRange) {
    outOfRange = false;
    // begin counts the white space and the sign, and is added to every non-zero result so that the
    // caller gets an offset into text.
    std::size_t begin = runLength(text, 0, isCSpace);
    bool negative = false;
    if (begin < text.size() && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    const std::string_view rest = text.substr(begin);
    const double sign = negative ? -1.0 : 1.0;

    if (startsWithIgnoringCase(rest, "inf")) {
        value = std::copysign(std::numeric_limits<double>::infinity(), sign);
        // The longer word is tried as well, so "infinity" reads 8 characters and "infinit" only 3.
        return begin + (startsWithIgnoringCase(rest, "infinity") ? 8 : 3);
    }
    if (startsWithIgnoringCase(rest, "nan")) {
        std::size_t length = 3;
        if (length < rest.size() && rest[length] == '(') {
            const std::size_t close = length + 1 + runLength(rest, length + 1, isNanSequenceCharacter);
            // An unclosed or otherwise malformed parenthesis is left unread: "nan(12)" reads 7
            // characters, "nan(1-2)" just 3.
            if (close < rest.size() && rest[close] == ')') {
                length = close + 1;
            }
        }
        value = std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
        return begin + length;
    }

    // "0x" followed by no hexadecimal digit is the number 0 followed by the letter.
    std::size_t length = 0;
    std::chars_format format = std::chars_format::general;
    std::size_t prefix = 0;
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        const std::size_t hexLength = mantissaWithExponentLength(rest.substr(2), isHexDigit, 'p', 'P');
        if (hexLength > 0) {
            format = std::chars_format::hex;
            // from_chars takes hexadecimal digits without "0x", so the prefix is skipped in the
            // conversion but counted in length: "0x1p4" converts "1p4" and has length 5.
            prefix = 2;
            length = 2 + hexLength;
        }
    }
    if (length == 0) {
        length = mantissaWithExponentLength(rest, isDigit, 'e', 'E');
        if (length == 0) {
            return 0;
        }
    }

    double magnitude = 0.0;
    const std::from_chars_result converted =
        std::from_chars(rest.data() + prefix, rest.data() + length, magnitude, format);
    // A subnormal result converts without a range error, so it is tested separately; an exact zero
    // is not subnormal and is accepted.
    if (converted.ec == std::errc::result_out_of_range || std::fpclassify(magnitude) == FP_SUBNORMAL) {
        outOfRange = true;
    } else {
        // The sign was kept out of the conversion; multiplying by it also turns "-0" into -0.0.
        value = sign * magnitude;
    }
    return begin + length;
}

}  // namespace Kestrava
