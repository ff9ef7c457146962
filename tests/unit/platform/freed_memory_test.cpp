#include "engine/platform/freed_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

// A sanitizer brings an allocator of its own, which takes none of the C library's controls.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CARWASH_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define CARWASH_SANITIZER_ALLOCATOR 1
#endif
#endif
#if defined(__GLIBC__) && !defined(CARWASH_SANITIZER_ALLOCATOR)
#define CARWASH_GLIBC_ALLOCATOR 1
#endif

namespace {

#if defined(CARWASH_GLIBC_ALLOCATOR)
/// Blocks the allocator has taken straight from the system.
std::size_t mappedBlocks() { return mallinfo2().hblks; }

/// Passed through a volatile, so the compiler cannot leave out an allocation freed right away.
void* volatile lastBlock = nullptr;

void* touched(std::size_t size) {
    lastBlock = std::malloc(size);
    std::memset(lastBlock, 1, size);
    return lastBlock;
}
#endif

TEST(FreedMemory, LargeBlocksComeFromTheSystemEvenAfterALargerOneWasFreed) {
#if defined(CARWASH_GLIBC_ALLOCATOR)
    // Freeing a mapped 4 MiB block raises the library's own threshold above 1 MiB.
    std::free(touched(4 << 20));
    eng::FreedMemory::returnLargeBlocks();
    const std::size_t before = mappedBlocks();
    void* block = touched(1 << 20);
    EXPECT_EQ(mappedBlocks(), before + 1);
    std::free(block);
    EXPECT_EQ(mappedBlocks(), before);
#else
    GTEST_SKIP() << "no C library allocator controls in this build";
#endif
}

TEST(FreedMemory, TrimHandsBackFreedPagesBetweenLiveBlocks) {
#if defined(CARWASH_GLIBC_ALLOCATOR)
    // Blocks under the threshold stay in the heap; small live ones between them keep the heap
    // from shrinking at its end, so only a trim of the free chunks gives the pages back.
    std::vector<void*> large, small;
    for (int i = 0; i < 32; ++i) {
        large.push_back(touched(64 << 10));
        small.push_back(touched(64));
    }
    for (void* block : large) std::free(block);
    EXPECT_TRUE(eng::FreedMemory::trim());
    for (void* block : small) std::free(block);
#else
    GTEST_SKIP() << "no C library allocator controls in this build";
#endif
}

} // namespace
