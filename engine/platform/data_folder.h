#pragma once
// Where the program keeps its files: $CARWASH_DATA_DIR when set, else
// $XDG_DATA_HOME/carwash, else ~/.local/share/carwash.
#include <filesystem>

namespace eng {

class DataFolder {
public:
    /// The folder (not created here).
    static std::filesystem::path path();
};

} // namespace eng
