#pragma once
// Gives memory the program has freed back to the system. Pictures and sounds are large blocks; the
// C library's allocator would keep them for later use (it raises its threshold for large blocks each
// time one is freed), so a level's art stayed resident after the level had gone. Where the library
// has no such controls these do nothing.
namespace eng::FreedMemory {

/// From now on blocks of 128 KiB and more come straight from the system and go back when freed.
/// Called once at start.
void returnLargeBlocks();
/// Hands the free pages of the heap back (after a level's art was let go); true when some went back.
bool trim();

} // namespace eng::FreedMemory
