#pragma once
// Small helpers of the own-ad layouts: a picture slot, a sprite cut from one of the layouts'
// textures, and a text sized by font points.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/y_image.h"

namespace zanu::own_ad {

/// A sprite display at local `_pos` under `_parent`, kept in `_image`; returns its node.
eng::Node* Picture(eng::Node& _parent, const std::string& _name, eng::Vec3 _pos, YImage& _image);
/// A sprite of the pixel rectangle (0, 0, `_w`, `_h`) of `_texture` (null without a texture).
std::shared_ptr<eng::Sprite> Cut(const std::shared_ptr<eng::Texture>& _texture, float _w, float _h, eng::Vec2 _pivot,
                                 float _pixelsPerUnit);
/// A sprite of the whole texture (null without a texture or without a scale).
std::shared_ptr<eng::Sprite> Whole(const std::shared_ptr<eng::Texture>& _texture, eng::Vec2 _pivot,
                                   float _pixelsPerUnit);
/// Shows `_sprite` at its own size (nothing when null).
void ShowNatural(YImage& _image, std::shared_ptr<eng::Sprite> _sprite);
/// A text in the SDK's font whose line is `_heightPerPoint` world units per point of font size.
eng::TextMesh* Text(eng::Node& _parent, const std::string& _name, eng::Vec3 _pos, float _heightPerPoint,
                    eng::Color _color);

} // namespace zanu::own_ad
