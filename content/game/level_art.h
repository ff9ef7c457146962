#pragma once
// Places the packaged art of the levels: single sprites and rows of tiles.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Node;
struct Sprite;
class SpriteRenderer;
} // namespace eng

namespace game {
class PackedFrames;
}

namespace content {

class LevelArt {
public:
    /// Game sprites are 400 pixels per world unit.
    static constexpr float kPixelsPerUnit = 400;

    /// The sprite of the image at `path` (null, logged, when it is missing).
    static std::shared_ptr<eng::Sprite> LoadSprite(const std::string& path, eng::Vec2 pivot = {0.5f, 0.5f});
    /// The frames `stem`0 … `stem`(count - 1), kept as file bytes and decoded when shown (null,
    /// logged, when one is missing).
    static std::shared_ptr<game::PackedFrames> LoadFrames(const std::string& stem, int count,
                                                          eng::Vec2 pivot = {0.5f, 0.5f});
    /// A child of `parent` showing the image at `path` (a PNG resource, or an
    /// "Images/….bytes" file) with its pivot at `pivot`, placed at `position`.
    /// A missing image logs an error and leaves an empty display.
    static eng::SpriteRenderer* Sprite(eng::Node& parent, const std::string& name, const std::string& path,
                                       eng::Vec3 position, eng::Vec2 pivot = {0.5f, 0.5f});
    /// `count` copies of a tile side by side, centred on x = 0, `width` apart.
    static void Row(eng::Node& parent, const std::string& path, float width, int count, eng::Vec3 position,
                    eng::Vec2 pivot = {0.5f, 0.5f});
};

} // namespace content
