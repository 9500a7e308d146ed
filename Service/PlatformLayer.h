#pragma once

// Internal side of the platform layer: the one allocator the ANSI-C answers come from
// (on Linux the BSTRs and the task memory too), replaceable so that allocation
// failures can be exercised, and the conversion of a narrow answer into the UTF-16
// units of a BSTR.

#include <cstddef>

#include "OleAutomation.h"

namespace Kestrava {
namespace Platform {

using TAllocateFunction = void* (*)(std::size_t);

// Allocates with the current allocate function (malloc unless replaced).
void* allocate(std::size_t size);
// Frees a block from allocate; null is ignored.
void release(void* pointer);
// Replaces the allocate function; null restores malloc. Returns the previous one.
TAllocateFunction setAllocateFunction(TAllocateFunction function);

// Converts the NUL-terminated text into UTF-16 as the platform reads narrow text, with
// the contract of MultiByteToWideChar given the length -1: returns the number of units
// including the terminator, written to out when capacity (in units) is enough, only
// counted when capacity is 0; returns 0 when the text cannot be converted or does not fit.
//   Windows: MultiByteToWideChar in the thread's ANSI code page (CP_THREAD_ACP).
//   Linux: UTF-8, the answer's declared encoding; every byte that does not begin or
//   continue a valid sequence becomes U+FFFD.
int narrowToWide(const char* text, OLECHAR* out, int capacity);

}  // namespace Platform
}  // namespace Kestrava
