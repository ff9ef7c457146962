/*
 * Turns resource paths into sprites, packed frames and nodes that show them. Sprite and Row go
 * through LoadSprite, which decodes a texture at once, while LoadFrames only reads the file bytes
 * and leaves the decoding to PackedFrames. Both loaders form the file name with ImageFile and use
 * the same pixels-per-unit scale, so art from either has matching size.
 */
#include "content/game/level_art.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/toolkit/packed_frames.h"

namespace content {
namespace {

// Images/ files carry their own extension; every other image is a PNG resource.
std::string ImageFile(const std::string& path) {
    // rfind with position 0 only tests the prefix: "Game/UI/camera_fade" becomes
    // "Game/UI/camera_fade.png", while "Images/Stickers/painting_sticker_3.bytes" stays as it is.
    return path.rfind("Images/", 0) == 0 ? path : path + ".png";
}

} // namespace

std::shared_ptr<eng::Sprite> LevelArt::LoadSprite(const std::string& path, eng::Vec2 pivot) {
    auto texture = eng::Resources::current().load<eng::Texture>(ImageFile(path));
    if (!texture) {
        eng::Log::error("LevelArt: no image at '", path, "'");
        return nullptr;
    }
    texture->setFilterMode(eng::FilterMode::Bilinear);
    return eng::Sprite::create(texture, pivot, kPixelsPerUnit);
}

std::shared_ptr<game::PackedFrames> LevelArt::LoadFrames(const std::string& stem, int count, eng::Vec2 pivot) {
    std::vector<std::vector<std::uint8_t>> files;
    for (int i = 0; i < count; ++i) {
        const std::string path = ImageFile(stem + std::to_string(i));
        std::optional<std::vector<std::uint8_t>> bytes = eng::Resources::current().readBytes(path);
        if (!bytes) {
            eng::Log::error("LevelArt: no image at '", path, "'");
            // One missing frame drops the whole set, so a caller gets either all `count` frames or
            // null.
            return nullptr;
        }
        files.push_back(std::move(*bytes));
    }
    return std::make_shared<game::PackedFrames>(std::move(files), stem, pivot, kPixelsPerUnit);
}

// The renderer is returned even when its sprite is null, and callers go on to use its node
// straight away.
eng::SpriteRenderer* LevelArt::Sprite(eng::Node& parent, const std::string& name, const std::string& path,
                                      eng::Vec3 position, eng::Vec2 pivot) {
    eng::Node* node = parent.createChild(name);
    node->setLocalPosition(position);
    auto* display = node->add<eng::SpriteRenderer>();
    display->sprite = LoadSprite(path, pivot);
    return display;
}

void LevelArt::Row(eng::Node& parent, const std::string& path, float width, int count, eng::Vec3 position,
                  eng::Vec2 pivot) {
    // Centre of the leftmost tile. With x = 0, width 2 and count 4 it is 0 - 2 * 3 / 2 = -3, and
    // the tiles stand at -3, -1, 1 and 3.
    const float first = position.x - width * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i)
        Sprite(parent, "tile_" + std::to_string(i), path,
               {first + width * static_cast<float>(i), position.y, position.z}, pivot);
}

} // namespace content
