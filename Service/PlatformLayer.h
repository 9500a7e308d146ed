#pragma once

// Internal side of the platform layer: the one allocator every buffer handed to a
// host comes from (replaceable so that allocation failures can be exercised), and
// the UTF-8 to UTF-16 conversion used in place of the Windows code-page conversion.

#include <cstddef>
#include <string>

namespace Kestrava {
namespace Platform {

using TAllocateFunction = void* (*)(std::size_t);

// Allocates with the current allocate function (malloc unless replaced).
void* allocate(std::size_t size);
// Frees a block from allocate; null is ignored.
void release(void* pointer);
// Replaces the allocate function; null restores malloc. Returns the previous one.
TAllocateFunction setAllocateFunction(TAllocateFunction function);

// Decodes UTF-8 text into UTF-16 units; every byte that does not begin or continue
// a valid sequence becomes U+FFFD. out may be null to only count; returns the
// number of units, the text's end not counted.
std::size_t decodeUtf8(const char* text, std::size_t length, char16_t* out);

}  // namespace Platform
}  // namespace Kestrava
