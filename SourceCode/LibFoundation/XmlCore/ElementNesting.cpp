#include "ElementNesting.h"

#include <algorithm>
#include <cstring>

namespace Kestrava {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameChar(char c) { return c != '\0' && !isSpace(c) && c != '/' && c != '>' && c != '?'; }
bool isAttributeNameChar(char c) { return isNameChar(c) && c != '<' && c != '=' && c != '!'; }

// A cursor over the markup. Each skip advances past one construct and answers false where
// the parser would report an error.
class TMarkupScanner {
public:
    enum class TStartTag { OPENS, EMPTY, MALFORMED };

    explicit TMarkupScanner(const char* text) : m_p(text) {}

    bool atEnd() const { return *m_p == '\0'; }
    char current() const { return *m_p; }
    void advance() { ++m_p; }

    void skipByteOrderMark() {
        if (static_cast<unsigned char>(m_p[0]) == 0xEF && static_cast<unsigned char>(m_p[1]) == 0xBB &&
            static_cast<unsigned char>(m_p[2]) == 0xBF) {
            m_p += 3;
        }
    }

    // Up to the next '<': inside the root any text, outside it white space only.
    bool skipText(bool insideRoot) {
        if (insideRoot) {
            while (*m_p != '\0' && *m_p != '<') {
                ++m_p;
            }
            return true;
        }
        skipSpace();
        return *m_p == '\0' || *m_p == '<';
    }

    // At "/" after '<': the name, white space and '>'.
    bool skipEndTag() {
        ++m_p;
        while (isNameChar(*m_p)) {
            ++m_p;
        }
        skipSpace();
        if (*m_p != '>') {
            return false;
        }
        ++m_p;
        return true;
    }

    // At "?" after '<': up to and past "?>".
    bool skipProcessingInstruction() {
        ++m_p;
        return skipPast("?>");
    }

    // At "!" after '<': a comment, a CDATA section, a DOCTYPE or any other declaration.
    bool skipDeclaration() {
        if (m_p[1] == '-' && m_p[2] == '-') {
            m_p += 3;
            return skipPast("-->");
        }
        if (std::strncmp(m_p + 1, "[CDATA[", 7) == 0) {
            m_p += 8;
            return skipPast("]]>");
        }
        if (std::strncmp(m_p + 1, "DOCTYPE", 7) == 0 && isSpace(m_p[8])) {
            m_p += 9;
            return skipDoctype();
        }
        ++m_p;
        return skipPast(">");
    }

    // At the name after '<': the name and the attributes, then '>' (the element opens) or
    // "/>" (an empty element).
    TStartTag scanStartTag() {
        const char* name = m_p;
        while (isNameChar(*m_p)) {
            ++m_p;
        }
        if (m_p == name) {
            return TStartTag::MALFORMED;
        }
        skipSpace();
        while (isAttributeNameChar(*m_p)) {
            if (!skipAttribute()) {
                return TStartTag::MALFORMED;
            }
        }
        if (*m_p == '>') {
            ++m_p;
            return TStartTag::OPENS;
        }
        if (m_p[0] == '/' && m_p[1] == '>') {
            m_p += 2;
            return TStartTag::EMPTY;
        }
        return TStartTag::MALFORMED;
    }

private:
    void skipSpace() {
        while (isSpace(*m_p)) {
            ++m_p;
        }
    }

    // Past the first occurrence of terminator; false at the end of the text.
    bool skipPast(const char* terminator) {
        const std::size_t length = std::strlen(terminator);
        while (std::strncmp(m_p, terminator, length) != 0) {
            if (*m_p == '\0') {
                return false;
            }
            ++m_p;
        }
        m_p += length;
        return true;
    }

    // The rest of a DOCTYPE up to and past its '>', a bracketed internal subset (nested
    // brackets counted) taken whole.
    bool skipDoctype() {
        while (*m_p != '>' && *m_p != '\0') {
            if (*m_p == '[') {
                if (!skipBracketedSubset()) {
                    return false;
                }
            } else {
                ++m_p;
            }
        }
        if (*m_p != '>') {
            return false;
        }
        ++m_p;
        return true;
    }

    // At '[': past the matching ']'.
    bool skipBracketedSubset() {
        ++m_p;
        std::size_t brackets = 1;
        while (brackets > 0 && *m_p != '\0') {
            if (*m_p == '[') {
                ++brackets;
            } else if (*m_p == ']') {
                --brackets;
            }
            ++m_p;
        }
        return brackets == 0;
    }

    // name = "value" or name = 'value', and the white space after it.
    bool skipAttribute() {
        while (isAttributeNameChar(*m_p)) {
            ++m_p;
        }
        skipSpace();
        if (*m_p != '=') {
            return false;
        }
        ++m_p;
        skipSpace();
        const char quote = *m_p;
        if (quote != '\'' && quote != '"') {
            return false;
        }
        ++m_p;
        while (*m_p != '\0' && *m_p != quote) {
            ++m_p;
        }
        if (*m_p != quote) {
            return false;
        }
        ++m_p;
        skipSpace();
        return true;
    }

    const char* m_p;
};

}  // namespace

std::size_t measureElementNesting(const char* text, std::size_t limit) {
    TMarkupScanner scanner(text);
    scanner.skipByteOrderMark();
    std::size_t depth = 0;
    std::size_t deepest = 0;
    while (!scanner.atEnd()) {
        if (scanner.current() != '<') {
            if (!scanner.skipText(depth > 0)) {
                return deepest;
            }
            continue;
        }
        scanner.advance();
        bool wellFormed = true;
        switch (scanner.current()) {
            case '/':
                wellFormed = depth > 0 && scanner.skipEndTag();
                if (wellFormed) {
                    --depth;
                }
                break;
            case '?':
                wellFormed = scanner.skipProcessingInstruction();
                break;
            case '!':
                wellFormed = scanner.skipDeclaration();
                break;
            default:
                switch (scanner.scanStartTag()) {
                    case TMarkupScanner::TStartTag::OPENS:
                        ++depth;
                        deepest = std::max(deepest, depth);
                        if (deepest > limit) {
                            return deepest;
                        }
                        break;
                    case TMarkupScanner::TStartTag::EMPTY:
                        break;
                    case TMarkupScanner::TStartTag::MALFORMED:
                        wellFormed = false;
                        break;
                }
        }
        if (!wellFormed) {
            return deepest;
        }
    }
    return deepest;
}

}  // namespace Kestrava
