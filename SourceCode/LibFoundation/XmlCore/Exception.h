#pragma once

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>

namespace Kestrava {

// A place that raises a TException: the line reported to callers and the failed
// condition as source text (null or empty when the raiser gives none). Each source
// keeps its sites in one table of constants, so that every answer a caller can see
// is checked against one place.
struct TErrorSite {
    std::int32_t line;
    const char* condition;
};

// The library's own error: a message, the source that raised it, its line and
// optionally the failed condition. Exported functions answer it with status -1
// and its XML form (toXml).
class TException : public std::exception, public std::nested_exception {
public:
    TException(const std::string& message, const std::string& sourceFile, std::int32_t lineNumber);
    TException(const std::string& message, const std::string& sourceFile, std::int32_t lineNumber,
               const std::string& condition);
    TException(const std::string& message, const std::string& sourceFile, const TErrorSite& site);
    TException(const TException&) = default;
    ~TException() override = default;

    const char* what() const noexcept override;

    const std::string& getMessage() const { return m_message; }
    const std::string& getSourceFile() const { return m_sourceFile; }
    std::int32_t getLineNumber() const { return m_lineNumber; }
    const std::string& getCondition() const { return m_condition; }

    // "<exception><what>..</what><file>..</file><line>..</line>[<condition>..</condition>]</exception>",
    // with '&' and '<' of the message and condition escaped so that input text
    // quoted in a message can never break or inject markup into the answer.
    std::string toXml() const;

    // Starts a message with a category text.
    static std::ostream& writeErrorText(std::ostream& out, const char* const& text);

private:
    std::string m_message;
    std::string m_sourceFile;
    std::int32_t m_lineNumber;
    std::string m_condition;
};

}  // namespace Kestrava
