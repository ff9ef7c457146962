#pragma once
// Writes a file so that a crash or a kill at any moment leaves either the old file or the new
// one, never a part of one: the bytes go to a temporary file beside it, are flushed to the
// disk, and the temporary file is renamed over the target (then the folder is flushed too,
// so the rename itself survives a power cut).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

/// False (with a reason in `error` when given) when the file could not be written; the old
/// file, if any, is then untouched and no temporary file is left behind.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                       std::string* error = nullptr);

} // namespace eng
