#pragma once
// The mark every ad carries so that a parent tells it from the game at a glance: the word for
// "ad" in the chosen language, white on a near-black plate with a white rim (legible on any
// picture, light or dark), 3.5 % of the screen's height (at least 3 %) and never under 18 pixels.
// The own-ad layouts draw it with AdMarker; the desktop plug-in's test ads use its size rule,
// caption and colours on their own overlay.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "sdk/ui/y_image.h"

namespace eng {
class Node;
class TextMesh;
} // namespace eng

namespace zanu {

class AdMarker {
public:
    static constexpr const char* kCaptionKey = "adsmarker";
    static constexpr float kMinScreenShare = 0.03f;
    static constexpr float kMinPixels = 18;
    /// Drawn a little above the least share, so the caption itself is easy to read.
    static constexpr float kScreenShare = 0.035f;
    static constexpr float kCaptionShare = 0.75f; ///< the caption's line height in plate heights
    static constexpr float kRimShare = 0.08f;     ///< the rim's width in plate heights
    static const eng::Color kPlate, kInk;

    /// The marker's height in units of a view 2 units tall, for a screen `_screenPixelsHigh` tall.
    static float Height(int _screenPixelsHigh);
    /// The caption in the chosen language ("AD" before the locales exist).
    static std::string Caption();
    /// The plate's size for a caption `_captionWidth` wide, at height `_height`.
    static eng::Vec2 PlateSize(float _captionWidth, float _height);

    /// Makes the rim, the plate and the caption under `_parent` at local `_pos`.
    void Build(eng::Node& _parent, eng::Vec3 _pos);
    /// Caption and size for the current language and screen; the point `_pivot` of the marker
    /// (0..1 on each axis, from its bottom-left) sits at its node's origin.
    void Layout(eng::Vec2 _pivot);

    eng::Ref<eng::Node> mh_trans;
    YImage mc_rim, mc_plate;
    eng::Ref<eng::TextMesh> mh_text;
    /// The plate's size (the rim lies around it).
    eng::Vec2 _size() const { return m_size; }

private:
    eng::Vec2 m_size;
};

} // namespace zanu
