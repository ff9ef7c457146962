#pragma once
// Screen metrics, cached until the screen size changes, and small shared helpers.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace eng {
class Texture;
}

namespace game {

enum class SCREEN_ORIENTATION : int { portrait = 1, landscape_left = 3 };

class UsefulFeatures {
public:
    // Each metric is measured on first use and cached (measured again while it reads zero).
    // When the screen's pixel size changes, the cameras are fitted to it first
    // (CameraController::FitToScreen) and every metric is measured again.

    /// The main camera's visible size in world units (width, height).
    static eng::Vec2 CameraSize();
    /// The screen's safe area (x, y, width, height) at 2 world units per screen height.
    static eng::Rect SafeAres();
    /// Landscape-left when the camera size is wider than tall.
    static SCREEN_ORIENTATION ScreenOrientation();

    /// Where the safe area in pixels comes from (the device); without one the
    /// whole screen of the main camera is safe.
    static std::function<eng::Rect()> safeAreaPixels;
    /// A texture made from an encoded image file (PNG or JPEG), named `itemFileName`:
    /// it takes the image's size; bytes that do not decode leave it 4 x 4 and transparent.
    static std::shared_ptr<eng::Texture> CreateTexture2D(std::span<const std::uint8_t> bytes,
                                                         const std::string& itemFileName = "");

    /// Forgets every cached metric (a new run, or a test).
    static void ResetCache();
};

} // namespace game
