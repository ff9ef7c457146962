#pragma once
// An animation's frames kept as their image file bytes, with one texture that holds the frame on
// show: a strip of large frames costs one decoded picture instead of one per frame. Showing a frame
// decodes it into that texture (a few milliseconds for a screen-wide frame, at the animation's own
// rate of a few times a second).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
struct Sprite;
class Texture;
} // namespace eng

namespace game {

class PackedFrames {
public:
    /// `files` holds each frame's PNG or JPEG bytes; the sprites made have this pivot and scale.
    PackedFrames(std::vector<std::vector<std::uint8_t>> files, std::string name, eng::Vec2 pivot, float pixelsPerUnit);
    ~PackedFrames();

    int Count() const { return static_cast<int>(files_.size()); }
    /// The sprite showing frame `index` (decoded unless it is the one on show); a frame that does
    /// not decode leaves the last one shown (logged by the texture).
    std::shared_ptr<eng::Sprite> Show(int index);

private:
    std::vector<std::vector<std::uint8_t>> files_;
    eng::Vec2 pivot_;
    float pixelsPerUnit_;
    std::shared_ptr<eng::Texture> texture_;
    std::shared_ptr<eng::Sprite> sprite_;
    int shown_ = -1;
};

} // namespace game
