#pragma once

namespace Kestrava {

// Hands the memory freed inside the C library's heap back to the system, where the C library
// offers it (glibc's malloc_trim); elsewhere nothing. Freed small blocks otherwise stay with
// the heap, where a large new allocation (the answer's text) cannot use them.
void returnFreedMemoryToSystem();

}  // namespace Kestrava
