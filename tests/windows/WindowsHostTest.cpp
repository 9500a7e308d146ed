// The DLL in a Windows host: the BSTR answer is the narrow answer read by
// MultiByteToWideChar in the calling thread's ANSI code page, measured with SysStringLen
// and freed with SysFreeString from OleAut32; the .NET answer comes from the COM task
// allocator and is freed with CoTaskMemFree; the host's C runtime locale, which the DLL
// shares, changes nothing in the answer.

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "AnswerForms.h"
#include "KestravaService.h"
#include "MallocSpy.h"
#include "ServiceCall.h"

using namespace KestravaTest;

namespace {

std::string readSourceFile(const std::string& path) {
    std::ifstream in(std::string(KESTRAVA_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The base input without its Brent price: its answer holds the Portuguese message
// "Não foi informado a premissa: 'Preço Brent' ...", whose ã and ç are the UTF-8 pairs
// C3 A3 and C3 A7.
std::string inputWithoutBrentPrice() {
    std::string text = readSourceFile("tests/fixtures/deterministic-base.xml");
    for (const char* tag : {"<brentOilPrice>", "</brentOilPrice>"}) {
        const std::size_t at = text.find(tag);
        EXPECT_NE(at, std::string::npos) << tag;
        if (at != std::string::npos) {
            text.replace(at, std::string(tag).size(), tag[1] == '/' ? "</ignored>" : "<ignored>");
        }
    }
    return text;
}

const std::string BRENT_PRICE_ANSWER =
    errorAnswer("N\xC3\xA3o foi informado a premissa: 'Pre\xC3\xA7o Brent' (Elemento XML: 'brentOilPrice')",
                "SourceCode\\LibDeterministicAnalysis\\XMLImportDeterministicAnalysis", 335);

// What the non-ASCII bytes of that answer are in an ANSI code page, from the code
// page's chart; ASCII bytes are the same in all of them.
const std::map<UINT, std::map<unsigned char, wchar_t>> CODE_PAGE_CHARTS = {
    {1252, {{0xC3, L'\u00C3'}, {0xA3, L'\u00A3'}, {0xA7, L'\u00A7'}}},  // Western: Ã £ §
    {1251, {{0xC3, L'\u0413'}, {0xA3, L'\u0408'}, {0xA7, L'\u00A7'}}},  // Cyrillic: Г Ј §
    {932, {{0xC3, L'\uFF83'}, {0xA3, L'\uFF63'}, {0xA7, L'\uFF67'}}},   // Japanese, half-width katakana
};

// The narrow text as read in the code page, one unit per byte.
std::wstring readInCodePage(const std::string& narrow, UINT codePage) {
    const auto chart = CODE_PAGE_CHARTS.find(codePage);
    if (chart == CODE_PAGE_CHARTS.end()) {
        ADD_FAILURE() << "no chart for the code page " << codePage;
        return std::wstring();
    }
    std::wstring wide;
    for (const char c : narrow) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            wide += static_cast<wchar_t>(byte);
        } else {
            const auto unit = chart->second.find(byte);
            EXPECT_NE(unit, chart->second.end()) << "byte " << static_cast<int>(byte);
            wide += unit != chart->second.end() ? unit->second : L'?';
        }
    }
    return wide;
}

// The ANSI code page of the calling thread's locale: the one CP_THREAD_ACP names.
UINT threadCodePage() {
    DWORD codePage = 0;
    GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(WCHAR));
    return codePage;
}

std::wstring bstrAnswer(const std::string& input, int& status) {
    BSTR answer = nullptr;
    status = executeEconomicAnalysisByStringBSTR(input.c_str(), &answer);
    if (answer == nullptr) {
        return L"<null>";
    }
    EXPECT_EQ(answer[SysStringLen(answer)], L'\0');
    std::wstring text(answer, SysStringLen(answer));
    SysFreeString(answer);
    return text;
}

}  // namespace

TEST(CodePage, BstrAnswerIsReadInTheCodePageWineReports) {
    const std::string input = inputWithoutBrentPrice();
    const UINT codePage = threadCodePage();
    SCOPED_TRACE(codePage);
    EXPECT_EQ(codePage, GetACP());  // under Wine the user's and the system's locale are both LC_ALL's

    const Answer narrow = run(input);
    EXPECT_EQ(narrow.status, -1);
    EXPECT_EQ(narrow.text, BRENT_PRICE_ANSWER);

    int status = 0;
    const std::wstring wide = bstrAnswer(input, status);
    EXPECT_EQ(status, -1);
    // One unit per byte in these single-byte code pages: ã and ç become two units each.
    EXPECT_EQ(wide.size(), BRENT_PRICE_ANSWER.size());
    EXPECT_TRUE(wide == readInCodePage(BRENT_PRICE_ANSWER, codePage));

    // The VBA answer keeps the bytes: VBA itself reads them in the ANSI code page.
    BSTR bytes = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringVBA(input.c_str(), &bytes), -1);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(SysStringByteLen(bytes), BRENT_PRICE_ANSWER.size());
    EXPECT_EQ(SysStringLen(bytes), BRENT_PRICE_ANSWER.size() / 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), SysStringByteLen(bytes)), BRENT_PRICE_ANSWER);
    SysFreeString(bytes);
}

TEST(CodePage, BstrAnswerFollowsTheLocaleOfTheCallingThread) {
    // Each call on a thread of its own, whose locale is set first: the conversion reads the
    // thread's ANSI code page, not the process's.
    struct Case {
        LANGID language;
        UINT codePage;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), 1251},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), 932},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), 1252},
    };
    const std::string input = inputWithoutBrentPrice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        UINT threadPage = 0;
        int status = 0;
        std::wstring wide;
        std::thread caller([&] {
            SetThreadLocale(MAKELCID(c.language, SORT_DEFAULT));
            threadPage = threadCodePage();
            wide = bstrAnswer(input, status);
        });
        caller.join();
        EXPECT_EQ(threadPage, c.codePage);
        EXPECT_EQ(status, -1);
        EXPECT_TRUE(wide == readInCodePage(BRENT_PRICE_ANSWER, c.codePage));
    }
}

TEST(CodePage, DotNetAnswerComesFromTheComTaskAllocator) {
    TMallocSpy spy(false);
    ASSERT_TRUE(spy.isRegistered());
    char* answer = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringDotNet("<deterministicAnalysis version=\"2.3.1\"/>", &answer), -1);
    EXPECT_EQ(std::string(answer), versionError("2.3"));
    ASSERT_EQ(spy.allocated().size(), 1u);
    EXPECT_EQ(spy.allocated().front(), answer);
    CoTaskMemFree(answer);
    ASSERT_EQ(spy.freed().size(), 1u);
    EXPECT_EQ(spy.freed().front(), answer);
}

TEST(HostLocale, AnswerDoesNotDependOnTheLocaleOfTheCRuntime) {
    // msvcrt.dll, and with it the C locale, is shared by the DLL and its host: a host in
    // a Portuguese locale (decimal comma) gets the answer of a host in the C locale, and
    // keeps its locale.
    const std::string input = readSourceFile("examples/concession-portfolio.xml");
    const Answer classic = run(input);
    ASSERT_EQ(classic.status, 0);

    ASSERT_NE(std::setlocale(LC_ALL, "Portuguese_Brazil.1252"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    const Answer portuguese = run(input);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "Portuguese_Brazil.1252");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(portuguese.status, 0);
    EXPECT_EQ(portuguese.text.size(), classic.text.size());
    EXPECT_TRUE(portuguese.text == classic.text);
}
