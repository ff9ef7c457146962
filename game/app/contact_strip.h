#pragma once
// Lays screenshots side by side, each shrunk to a common height, into one PNG.
#include <string>
#include <vector>

namespace game {

class ContactStrip {
public:
    /// Writes `out` from the PNG files in `shots` (unreadable ones are skipped and logged);
    /// false when none could be read or the file could not be written.
    static bool Write(const std::vector<std::string>& shots, const std::string& out, int height = 180);
};

} // namespace game
