/*
 * Builds sprites and derives world size, texture coordinates and pivot-relative bounds from their
 * pixel rectangle. Nothing derived is stored, so a changed field takes effect at the next call.
 */
#include "engine/render/sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    Rect rect = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                        : Rect();
    return create(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       SpriteBorder border, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // The name has to be read before the texture pointer is moved from on the next line.
    if (name.empty() && texture) name = texture->name();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // A zero or negative scale would make every size infinite; fall back to the default.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    sprite->border = border;
    sprite->name = std::move(name);
    return sprite;
}

Vec2 Sprite::size() const {
    // The fallback is repeated here because the field is public and can change after create. A 200
    // by 100 pixel rect at 100 gives 2 by 1 units.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.w / ppu, rect.h / ppu};
}

Rect Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // A rect at x 64, 64 wide, in a 256 wide texture gives x 0.25 and width 0.25.
    return {rect.x / w, rect.y / h, rect.w / w, rect.h / h};
}

Rect Sprite::localBounds() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

} // namespace eng
