#pragma once
// Reads a local file that is meant to be small (a touch script, a configuration, test settings):
// whole, or not at all. Only regular files are read: a pipe or a device would block the start-up
// or never end. It reads one byte past the limit, so a file that grows while it is read ends the
// read too instead of filling the memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

enum class SmallFileError { None, Folder, NotRegularFile, Unreadable, TooLarge };

/// Fills `text` with the file when it holds at most `maxBytes`; otherwise `text` is empty.
SmallFileError readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text);

} // namespace eng
