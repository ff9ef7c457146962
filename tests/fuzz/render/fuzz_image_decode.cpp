// Image bytes from the network (own-ad pictures) or disk: decode must fail cleanly or give a
// picture of the size it reports; a texture must stay usable either way.
#include <cstdint>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setPrintLevel(eng::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::span<const std::uint8_t> bytes(data, size);
    if (auto image = eng::ImageCodec::decode(bytes)) {
        if (image->width <= 0 || image->height <= 0 ||
            image->pixels.size() != static_cast<std::size_t>(image->width) * image->height)
            std::abort();
    }
    eng::Texture texture;
    const bool loaded = texture.loadImage(bytes);
    if (!loaded && (texture.width() != 4 || texture.height() != 4)) std::abort();
    if (texture.pixels().size() != static_cast<std::size_t>(texture.width()) * texture.height()) std::abort();
    return 0;
}
