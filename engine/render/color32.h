#pragma once
// An 8-bit-per-channel RGBA colour, the pixel format of textures and frame buffers.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    /// Rounds each 0..1 component to the nearest byte (values outside 0..1 are clamped).
    static Color32 from(const Color& c) {
        auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

static_assert(sizeof(Color32) == 4, "Color32 is packed RGBA8");

} // namespace eng
