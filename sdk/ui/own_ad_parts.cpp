/*
 * Builds picture slots, sprites and texts for the own-ad layouts. Picture only prepares an empty
 * display; Cut or Whole makes a sprite, and ShowNatural puts it into the slot.
 */
#include "sdk/ui/own_ad_parts.h"

#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ui/ui_parts.h"

namespace zanu::own_ad {

eng::Node* Picture(eng::Node& _parent, const std::string& _name, eng::Vec3 _pos, YImage& _image) {
    eng::Node* n = _parent.createChild(_name);
    n->setLocalPosition(_pos);
    _image.m_spRen = eng::Ref<eng::SpriteRenderer>(n->add<eng::SpriteRenderer>());
    return n;
}

std::shared_ptr<eng::Sprite> Cut(const std::shared_ptr<eng::Texture>& _texture, float _w, float _h, eng::Vec2 _pivot,
                                 float _pixelsPerUnit) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!_texture || !(_pixelsPerUnit > 0)) return nullptr;
    return eng::Sprite::create(_texture, eng::Rect{0, 0, _w, _h}, _pivot, _pixelsPerUnit);
}

std::shared_ptr<eng::Sprite> Whole(const std::shared_ptr<eng::Texture>& _texture, eng::Vec2 _pivot,
                                   float _pixelsPerUnit) {
    // Checked before Cut does so itself, because the width and height are read first.
    if (!_texture) return nullptr;
    return Cut(_texture, static_cast<float>(_texture->width()), static_cast<float>(_texture->height()), _pivot,
               _pixelsPerUnit);
}

void ShowNatural(YImage& _image, std::shared_ptr<eng::Sprite> _sprite) {
    // The size is taken in its own statement, before the move below empties the pointer.
    const eng::Vec2 size = _sprite ? _sprite->size() : eng::Vec2{0, 0};
    _image.SetSprite(std::move(_sprite), size);
}

eng::TextMesh* Text(eng::Node& _parent, const std::string& _name, eng::Vec3 _pos, float _heightPerPoint,
                    eng::Color _color) {
    eng::TextMesh* t = ui::Text(_parent, _name, _pos, 0.1f, _color);
    // Line height = font size x character size x 0.1 (the text's pixel-to-world scale).
    t->characterSize = _heightPerPoint / 0.1f;
    return t;
}

} // namespace zanu::own_ad
