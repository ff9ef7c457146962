#pragma once
// A screen of its own for ad pictures: a persistent root far from the game's
// view, with an orthographic camera (2 units tall, centred on the root) that
// draws only its layer over everything else; and the few pieces ad cards are
// made of (flat boxes, fitted pictures, labels) and this frame's taps, all in
// the root's local units (origin at the screen centre, y up).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/text_mesh.h"
#include "sdk/ads/ad_types.h"

namespace eng {
class Node;
class SpriteRenderer;
class Texture;
} // namespace eng

namespace zanu {

class AdOverlay {
public:
    /// A persistent root in the current world at (0, `_yOffset`) with its camera.
    static eng::Node* Build(const std::string& _name, int _layer, float _depth, float _yOffset);
    /// Width and height of the view in overlay units (height 2).
    static eng::Vec2 ViewSize();

    /// A flat box centred at `_center` (local to `_parent`); smaller z is nearer.
    static eng::SpriteRenderer* Box(eng::Node& _parent, const std::string& _name, eng::Vec2 _center, eng::Vec2 _size,
                                    eng::Color _color, float _z);
    /// Resizes and recolours a box made by Box.
    static void SetBox(eng::SpriteRenderer& _box, eng::Vec2 _center, eng::Vec2 _size);
    /// A picture slot; SetPicture fits a texture inside `_box` around `_center`, keeping its aspect.
    static eng::SpriteRenderer* Picture(eng::Node& _parent, const std::string& _name, float _z);
    static void SetPicture(eng::SpriteRenderer& _picture, std::shared_ptr<eng::Texture> _texture, eng::Vec2 _center,
                           eng::Vec2 _box);
    /// A text whose line is `_lineHeight` units high, anchored at `_at`; with `_maxWidth` > 0 a line
    /// wider than that is drawn smaller to fit.
    static eng::TextMesh* Label(eng::Node& _parent, const std::string& _name, eng::Vec2 _at, float _lineHeight,
                                eng::Color _color, eng::TextAnchor _anchor, float _z);
    static void SetLabel(eng::TextMesh& _label, const std::string& _text, eng::Vec2 _at, float _lineHeight,
                         float _maxWidth = 0);

    /// Fingers that went down this frame, in overlay units.
    static std::vector<eng::Vec2> Taps();
    static bool Inside(eng::Vec2 _point, eng::Vec2 _center, eng::Vec2 _size);
    /// The box a sprite renderer made by Box or SetPicture covers (centre and size), in overlay units.
    static bool Hit(const eng::SpriteRenderer& _shape, eng::Vec2 _point);
};

/// The centre of a strip of `_size` at the top or bottom edge (and left, centre or right) for a gravity.
eng::Vec2 StripCenter(EGravity _eGravity, eng::Vec2 _size);

} // namespace zanu
