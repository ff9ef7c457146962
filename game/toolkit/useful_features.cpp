/*
 * Measures the main camera's view size, the safe area and the orientation on demand and keeps the
 * results in file-level variables. The three metric getters call FollowScreen first, so a changed
 * pixel size drops the old results and refits the cameras before anything is read. An all-zero
 * size or area doubles as the "not measured" mark, which is why a metric asked for before a camera
 * exists is simply tried again on the next call.
 */
#include "game/toolkit/useful_features.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/toolkit/camera_controller.h"

namespace game {
namespace {
eng::Vec2 g_cameraSize;
eng::Rect g_safeArea;
bool g_orientationKnown = false;
SCREEN_ORIENTATION g_orientation = SCREEN_ORIENTATION::portrait;
int g_screenWidth = 0, g_screenHeight = 0; ///< the screen the metrics were measured on

eng::Camera* mainCamera() { return CameraController::instance ? CameraController::instance->MainCamera() : nullptr; }

void Forget() {
    g_cameraSize = {};
    g_safeArea = {};
    g_orientationKnown = false;
}

// A new screen size (a resized window, a turned device) makes every metric stale: the
// cameras are fitted to the new screen first, then the metrics are measured again.
void FollowScreen() {
    eng::Camera* cam = mainCamera();
    if (!cam) return;
    const int w = cam->pixelWidth(), h = cam->pixelHeight();
    if (w == g_screenWidth && h == g_screenHeight) return;
    // The new size is stored before the cameras are fitted, so a metric requested during the
    // fitting stops at the size check above instead of starting another fit.
    g_screenWidth = w;
    g_screenHeight = h;
    Forget();
    CameraController::instance->FitToScreen();
}
} // namespace

std::function<eng::Rect()> UsefulFeatures::safeAreaPixels;

void UsefulFeatures::ResetCache() {
    Forget();
    // With the remembered size at zero, the next metric call that finds a camera with a non-zero
    // pixel size also refits the cameras.
    g_screenWidth = g_screenHeight = 0;
}

eng::Vec2 UsefulFeatures::CameraSize() {
    FollowScreen();
    if (g_cameraSize.x == 0 && g_cameraSize.y == 0) {
        if (eng::Camera* cam = mainCamera()) {
            g_cameraSize = cam->viewSize();
        }
    }
    return g_cameraSize;
}

eng::Rect UsefulFeatures::SafeAres() {
    FollowScreen();
    if (g_safeArea == eng::Rect{}) {
        eng::Camera* cam = mainCamera();
        const float screenH = cam ? static_cast<float>(cam->pixelHeight()) : 0.0f;
        if (screenH > 0) {
            const eng::Rect px =
                safeAreaPixels ? safeAreaPixels() : eng::Rect{0, 0, static_cast<float>(cam->pixelWidth()), screenH};
            // On a 1920 x 1080 screen k is 2 / 1080, so the full screen becomes about 3.56 wide
            // and exactly 2 high.
            const float k = 2 / screenH;
            g_safeArea = {px.x * k, px.y * k, px.w * k, px.h * k};
        }
    }
    return g_safeArea;
}

SCREEN_ORIENTATION UsefulFeatures::ScreenOrientation() {
    FollowScreen();
    if (!g_orientationKnown) {
        const eng::Vec2 s = CameraSize();
        g_orientation = s.x > s.y ? SCREEN_ORIENTATION::landscape_left : SCREEN_ORIENTATION::portrait;
        // While the size still reads zero, the portrait answer is provisional and is worked out
        // again next time. A square view also counts as portrait.
        g_orientationKnown = s.x != 0 || s.y != 0;
    }
    return g_orientation;
}

std::shared_ptr<eng::Texture> UsefulFeatures::CreateTexture2D(std::span<const std::uint8_t> bytes,
                                                               const std::string& itemFileName) {
    // Clamped at the edges (the engine's only wrap mode), no mip levels.
    auto texture = std::make_shared<eng::Texture>(4, 4, itemFileName);
    if (!texture->loadImage(bytes)) eng::Log::warning("CreateTexture2D: '", itemFileName, "' is not a usable image");
    return texture;
}

} // namespace game
