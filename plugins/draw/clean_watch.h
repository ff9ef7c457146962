#pragma once
// Watches one washable part (the body or a wheel) and says once when its dirt has come down to a
// small share of what the part came in with. The dirt is the surface's running sum, so watching
// costs nothing per frame.
#include <cstdint>

namespace drawplugin {

class CleanWatch {
public:
    /// Clean at 1 / kCleanShare (4 %) of the starting dirt or less: soft dab edges and the
    /// outline's last pixels are not worth a child's chase.
    static constexpr std::uint64_t kCleanShare = 25;

    /// The part has just met its dirt.
    void start(std::uint64_t dirt) {
        start_ = dirt;
        reported_ = false;
    }
    /// True the first time `left` is small enough after a start with dirt; false ever after.
    bool becameClean(std::uint64_t left) {
        if (reported_ || start_ == 0 || left * kCleanShare > start_) return false;
        reported_ = true;
        return true;
    }
    bool reported() const { return reported_; }

private:
    std::uint64_t start_ = 0;
    bool reported_ = false;
};

} // namespace drawplugin
