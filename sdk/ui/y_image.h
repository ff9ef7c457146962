#pragma once
// Sprite wrappers of the SDK panels. YImage: a sprite display shown at a size (sliced images
// stretch to it). YImageWithBox: the same, with a tap area that always matches the drawn size.
// YImageOR: a source texture and the sprite image built from it (rebuilt on every orientation
// set-up, since the pixels per unit differ between portrait and landscape).
#include <memory>

#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"

namespace zanu {

class YImage {
public:
    virtual ~YImage() = default;
    eng::Ref<eng::SpriteRenderer> m_spRen;

    void SetSprite(std::shared_ptr<eng::Sprite> _sprite) { SetSprite(std::move(_sprite), {0, 0}); }
    virtual void SetSprite(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size);
    virtual void SetSize(eng::Vec2 _size);
    void SetColor(eng::Color _color);
    void SetAlpha(float _alpha);
};

class YImageWithBox : public YImage {
public:
    eng::Ref<eng::BoxCollider2D> mh_boxCollider2d;

    using YImage::SetSprite;
    void SetSprite(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size) override;
    void SetSize(eng::Vec2 _size) override;
};

class YImageOR {
public:
    std::shared_ptr<eng::Texture> mr_textureOR;

    const std::shared_ptr<eng::Sprite>& _getSprite() const { return mr_spriteOR; }
    void CreateSprite(eng::Vec2 _pivol, float _pixelPerUnit);
    /// With a nine-slice border of `_border` pixels on all four sides.
    void CreateSprite(eng::Vec2 _pivol, float _border, float _pixelPerUnit);

private:
    std::shared_ptr<eng::Sprite> mr_spriteOR;
};

} // namespace zanu
