#pragma once

// Makes every allocation of the hand-back fail while it lives: on Linux the ANSI-C
// buffers, the BSTRs and the COM task memory all come from the platform allocator.

#include <cstddef>

#include "PlatformLayer.h"

namespace KestravaTest {

class THandBackFailure {
public:
    THandBackFailure() { Kestrava::Platform::setAllocateFunction(&fail); }
    ~THandBackFailure() { Kestrava::Platform::setAllocateFunction(nullptr); }
    THandBackFailure(const THandBackFailure&) = delete;
    THandBackFailure& operator=(const THandBackFailure&) = delete;

private:
    static void* fail(std::size_t) { return nullptr; }
};

}  // namespace KestravaTest
