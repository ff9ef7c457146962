#include "engine/platform/freed_memory.h"

// Included before the test for the C library: its name is defined by the library's own headers,
// and the header above includes none (without this both calls were silently empty).
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace eng::FreedMemory {

void returnLargeBlocks() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off the library's raising of it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool trim() {
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace eng::FreedMemory
