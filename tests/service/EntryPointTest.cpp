// The exported functions, called through the shared library.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "AnswerForms.h"
#include "KestravaService.h"

using namespace KestravaTest;

namespace {

// What one library call hands back, whichever entry point made it. The lambdas in ENTRY_POINTS
// copy their own output form into text, so the tests compare a single type; an output pointer left
// null by a string entry point becomes the text "<null>".
struct Answer {
    int status;
    std::string text;
};

// Binary mode keeps CR and LF bytes as they are on disk. A file that cannot be opened gives an
// empty string, so a TextFile call that writes nothing shows up as an empty answer.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Tests by opening for reading, so a file that exists but cannot be read counts as absent.
bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the content is written out before the library opens the file.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Turns a string of 16-bit units into bytes. The length comes from the BSTR's own prefix, not from
// a search for a NUL, so an embedded NUL would be kept and compared.
std::string narrow(BSTR bstr) {
    std::string text;
    for (uint32_t i = 0; i < SysStringLen(bstr); ++i) {
        // A non-fatal check, because the fatal ASSERT form returns without a value and would not
        // compile in a function that returns a string.
        EXPECT_LT(bstr[i], 0x80) << "only ASCII answers are compared as text";
        text += static_cast<char>(bstr[i]);
    }
    return text;
}

// A file name of the running test's own, so that tests run in parallel never share files.
std::string tempPath(const std::string& name) {
    // Needs a running test, since current_test_info() is null outside one; the lambdas therefore
    // build their paths when called, not when the table is built. Repeated calls in one test and
    // process give the same path for the same name.
    return testing::TempDir() + "kestrava-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
           std::to_string(getpid()) + "-" + name;
}

// One way of calling the library: each runs the same input through one entry point.
struct EntryPoint {
    const char* name;
    // The input may be null and is otherwise NUL-terminated, so inputs with embedded NULs cannot
    // be expressed here.
    std::function<Answer(const char*)> call;
};

// Most tests loop over this table, so a new row is exercised by them at once. The names are also
// lookup keys for entryPoint() and for the null input test; rename them together.
const EntryPoint ENTRY_POINTS[] = {
    {"TextFile",
     [](const char* input) {
         const std::string in = tempPath("in.xml");
         const std::string out = tempPath("out.xml");
         // Each call in a test reuses this path. Without the removal, a call that wrote nothing
         // would appear to repeat the previous answer.
         std::remove(out.c_str());
         // For a null input no file is written and a null path is passed on, while the output path
         // stays valid so that the error text can be read back.
         if (input != nullptr) {
             writeFile(in, input);
         }
         const int status = executeEconomicAnalysisByTextFile(input != nullptr ? in.c_str() : nullptr, out.c_str());
         return Answer{status, readFile(out)};
     }},
    {"AnsiC",
     [](const char* input) {
         char* output = nullptr;
         const int status = executeEconomicAnalysisByStringAnsiC(input, &output);
         Answer answer{status, output != nullptr ? output : "<null>"};
         // The text has already been copied into answer, so the buffer can go. This runs for a
         // null output too, which the function answers with 0.
         EXPECT_EQ(releaseMemoryAllocatedByStringAnsiC(output), 0);
         return answer;
     }},
    {"DotNet",
     [](const char* input) {
         char* output = nullptr;
         const int status = executeEconomicAnalysisByStringDotNet(input, &output);
         Answer answer{status, output != nullptr ? output : "<null>"};
         // This buffer belongs to the COM task allocator, not to the release function used for
         // AnsiC. Null is accepted.
         CoTaskMemFree(output);
         return answer;
     }},
    {"BSTR",
     [](const char* input) {
         BSTR output = nullptr;
         const int status = executeEconomicAnalysisByStringBSTR(input, &output);
         Answer answer{status, output != nullptr ? narrow(output) : "<null>"};
         SysFreeString(output);
         return answer;
     }},
    {"VBA",
     [](const char* input) {
         BSTR output = nullptr;
         const int status = executeEconomicAnalysisByStringVBA(input, &output);
         // Here the BSTR carries 8-bit text, so its bytes are taken directly and counted with
         // SysStringByteLen. SysStringLen counts 16-bit units and would cut an answer of 100 bytes
         // to 50.
         Answer answer{status, output != nullptr
                                   ? std::string(reinterpret_cast<const char*>(output), SysStringByteLen(output))
                                   : "<null>"};
         SysFreeString(output);
         return answer;
     }},
};

// No status field, because the test expects -1 for every row.
struct FacadeCase {
    const char* description;
    const char* input;
    std::string answer;
};

const std::string NO_ROOT = "invalid xml document, no root element found";
const std::string NO_VERSION = "the 'version' attribute was not found for this xml document";
const std::string UNKNOWN_ROOT =
    "no valid root element was found for this xml document, the valid elements are: deterministicAnalysis, "
    "sensitivityAnalysis, probabilisticAnalysis";

// The rows fix the order of the checks: empty text, root, version attribute, version number, root
// name, and only then the context element. That is why somethingElse with version 9.9.9 is
// answered with a version error. The version message quotes the text before the second dot:
// "2.3.1" gives "2.3", while "1.0" has no second dot and gives an empty quote.
const FacadeCase FACADE_CASES[] = {
    {"empty text", "", facadeError("xml document with empty data", 36)},
    {"white space only", " \n\t ", facadeError(NO_ROOT, 42)},
    {"no markup", "deterministicAnalysis version=\"1.0.0\"", facadeError(NO_ROOT, 42)},
    {"no closing bracket", "<deterministicAnalysis version=\"1.0.0\"", facadeError(NO_ROOT, 42)},
    {"declaration only", "<?xml version=\"1.0\"?>", facadeError(NO_ROOT, 42)},
    {"no version", "<deterministicAnalysis/>", facadeError(NO_VERSION, 54)},
    {"single-quoted version", "<deterministicAnalysis version='1.0.0'/>", facadeError(NO_VERSION, 54)},
    {"comment before the root", "<!-- a note --><deterministicAnalysis version=\"1.0.0\"/>",
     facadeError(NO_VERSION, 54)},
    {"major.minor alone", "<deterministicAnalysis version=\"1.0\"/>", versionError("")},
    {"other major.minor", "<deterministicAnalysis version=\"2.3.1\"/>", versionError("2.3")},
    {"version checked before the root name", "<somethingElse version=\"9.9.9\"/>", versionError("9.9")},
    {"letter case of the root name", "<DeterministicAnalysis version=\"1.0.0\"/>", facadeError(UNKNOWN_ROOT, 112)},
    {"line feed after the root name", "<deterministicAnalysis\nversion=\"1.0.0\"/>", facadeError(UNKNOWN_ROOT, 112)},
    {"deterministic with declaration",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?><deterministicAnalysis version=\"1.0.1\"/>",
     noDeterministicContextAnswer()},
    {"deterministic without declaration", "<deterministicAnalysis version=\" 1.0.9147.3678 \"/>",
     noDeterministicContextAnswer()},
    {"sensitivity", "<sensitivityAnalysis version=\"1.0.0\"/>",
     errorAnswer("element markup not found: sensitivityContext",
                 "SourceCode\\LibSensitivityAnalysis\\XMLImportSensitivityAnalysis", 68,
                 "pRapidXMLChildNode == nullptr")},
    {"probabilistic", "<probabilisticAnalysis version=\"1.0.0\"/>",
     errorAnswer("element markup not found: probabilisticContext",
                 "SourceCode\\LibProbabilisticAnalysis\\XMLImportProbabilisticAnalysis", 58,
                 "pRapidXMLChildNode == nullptr")},
};

// Returns a reference into the static table, so it stays valid for the whole run.
const EntryPoint& entryPoint(const std::string& name) {
    for (const EntryPoint& entry : ENTRY_POINTS) {
        if (name == entry.name) {
            return entry;
        }
    }
    // Marks the test as failed but carries on, since a reference still has to be returned; the
    // first entry serves for that.
    ADD_FAILURE() << "no entry point " << name;
    return ENTRY_POINTS[0];
}

}  // namespace

// Runs 17 inputs through 5 entry points, 85 calls in all. None of the inputs holds a CR LF pair,
// so reading through a text file leaves them unchanged and one expected text fits every entry
// point.
TEST(EntryPoints, FacadeChecksGiveTheSameAnswerThroughEveryEntryPoint) {
    for (const auto& entry : ENTRY_POINTS) {
        for (const auto& c : FACADE_CASES) {
            SCOPED_TRACE(std::string(entry.name) + ": " + c.description);
            const Answer answer = entry.call(c.input);
            EXPECT_EQ(answer.status, -1);
            EXPECT_EQ(answer.text, c.answer);
        }
    }
}

TEST(EntryPoints, MalformedDeterministicInputIsAnUncoveredError) {
    // Inputs that pass the facade's checks but are not well-formed XML: the parser's
    // own error, answered with status -2, never a crash.
    std::string deep = "<deterministicAnalysis version=\"1.0.0\">";
    // Opens 100000 nested elements and closes none. A parser that recurses would use stack for
    // each level, so this checks that great depth still ends in an ordinary error.
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    // Each input carries a double-quoted version 1.0.0 to get past the facade. The character
    // reference is one above 0x10FFFF, the last Unicode code point.
    const std::string inputs[] = {
        "<deterministicAnalysis version=\"1.0.0\">",
        "<deterministicAnalysis version=\"1.0.0\"><portfolioCashflow></deterministicAnalysis",
        "<deterministicAnalysis version=\"1.0.0\" nodeId=unquoted/>",
        "<deterministicAnalysis version=\"1.0.0\"/><",
        "<deterministicAnalysis version=\"1.0.0\">&#x110000;</deterministicAnalysis>",
        "\xEF\xBB\xBF<deterministicAnalysis version=\"1.0.0\"><!-- </deterministicAnalysis>",
        deep,
    };
    for (const auto& entry : ENTRY_POINTS) {
        for (const std::string& input : inputs) {
            // The deep input is 300039 characters long, so only the start goes into the trace.
            SCOPED_TRACE(std::string(entry.name) + ": " + input.substr(0, 80));
            const Answer answer = entry.call(input.c_str());
            EXPECT_EQ(answer.status, -2);
            EXPECT_EQ(answer.text, UNCOVERED_ANSWER);
        }
    }
}

TEST(EntryPoints, ByteOrderMarkInputIsParsedLikeThePlainText) {
    for (const auto& entry : ENTRY_POINTS) {
        SCOPED_TRACE(entry.name);
        // The three leading bytes are the UTF-8 byte order mark. The expected answer is the
        // missing context error, which shows that parsing succeeded and the import went on to look
        // for the context.
        const Answer answer =
            entry.call("\xEF\xBB\xBF<deterministicAnalysis version=\"1.0.0\"><a/></deterministicAnalysis>");
        EXPECT_EQ(answer.status, -1);
        EXPECT_EQ(answer.text, noDeterministicContextAnswer());
    }
}

// Each entry point reports its own line and condition, so null cannot be a row of FACADE_CASES,
// where one text has to fit all five.
TEST(EntryPoints, NullInputIsTheLibrarysOwnError) {
    struct Case {
        const char* entry;
        int line;
        const char* condition;
    };
    const Case cases[] = {
        {"TextFile", 40, "pInputTextFile == nullptr"},  {"AnsiC", 95, "pInputCharBuffer == nullptr"},
        {"DotNet", 159, "pInputAnsiString == nullptr"}, {"BSTR", 215, "pInputBufferXML == nullptr"},
        {"VBA", 270, "pInputBufferXML == nullptr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        for (const auto& entry : ENTRY_POINTS) {
            // A row is checked only when its name equals one in ENTRY_POINTS, so the two tables
            // have to be kept in step.
            if (std::string(entry.name) == c.entry) {
                const Answer answer = entry.call(nullptr);
                EXPECT_EQ(answer.status, -1);
                EXPECT_EQ(answer.text, errorAnswer(NULL_POINTER, "Service\\KestravaService", c.line, c.condition));
            }
        }
    }
}

// Calls the function directly, because the TextFile lambda always supplies an output path.
TEST(EntryPoints, TextFilePathsAndFiles) {
    const std::string in = tempPath("paths-in.xml");
    const std::string out = tempPath("paths-out.xml");
    writeFile(in, "<deterministicAnalysis version=\"1.0.0\"/>");

    // Both paths null: the input path is reported and nothing is written.
    std::remove(out.c_str());
    EXPECT_EQ(executeEconomicAnalysisByTextFile(nullptr, nullptr), -1);
    // Output path null: no file is written.
    EXPECT_EQ(executeEconomicAnalysisByTextFile(in.c_str(), nullptr), -1);
    EXPECT_FALSE(fileExists(out));

    // A missing input file reads as an empty text.
    EXPECT_EQ(executeEconomicAnalysisByTextFile(tempPath("no-such-file.xml").c_str(), out.c_str()), -1);
    EXPECT_EQ(readFile(out), facadeError("xml document with empty data", 36));

    // An existing output file is truncated; the answer has no terminating NUL.
    writeFile(out, std::string(5000, 'x'));
    // The 5000 old bytes are there so that any left behind after the answer would break the
    // comparison.
    EXPECT_EQ(executeEconomicAnalysisByTextFile(in.c_str(), out.c_str()), -1);
    EXPECT_EQ(readFile(out), noDeterministicContextAnswer());

    // An output file that cannot be opened: nothing is handed back.
    EXPECT_EQ(executeEconomicAnalysisByTextFile(in.c_str(), tempPath("no-such-folder/out.xml").c_str()), -3);
}

// The text file is read as text: each CR LF pair becomes LF, any other CR or LF stays. The
// version message quotes the input's text before the second dot, so it shows what was read;
// the string entry points take the text as it is.
TEST(EntryPoints, TextFileReadsEachCrLfPairAsLf) {
    // The version as sent, then the part expected in the message for each way of reading.
    // "A\r\nB.1.0" is quoted up to its second dot: "A\nB.1" from a file and "A\r\nB.1" from a
    // string.
    struct Case {
        const char* version;
        const char* readFromFile;
        const char* readFromString;
    };
    const Case cases[] = {
        {"A\r\nB.1.0", "A\nB.1", "A\r\nB.1"},           {"A\rB.1.0", "A\rB.1", "A\rB.1"},  // a lone CR
        {"A\n\rB.1.0", "A\n\rB.1", "A\n\rB.1"},                                            // LF CR is not a pair
        {"A\r\r\nB.1.0", "A\r\nB.1", "A\r\r\nB.1"},  // only the CR next to the LF goes
        {"A\r\n\r\nB.1.0", "A\n\nB.1", "A\r\n\r\nB.1"},
    };
    const EntryPoint& textFile = entryPoint("TextFile");
    const EntryPoint& ansiC = entryPoint("AnsiC");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readFromString);
        const std::string input = std::string("<deterministicAnalysis version=\"") + c.version + "\"/>";
        const Answer fromFile = textFile.call(input.c_str());
        EXPECT_EQ(fromFile.status, -1);
        EXPECT_EQ(fromFile.text, versionError(c.readFromFile));
        const Answer fromString = ansiC.call(input.c_str());
        EXPECT_EQ(fromString.status, -1);
        EXPECT_EQ(fromString.text, versionError(c.readFromString));
    }
    // A whole input saved with CR LF line ends runs as it does with LF ones.
    const std::string lf = readFile(std::string(KESTRAVA_SOURCE_DIR) + "/tests/fixtures/deterministic-base.xml");
    std::string crlf;
    for (char ch : lf) {
        // Relies on the fixture having plain LF line ends; an existing CR LF would turn into CR CR
        // LF and be read back as CR LF.
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    const Answer fromFile = textFile.call(crlf.c_str());
    EXPECT_EQ(fromFile.status, 0);
    // Compared inside EXPECT_TRUE, so a mismatch does not print two complete reports.
    EXPECT_TRUE(fromFile.text == ansiC.call(lf.c_str()).text);
}

// The same input gives -1 when there is somewhere to store the answer. With no address the result
// is -3, as for an output file that cannot be opened.
TEST(EntryPoints, NullOutputAddressStoresNothing) {
    const char* input = "<deterministicAnalysis version=\"1.0.0\"/>";
    EXPECT_EQ(executeEconomicAnalysisByStringAnsiC(input, nullptr), -3);
    EXPECT_EQ(executeEconomicAnalysisByStringDotNet(input, nullptr), -3);
    EXPECT_EQ(executeEconomicAnalysisByStringBSTR(input, nullptr), -3);
    EXPECT_EQ(executeEconomicAnalysisByStringVBA(input, nullptr), -3);
    EXPECT_EQ(releaseMemoryAllocatedByStringAnsiC(nullptr), 0);
}
