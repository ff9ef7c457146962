#include "engine/platform/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::FreedMemory {

void returnLargeBlocks() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off the library's raising of it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace eng::FreedMemory
