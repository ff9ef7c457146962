#pragma once
// What one decoded picture may cost, by what it is for. Each use has a known on-screen size (with
// room to spare for large screens), and a picture far larger than that only costs memory: a
// 4096 x 4096 car layer is 64 MiB decoded, and more again in every surface made from it. A
// picture over its limit is refused from its header, before anything is decoded.
#include <string>

namespace eng {

struct PictureLimit {
    const char* what;
    int maxWidth;
    int maxHeight;

    bool admits(int width, int height) const { return width <= maxWidth && height <= maxHeight; }
    /// "car layer of 4096x4096 is over its limit of 1024x1024".
    std::string refusal(int width, int height) const;
};

namespace PictureLimits {
/// Anything: the decoder's own bound against hostile headers.
inline constexpr PictureLimit any{"picture", 4096, 4096};
/// A car's body layers (shown at most about 900 px wide) and the drawing engine's planes of them.
inline constexpr PictureLimit carLayer{"car layer", 1024, 1024};
/// A wheel of a car, a sticker put on it.
inline constexpr PictureLimit wheel{"wheel", 512, 512};
inline constexpr PictureLimit sticker{"sticker", 512, 512};
/// A washing pattern tiled over the car.
inline constexpr PictureLimit pattern{"washing pattern", 1024, 1024};
/// An own ad's banner strip, its icon, its screenshot (at most a whole screen).
inline constexpr PictureLimit adBanner{"own-ad banner", 2048, 512};
inline constexpr PictureLimit adIcon{"own-ad icon", 512, 512};
inline constexpr PictureLimit adScreenshot{"own-ad screenshot", 2048, 2048};
} // namespace PictureLimits

} // namespace eng
