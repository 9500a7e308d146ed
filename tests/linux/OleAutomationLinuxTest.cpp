// The Linux platform layer: the library's own BSTRs, laid out as .NET and Mono expect
// them, and the UTF-8 reading of the BSTR entry point.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AnswerForms.h"
#include "KestravaService.h"

using namespace KestravaTest;

TEST(EntryPoints, BstrAnswerIsDecodedFromUtf8AndVbaAnswerKeepsTheBytes) {
    // The version message quotes the input's major.minor text: "é.1" (C3 A9 2E 31),
    // then an invalid byte FF that decodes as U+FFFD.
    const char* input = "<deterministicAnalysis version=\"\xC3\xA9.1.\xFF.0\"/>";
    const std::string expected = versionError("\xC3\xA9.1");

    char* narrowAnswer = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringAnsiC(input, &narrowAnswer), -1);
    EXPECT_EQ(std::string(narrowAnswer), expected);
    releaseMemoryAllocatedByStringAnsiC(narrowAnswer);

    BSTR wide = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringBSTR(input, &wide), -1);
    // Two bytes of é become one unit: the length is one less than the narrow answer's.
    ASSERT_EQ(SysStringLen(wide), expected.size() - 1);
    EXPECT_EQ(SysStringByteLen(wide), 2 * (expected.size() - 1));
    const std::size_t at = expected.find("\xC3\xA9");
    EXPECT_EQ(wide[at], u'\u00E9');
    EXPECT_EQ(wide[at + 1], u'.');
    EXPECT_EQ(wide[SysStringLen(wide)], 0);  // the 2-byte terminator
    SysFreeString(wide);

    BSTR invalid = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringBSTR("<deterministicAnalysis version=\"\xFF.9.0\"/>", &invalid), -1);
    EXPECT_EQ(invalid[std::string(versionError("\xFF.9")).find('\xFF')], u'\uFFFD');
    SysFreeString(invalid);

    BSTR bytes = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringVBA(input, &bytes), -1);
    EXPECT_EQ(SysStringByteLen(bytes), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), SysStringByteLen(bytes)), expected);
    SysFreeString(bytes);
}

TEST(PlatformLayer, BstrLayoutIsLengthPrefixUnitsAndTerminator) {
    const char16_t units[] = {u'a', u'b', u'c'};
    BSTR s = SysAllocStringLen(units, 3);
    ASSERT_NE(s, nullptr);
    uint32_t prefix;
    std::memcpy(&prefix, reinterpret_cast<const char*>(s) - 4, 4);
    EXPECT_EQ(prefix, 6u);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(s[0], u'a');
    EXPECT_EQ(s[3], 0);
    SysFreeString(s);

    BSTR odd = SysAllocStringByteLen("xyz", 3);
    EXPECT_EQ(SysStringByteLen(odd), 3u);
    EXPECT_EQ(SysStringLen(odd), 1u);
    EXPECT_EQ(std::memcmp(odd, "xyz\0\0", 5), 0);
    SysFreeString(odd);

    BSTR zeroed = SysAllocStringLen(nullptr, 2);
    EXPECT_EQ(zeroed[0], 0);
    EXPECT_EQ(zeroed[1], 0);
    SysFreeString(zeroed);

    SysFreeString(nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    CoTaskMemFree(nullptr);
}
