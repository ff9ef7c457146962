#pragma once
// Puts the loaded car images on the car's sprites and makes the surfaces the
// drawing plug-in draws on: a blank canvas over the body and a private copy
// of every wheel image. Runs once per car object.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/cars/car_draw_plugin_whell_info.h"
#include "game/cars/cars_textures.h"

namespace game {

class Car_PaintSprites : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> bodyBack_SR;
    eng::Ref<eng::SpriteRenderer> bodyFront_SR;
    eng::Ref<eng::SpriteRenderer> canvas_SR;
    std::vector<Car_DrawPlugin_WhellInfo> list_WhellsInfo;
    std::shared_ptr<Cars_Textures::CarInfo> carInfo;

    /// Background cars (`isBg`) get their images but no canvas and no wheel surfaces. Once made,
    /// it only puts back body images let go of.
    void Init(int caID, bool isBg);
    /// A background car taken off the road lets go of its body images, so the catalogue can let
    /// go of pictures no car shows (Init shows them again).
    void ReleaseBodyImages();

    /// A new transparent canvas the size of `back`, named "canvas".
    static std::shared_ptr<eng::Sprite> CreateCanvas(const eng::Texture& back);
    /// A private copy of an image as a sprite named `name` (texture too).
    static std::shared_ptr<eng::Sprite> CreateSurface(Cars_Textures::ImgInfo& image, const std::string& name);
};

} // namespace game
