#pragma once
// Small builders shared by the panel layouts: a text, an image with an optional tap area, a button.
#include <string>

#include "engine/core/node.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/a_button.h"
#include "sdk/ui/y_image.h"

namespace zanu::ui {

/// A text `height` world units tall (one line) at local `pos` under `parent`, in the SDK's font.
eng::TextMesh* Text(eng::Node& parent, const std::string& name, eng::Vec3 pos, float height,
                    eng::Color color = eng::Color{0.2f, 0.22f, 0.3f, 1},
                    eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter);
/// A sprite display at local `pos`; with `tapArea` a box collider of the drawn size too.
eng::Node* Image(eng::Node& parent, const std::string& name, eng::Vec3 pos, YImageWithBox& image, bool tapArea,
                 eng::Color color = eng::Color::white());
/// A press-animated button with a background image and a caption.
template <class B> B* Button(eng::Node& parent, const std::string& name, eng::Vec3 pos, EButtonSettings what,
                             YImageWithBox& image, eng::Color color = eng::Color::white()) {
    eng::Node* n = Image(parent, name, pos, image, true, color);
    B* b = n->add<B>();
    b->me_button = what;
    return b;
}

} // namespace zanu::ui
