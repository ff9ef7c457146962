#pragma once
// Where the program keeps its files: $CARWASH_DATA_DIR when set, else
// $XDG_DATA_HOME/carwash, else ~/.local/share/carwash. In the browser the page sets
// $CARWASH_DATA_DIR to a folder that it keeps in IndexedDB.
#include <filesystem>

namespace eng {

class DataFolder {
public:
    /// The folder (not created here).
    static std::filesystem::path path();
    /// Makes what was written there last outlive the program: nothing to do where the folder
    /// is on a disk; in the browser it asks the page to copy the folder into IndexedDB (done in
    /// the background, after this returns).
    static void persist();
};

} // namespace eng
