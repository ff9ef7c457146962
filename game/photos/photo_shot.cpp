#include "game/photos/photo_shot.h"

#include "engine/backends/headless/software_render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace game {

std::optional<eng::Image> TakePhoto(eng::World& world, eng::Camera& camera) {
    const int width = eng::Screen::width(), height = eng::Screen::height();
    if (width <= 0 || height <= 0 || width > eng::ImageCodec::kMaxDimension || height > eng::ImageCodec::kMaxDimension)
        return std::nullopt;
    // Drawn at the screen's own size, so the screen size the frame's other steps see stays as it is.
    eng::SoftwareRenderBackend backend(width, height);
    eng::Renderer renderer(backend);
    renderer.renderCamera(world, camera);
    eng::Image photo{width, height, {}};
    if (!backend.readPixels(photo.pixels)) return std::nullopt;
    for (eng::Color32& c : photo.pixels) c.a = 255; // a photo is opaque
    return photo;
}

} // namespace game
