#pragma once
// Reads a local file that is meant to be small (a touch script, a configuration, test settings):
// whole, or not at all. It reads one byte past the limit, so an endless file (a device, a pipe)
// ends the read too instead of filling the memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

enum class SmallFileError { None, Folder, Unreadable, TooLarge };

/// Fills `text` with the file when it holds at most `maxBytes`; otherwise `text` is empty.
SmallFileError readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text);

} // namespace eng
