#pragma once
// Writes a whole file so that a kill or a full disk at any moment leaves either the old file or
// the new one, never a part: the bytes go to a temporary file beside it, are flushed to the disk,
// and the temporary file is renamed over the old one (the folder is flushed too, so the rename
// itself survives a power cut).
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// True when `path` now holds `bytes`; otherwise `error` says why and the old file is untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

} // namespace eng
