/*
 * Creates child nodes with their components attached and set up, so a layout states only place,
 * size and colour.
 */
#include "sdk/ui/ui_parts.h"

#include "sdk/ui/layouts.h"

namespace zanu::ui {

namespace {
constexpr int kFontPixels = 48;
}

eng::TextMesh* Text(eng::Node& parent, const std::string& name, eng::Vec3 pos, float height, eng::Color color,
                    eng::TextAnchor anchor) {
    eng::Node* n = parent.createChild(name);
    n->setLocalPosition(pos);
    auto* t = n->add<eng::TextMesh>();
    t->font = Layouts::Font();
    t->fontSize = kFontPixels;
    // Divides the height by 48 * 0.1 = 4.8, so a height of 0.24 gives a character size of 0.05.
    t->characterSize = height / (kFontPixels * 0.1f);
    t->anchor = anchor;
    t->alignment = eng::TextAlignment::Center;
    t->color = color;
    return t;
}

eng::Node* Image(eng::Node& parent, const std::string& name, eng::Vec3 pos, YImageWithBox& image, bool tapArea,
                 eng::Color color) {
    eng::Node* n = parent.createChild(name);
    n->setLocalPosition(pos);
    auto* s = n->add<eng::SpriteRenderer>();
    s->color = color;
    // Binds the caller's wrapper to the new renderer; the sprite and its size come later, through
    // the wrapper.
    image.m_spRen = eng::Ref<eng::SpriteRenderer>(s);
    if (tapArea) image.mh_boxCollider2d = eng::Ref<eng::BoxCollider2D>(n->add<eng::BoxCollider2D>());
    return n;
}

} // namespace zanu::ui
