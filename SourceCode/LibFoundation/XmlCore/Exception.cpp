/*
 * Carries an error's message, source, line and optional condition, and renders them as XML. The
 * constructors only store the parts; toXml escapes the texts when the answer is built, so what()
 * and the getters return them unescaped.
 */
#include "Exception.h"

#include <ostream>

namespace Kestrava {

namespace {

// Reads each input character once, so an ampersand it writes is not escaped again: a<b grows from
// 3 characters to 6.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
}

}  // namespace

TException::TException(const std::string& message, const std::string& sourceFile, std::int32_t lineNumber)
    : m_message(message), m_sourceFile(sourceFile), m_lineNumber(lineNumber) {}

TException::TException(const std::string& message, const std::string& sourceFile, std::int32_t lineNumber,
                       const std::string& condition)
    : m_message(message), m_sourceFile(sourceFile), m_lineNumber(lineNumber), m_condition(condition) {}

// A std::string must not be built from a null pointer, so a null condition becomes empty, and
// toXml then omits its element.
TException::TException(const std::string& message, const std::string& sourceFile, const TErrorSite& site)
    : m_message(message),
      m_sourceFile(sourceFile),
      m_lineNumber(site.line),
      m_condition(site.condition != nullptr ? site.condition : "") {}

// The pointer refers to m_message and is valid only while this exception object lives.
const char* TException::what() const noexcept { return m_message.c_str(); }

std::string TException::toXml() const {
    std::string xml;
    // An estimate: escapes or condition tags can exceed it, and the string then grows.
    xml.reserve(64 + m_message.size() + m_sourceFile.size() + m_condition.size());
    xml += "<exception><what>";
    appendEscaped(xml, m_message);
    xml += "</what><file>";
    appendEscaped(xml, m_sourceFile);
    xml += "</file><line>";
    xml += std::to_string(m_lineNumber);
    xml += "</line>";
    if (!m_condition.empty()) {
        xml += "<condition>";
        appendEscaped(xml, m_condition);
        xml += "</condition>";
    }
    xml += "</exception>";
    return xml;
}

std::ostream& TException::writeErrorText(std::ostream& out, const char* const& text) {
    out << text;
    return out;
}

}  // namespace Kestrava
