// Image bytes from the network (own-ad pictures) or disk: decode must fail cleanly or give a
// picture of the size it reports; a texture must stay usable either way. Where the row-by-row PNG
// reader and the general decoder both take the bytes, they must give the same pixels.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <stb_image.h>

#include "engine/core/log.h"
#include "engine/render/image_codec.h"
#include "engine/render/png_rows.h"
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
    if (auto rows = eng::PngRows::decode(bytes, eng::ImageCodec::kMaxDimension)) {
        int w = 0, h = 0, channels = 0;
        if (stbi_uc* general = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4)) {
            if (w != rows->width || h != rows->height) std::abort();
            // The general decoder's rows run from the top, ours from the bottom.
            for (int y = 0; y < h; ++y)
                if (std::memcmp(general + static_cast<std::size_t>(y) * w * 4,
                                &rows->pixels[static_cast<std::size_t>(h - 1 - y) * w], static_cast<std::size_t>(w) * 4))
                    std::abort();
            stbi_image_free(general);
        }
    }
    eng::Texture texture;
    const bool loaded = texture.loadImage(bytes);
    if (!loaded && (texture.width() != 4 || texture.height() != 4)) std::abort();
    if (texture.pixels().size() != static_cast<std::size_t>(texture.width()) * texture.height()) std::abort();
    return 0;
}
