// Failures of the allocations behind the exported functions: the hand-back
// allocations of the platform layer, and every heap allocation of a call.

#include <gtest/gtest.h>

// The replaced operator new takes its blocks from malloc, so delete frees them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>
#include <string>

#include "HandBackFailure.h"
#include "KestravaService.h"

namespace {

// Operator new fails when its countdown reaches zero (disabled while negative).
long g_newCountdown = -1;
long g_newCount = 0;

const char* const SMALL_INPUT = "<deterministicAnalysis version=\"1.0.0\"/>";

}  // namespace

void* operator new(std::size_t size) {
    ++g_newCount;
    if (g_newCountdown >= 0 && g_newCountdown-- == 0) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(AllocationFailure, HandBackAllocationFailsWithMinusThree) {
    KestravaTest::THandBackFailure failing;

    char* ansi = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(executeEconomicAnalysisByStringAnsiC(SMALL_INPUT, &ansi), -3);
    EXPECT_EQ(ansi, reinterpret_cast<char*>(0x1));  // left untouched

    char* dotNet = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(executeEconomicAnalysisByStringDotNet(SMALL_INPUT, &dotNet), -3);
    EXPECT_EQ(dotNet, nullptr);

    BSTR bstr = reinterpret_cast<BSTR>(0x2);
    EXPECT_EQ(executeEconomicAnalysisByStringBSTR(SMALL_INPUT, &bstr), -3);
    EXPECT_EQ(bstr, reinterpret_cast<BSTR>(0x2));  // left untouched

    // A failed allocation is never reported as the analysis's status.
    BSTR vba = reinterpret_cast<BSTR>(0x2);
    EXPECT_EQ(executeEconomicAnalysisByStringVBA(SMALL_INPUT, &vba), -3);
    EXPECT_EQ(vba, nullptr);
}

TEST(AllocationFailure, NoExceptionLeavesAnEntryPointWhateverAllocationFails) {
    // Count the allocations of one call, then fail each of them in turn.
    g_newCount = 0;
    char* answer = nullptr;
    ASSERT_EQ(executeEconomicAnalysisByStringAnsiC(SMALL_INPUT, &answer), -1);
    const std::string expected = answer;
    releaseMemoryAllocatedByStringAnsiC(answer);
    const long count = g_newCount;
    ASSERT_GT(count, 0);

    for (long k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        answer = nullptr;
        g_newCountdown = k;
        const int status = executeEconomicAnalysisByStringAnsiC(SMALL_INPUT, &answer);
        g_newCountdown = -1;
        if (status == -3) {
            EXPECT_EQ(answer, nullptr);
            continue;
        }
        ASSERT_NE(answer, nullptr);
        if (status == -1) {
            EXPECT_EQ(std::string(answer), expected);
        } else {
            EXPECT_EQ(status, -2);
            EXPECT_EQ(std::string(answer), "Handle exceptions not covered");
        }
        releaseMemoryAllocatedByStringAnsiC(answer);
    }
}
