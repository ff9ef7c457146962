/*
 * Checks the file type before opening, then makes one bounded read whose byte count decides the
 * result.
 */
#include "engine/core/small_file.h"

#include <fstream>

namespace eng {

SmallFileError readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    std::error_code ec;
    // A missing file passes both type checks and ends as Unreadable when the open fails.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return SmallFileError::Folder;
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return SmallFileError::NotRegularFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return SmallFileError::Unreadable;
    text.resize(maxBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Reaching the end early sets eof and fail but not bad, so short files pass.
    if (in.bad()) {
        text.clear();
        return SmallFileError::Unreadable;
    }
    if (text.size() > maxBytes) {
        text.clear();
        return SmallFileError::TooLarge;
    }
    return SmallFileError::None;
}

} // namespace eng
