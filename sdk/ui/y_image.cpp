/*
 * Passes sprite, size and colour on to a renderer, and skips that when none is bound. SetSprite
 * also sets the size through a virtual call, which lets a wrapper with a tap box keep the box in
 * step.
 */
#include "sdk/ui/y_image.h"

namespace zanu {

void YImage::SetSprite(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size) {
    if (eng::SpriteRenderer* s = m_spRen.get()) s->sprite = std::move(_sprite);
    SetSize(_size);
}

void YImage::SetSize(eng::Vec2 _size) {
    eng::SpriteRenderer* s = m_spRen.get();
    if (!s) return;
    s->size = _size;
    // A size given means the image is drawn at that size (nine-slice when it has a border).
    s->drawMode = (_size.x > 0 || _size.y > 0) ? eng::SpriteDrawMode::Sliced : eng::SpriteDrawMode::Simple;
}

void YImage::SetColor(eng::Color _color) {
    if (eng::SpriteRenderer* s = m_spRen.get()) s->color = _color;
}

void YImage::SetAlpha(float _alpha) {
    if (eng::SpriteRenderer* s = m_spRen.get()) s->color.a = _alpha;
}

void YImageWithBox::SetSprite(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size) {
    // The base method calls this class's SetSize, so the box is updated without a further step
    // here.
    YImage::SetSprite(std::move(_sprite), _size);
}

void YImageWithBox::SetSize(eng::Vec2 _size) {
    YImage::SetSize(_size);
    if (eng::BoxCollider2D* b = mh_boxCollider2d.get()) b->size = _size;
}

void YImageOR::CreateSprite(eng::Vec2 _pivol, float _pixelPerUnit) { CreateSprite(_pivol, 0, _pixelPerUnit); }

void YImageOR::CreateSprite(eng::Vec2 _pivol, float _border, float _pixelPerUnit) {
    if (!mr_textureOR) {
        // Drops the old sprite, so a removed texture does not leave its image behind.
        mr_spriteOR = nullptr;
        return;
    }
    const eng::Rect whole{0, 0, static_cast<float>(mr_textureOR->width()), static_cast<float>(mr_textureOR->height())};
    // Makes a new sprite object. Renderers given the earlier one keep it until SetSprite is called
    // on them again.
    mr_spriteOR = eng::Sprite::create(mr_textureOR, whole, _pivol, _pixelPerUnit,
                                      eng::SpriteBorder{_border, _border, _border, _border});
}

} // namespace zanu
