/*
 * Allocation goes through a replaceable function pointer while release always calls std::free, so
 * a replacement must return null or memory that std::free accepts.
 */
#include <cstdlib>

#include "PlatformLayer.h"

namespace Kestrava {
namespace Platform {

namespace {
TAllocateFunction g_allocate = &std::malloc;
}

void* allocate(std::size_t size) { return g_allocate(size); }

void release(void* pointer) { std::free(pointer); }

TAllocateFunction setAllocateFunction(TAllocateFunction function) {
    TAllocateFunction previous = g_allocate;
    g_allocate = function != nullptr ? function : &std::malloc;
    return previous;
}

}  // namespace Platform
}  // namespace Kestrava
