#pragma once
// A loaded audio clip as the game's audio sees it.
#include <string>

namespace game {

class SoundClip {
public:
    virtual ~SoundClip() = default;
    virtual const std::string& name() const = 0;
    /// Seconds.
    virtual float length() const = 0;
};

} // namespace game
