#pragma once

// Makes every allocation of the hand-back fail while it lives: on Windows the ANSI-C
// buffers come from the platform allocator, the .NET buffers from the COM task allocator
// and the BSTRs from OleAut32, which takes them from the COM task allocator too (the
// tests run with OANOCACHE set, so that no freed string is reused from OleAut32's cache).

#include <gtest/gtest.h>

#include <cstddef>

#include "MallocSpy.h"
#include "PlatformLayer.h"

namespace KestravaTest {

class THandBackFailure {
public:
    THandBackFailure() : m_spy(true) {
        EXPECT_TRUE(m_spy.isRegistered());
        Kestrava::Platform::setAllocateFunction(&fail);
    }
    ~THandBackFailure() { Kestrava::Platform::setAllocateFunction(nullptr); }
    THandBackFailure(const THandBackFailure&) = delete;
    THandBackFailure& operator=(const THandBackFailure&) = delete;

private:
    static void* fail(std::size_t) { return nullptr; }
    TMallocSpy m_spy;
};

}  // namespace KestravaTest
