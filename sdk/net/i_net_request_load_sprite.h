#pragma once
// Image downloads of the transport: a plain GET decoded into a texture, or a
// sprite covering the whole texture. The callbacks get null on any failure.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/picture_limit.h"

namespace eng {
class Texture;
struct Sprite;
} // namespace eng

namespace zanu {

using Dl_OnLoadTexture = std::function<void(std::shared_ptr<eng::Texture> _texture)>;
using Dl_OnLoadSprite = std::function<void(std::shared_ptr<eng::Sprite> _sprite)>;

class INetRequestLoadSprite {
public:
    virtual ~INetRequestLoadSprite() = default;
    /// A picture over `_limit` (what it is for) is refused before it is decoded: null.
    virtual void LoadTexture(const std::string& _url, Dl_OnLoadTexture _onLoad,
                             const eng::PictureLimit& _limit = eng::PictureLimits::any) = 0;
    virtual void LoadSprite(const std::string& _url, float _pixelsPerUnit, eng::Vec2 _pivot,
                            Dl_OnLoadSprite _onLoad) = 0;
    /// Pivot at the centre.
    virtual void LoadSprite(const std::string& _url, float _pixelsPerUnit, Dl_OnLoadSprite _onLoad) = 0;
};

} // namespace zanu
