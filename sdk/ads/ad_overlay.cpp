/*
 * Builds a screen-sized layer for ads with its boxes, pictures and texts, and turns touches into
 * the same units so they can be tested against those shapes. Build comes first: Box, Picture and
 * Label hang their nodes under a parent and copy its layer, which has to be the one the camera
 * draws. The Set calls then place and size those pieces, keeping each node's z. Units come from
 * ViewSize, which reads the screen at each call, so a layout must be set again after the screen
 * size changes.
 */
#include "sdk/ads/ad_overlay.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/resources.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/font_locator.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace zanu {
namespace {
constexpr float kCameraZ = -10;

std::shared_ptr<eng::Texture> WhitePixel() {
    static std::shared_ptr<eng::Texture> white = [] {
        auto t = std::make_shared<eng::Texture>(1, 1, "ad_overlay_white");
        t->fill({255, 255, 255, 255});
        return t;
    }();
    return white;
}

std::shared_ptr<eng::Font> LabelFont() {
    static std::shared_ptr<eng::Font> font;
    // While no font has loaded this stays null and the next label tries again; once loaded, the
    // labels share it.
    if (!font) {
        const std::string assets = eng::Resources::current().root().string();
        const std::string bold = eng::FontLocator::find("Comfortaa-Bold.ttf", assets);
        font = bold.empty() ? eng::FontLocator::loadDefaultChain(assets) : eng::Font::load(bold);
    }
    return font;
}
} // namespace

eng::Node* AdOverlay::Build(const std::string& _name, int _layer, float _depth, float _yOffset) {
    eng::World& world = eng::World::current();
    eng::Node* root = world.createNode(_name);
    world.setPersistent(root);
    root->setPosition({0, _yOffset, 0});
    root->setLayer(_layer);
    eng::Node* cameraNode = root->createChild(_name + " Camera");
    cameraNode->setLocalPosition({0, 0, kCameraZ});
    auto* camera = cameraNode->add<eng::Camera>();
    // Half the view's height, which gives the 2 units ViewSize counts on; changing one without the
    // other would misplace boxes and taps.
    camera->orthographicSize = 1;
    camera->depth = _depth;
    camera->cullingMask = eng::Camera::layerBit(_layer);
    camera->clearFlags = eng::CameraClear::Nothing;
    return root;
}

eng::Vec2 AdOverlay::ViewSize() {
    // A height of 0 is raised to 1 so the division below stays valid. At 1920 by 1080 the width is
    // 2 * 1920 / 1080, about 3.56.
    const float h = static_cast<float>(std::max(1, eng::Screen::height()));
    return {2.0f * static_cast<float>(std::max(1, eng::Screen::width())) / h, 2.0f};
}

eng::SpriteRenderer* AdOverlay::Box(eng::Node& _parent, const std::string& _name, eng::Vec2 _center, eng::Vec2 _size,
                                    eng::Color _color, float _z) {
    eng::Node* n = _parent.createChild(_name);
    n->setLayer(_parent.layer());
    n->setLocalPosition({_center.x, _center.y, _z});
    auto* box = n->add<eng::SpriteRenderer>();
    // One pixel at one pixel per unit makes a 1 by 1 sprite, so the node's scale is directly the
    // box's size in units.
    box->sprite = eng::Sprite::create(WhitePixel(), {0.5f, 0.5f}, 1.0f);
    box->color = _color;
    SetBox(*box, _center, _size);
    return box;
}

void AdOverlay::SetBox(eng::SpriteRenderer& _box, eng::Vec2 _center, eng::Vec2 _size) {
    eng::Node& n = _box.node();
    n.setLocalPosition({_center.x, _center.y, n.localPosition().z});
    n.setLocalScale({_size.x, _size.y, 1});
}

eng::SpriteRenderer* AdOverlay::Picture(eng::Node& _parent, const std::string& _name, float _z) {
    eng::Node* n = _parent.createChild(_name);
    n->setLayer(_parent.layer());
    n->setLocalPosition({0, 0, _z});
    return n->add<eng::SpriteRenderer>();
}

void AdOverlay::SetPicture(eng::SpriteRenderer& _picture, std::shared_ptr<eng::Texture> _texture, eng::Vec2 _center,
                           eng::Vec2 _box) {
    eng::Node& n = _picture.node();
    n.setLocalPosition({_center.x, _center.y, n.localPosition().z});
    // Without a usable texture or any room the slot is emptied, and Hit then returns false for it.
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0 || _box.x <= 0 || _box.y <= 0) {
        _picture.sprite.reset();
        return;
    }
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    // The smaller ratio fits both sides: a 200 by 100 texture in a 1 by 1 box gets min(0.005,
    // 0.01) = 0.005 and is drawn 1 wide and 0.5 high. The checks above keep it over zero, as it is
    // inverted below.
    const float unitsPerPixel = std::min(_box.x / w, _box.y / h);
    _texture->setFilterMode(eng::FilterMode::Bilinear);
    _picture.sprite = eng::Sprite::create(std::move(_texture), {0.5f, 0.5f}, 1.0f / unitsPerPixel);
}

eng::TextMesh* AdOverlay::Label(eng::Node& _parent, const std::string& _name, eng::Vec2 _at, float _lineHeight,
                                eng::Color _color, eng::TextAnchor _anchor, float _z) {
    eng::Node* n = _parent.createChild(_name);
    n->setLayer(_parent.layer());
    n->setLocalPosition({_at.x, _at.y, _z});
    auto* text = n->add<eng::TextMesh>();
    text->font = LabelFont();
    text->color = _color;
    text->anchor = _anchor;
    SetLabel(*text, "", _at, _lineHeight);
    return text;
}

void AdOverlay::SetLabel(eng::TextMesh& _label, const std::string& _text, eng::Vec2 _at, float _lineHeight,
                         float _maxWidth) {
    eng::Node& n = _label.node();
    n.setLocalPosition({_at.x, _at.y, n.localPosition().z});
    // Rasterised at about the screen's pixel size of one line, so it stays sharp.
    const int pixels = std::clamp(static_cast<int>(_lineHeight * 0.5f * static_cast<float>(eng::Screen::height())), 8,
                                  eng::Font::kMaxPixelSize);
    _label.fontSize = pixels;
    // Derived from the final pixel size, so rounding and clamping change the sharpness but not the
    // height of the line. A 0.125 line at 50 pixels gets 0.125 / 5 = 0.025.
    _label.characterSize = _lineHeight / (static_cast<float>(pixels) * 0.1f);
    _label.text = _text;
    if (_maxWidth <= 0) return;
    // A narrow (portrait) screen: the line shrinks to the room there is instead of running off it.
    const float width = _label.measureWidth(_text);
    // The inner call passes no maximum, so it goes just one level deep. A width of 3 against a
    // maximum of 1.5 halves the line height.
    if (width > _maxWidth) SetLabel(_label, _text, _at, _lineHeight * _maxWidth / width);
}

std::vector<eng::Vec2> AdOverlay::Taps() {
    std::vector<eng::Vec2> out;
    eng::Input* input = eng::Input::current();
    if (!input) return out;
    const eng::Vec2 view = ViewSize();
    const float w = static_cast<float>(std::max(1, eng::Screen::width()));
    const float h = static_cast<float>(std::max(1, eng::Screen::height()));
    // Screen positions become offsets from the centre: three quarters across a 1920 by 1080 screen
    // gives (0.75 - 0.5) * 3.56, about 0.89. A finger held down counts only in the frame it began.
    for (const eng::Touch& t : input->touches())
        if (t.phase == eng::TouchPhase::Began)
            out.push_back({(t.position.x / w - 0.5f) * view.x, (t.position.y / h - 0.5f) * view.y});
    return out;
}

bool AdOverlay::Inside(eng::Vec2 _point, eng::Vec2 _center, eng::Vec2 _size) {
    return std::abs(_point.x - _center.x) <= _size.x * 0.5f && std::abs(_point.y - _center.y) <= _size.y * 0.5f;
}

// Works in the parent's local units and adds no parent position or scale, so the shape must hang
// directly under the node whose origin the point uses, as the root is for Taps.
bool AdOverlay::Hit(const eng::SpriteRenderer& _shape, eng::Vec2 _point) {
    if (!_shape.sprite || !_shape.node().activeInHierarchy()) return false;
    const eng::Node& n = _shape.node();
    const eng::Vec3 p = n.localPosition(), s = n.localScale();
    const eng::Vec2 size = _shape.sprite->size();
    return Inside(_point, {p.x, p.y}, {size.x * s.x, size.y * s.y});
}

eng::Vec2 StripCenter(EGravity _eGravity, eng::Vec2 _size) {
    const eng::Vec2 view = AdOverlay::ViewSize();
    const bool top = _eGravity == EGravity::TOP || _eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::TOP_RIGHT;
    float x = 0;
    if (_eGravity == EGravity::TOP_LEFT || _eGravity == EGravity::BOTTOM_LEFT) x = -view.x / 2 + _size.x / 2;
    if (_eGravity == EGravity::TOP_RIGHT || _eGravity == EGravity::BOTTOM_RIGHT) x = view.x / 2 - _size.x / 2;
    // The edges lie at 1 and -1, and half the height brings the whole strip into view: one 0.2
    // high is centred at 0.9 or -0.9.
    return {x, top ? 1 - _size.y / 2 : -1 + _size.y / 2};
}

} // namespace zanu
