/*
 * Registers one loader per asset type, each giving null when its source cannot be loaded. The
 * sprite loader asks Resources for the texture at the same path, so it depends on the texture
 * loader being registered too.
 */
#include "engine/app/resource_loaders.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

void registerResourceLoaders(Resources& resources) {
    resources.setLoader<Texture>([](Resources& r, const std::string& path) -> std::shared_ptr<Texture> {
        auto bytes = r.readBytes(path);
        if (!bytes) return nullptr;
        auto texture = std::make_shared<Texture>(4, 4, path);
        // A failed decode is only logged and the texture is still returned, so a non-null result
        // does not prove that the image was read.
        if (!texture->loadImage(*bytes)) Log::error("Resources: '", path, "' is not a PNG or JPEG image");
        return texture;
    });
    resources.setLoader<Sprite>([](Resources& r, const std::string& path) -> std::shared_ptr<Sprite> {
        auto texture = r.load<Texture>(path);
        if (!texture) return nullptr;
        return Sprite::create(texture, Rect(0, 0, float(texture->width()), float(texture->height())), {0.5f, 0.5f},
                              400, {}, path);
    });
    resources.setLoader<AudioClip>([](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
        auto bytes = r.readBytes(path);
        if (!bytes) return nullptr;
        auto clip = AudioClip::open(std::move(*bytes), path);
        // The cast drops const to fit the loader's return type; ownership stays shared with
        // `clip`.
        return clip ? std::const_pointer_cast<AudioClip>(clip) : nullptr;
    });
}

} // namespace eng
