/*
 * Gives a car object its pictures: body and wheel sprites come from the Cars_Textures catalogue,
 * while the canvas and the dirty wheel layers are textures made for this one object. Init fills
 * carInfo on its first successful run, and that pointer then marks the object as set up. After
 * ReleaseBodyImages, another Init fetches the body sprites again through the same carInfo.
 */
#include "game/cars/car_paint_sprites.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace game {
namespace {

// Half the catalogue constant: a texture shown with it is twice as wide in world units as with the
// full value.
constexpr float kPixelsPerUnit = Cars_Textures::PIXEL_PER_UNIT * 0.5f;

// The rect is read from the texture before the pointer is moved away. The pivot {0.5, 0} is
// halfway along x and at zero in y.
std::shared_ptr<eng::Sprite> WholeSprite(std::shared_ptr<eng::Texture> texture, const std::string& name) {
    const eng::Rect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return eng::Sprite::create(std::move(texture), rect, {0.5f, 0}, kPixelsPerUnit, {}, name);
}

std::string NameOf(const eng::Sprite* sprite) {
    if (!sprite) return "wheel";
    if (!sprite->name.empty()) return sprite->name;
    return sprite->texture ? sprite->texture->name() : "wheel";
}

} // namespace

std::shared_ptr<eng::Sprite> Car_PaintSprites::CreateCanvas(const eng::Texture& back) {
    auto canvas = std::make_shared<eng::Texture>(back.width(), back.height(), "canvas");
    canvas->setWrapMode(eng::WrapMode::Clamp);
    canvas->setFilterMode(eng::FilterMode::Bilinear);
    return WholeSprite(std::move(canvas), "canvas");
}

std::shared_ptr<eng::Sprite> Car_PaintSprites::CreateSurface(Cars_Textures::ImgInfo& image, const std::string& name) {
    // Decoded from the PNG copy, so nothing drawn here reaches the shared image.
    auto texture = std::make_shared<eng::Texture>(4, 4, name);
    // A failed decode is logged, and the sprite is still built on the texture as it stands, so
    // callers get a sprite either way.
    if (!texture->loadImage(image.EncodeToPNG()))
        eng::Log::error("Car_PaintSprites: no wheel surface from ", image.GetImgPath());
    texture->setName(name);
    texture->setWrapMode(eng::WrapMode::Clamp);
    texture->setFilterMode(eng::FilterMode::Bilinear);
    return WholeSprite(std::move(texture), name);
}

// Drops just this object's hold on the two body sprites; carInfo, the canvas and the wheel
// surfaces stay, so the drawing survives.
void Car_PaintSprites::ReleaseBodyImages() {
    if (bodyBack_SR) bodyBack_SR->sprite.reset();
    if (bodyFront_SR) bodyFront_SR->sprite.reset();
}

void Car_PaintSprites::Init(int caID, bool isBg) {
    // On this path caID and isBg are not read: an object keeps the car it was first set up for.
    if (carInfo) {
        if (bodyBack_SR && !bodyBack_SR->sprite) bodyBack_SR->sprite = carInfo->bodyBack_ImgInfo->ImgSprite();
        if (bodyFront_SR && !bodyFront_SR->sprite) bodyFront_SR->sprite = carInfo->bodyFront_ImgInfo->ImgSprite();
        return;
    }
    Cars_Textures* textures = Cars_Textures::instance.get();
    if (!textures) {
        eng::Log::error("Car_PaintSprites: no car catalogue images");
        return;
    }
    carInfo = textures->GetCarInfo(caID);
    if (bodyBack_SR) bodyBack_SR->sprite = carInfo->bodyBack_ImgInfo->ImgSprite();
    if (bodyFront_SR) bodyFront_SR->sprite = carInfo->bodyFront_ImgInfo->ImgSprite();
    if (!isBg && canvas_SR) canvas_SR->sprite = CreateCanvas(*carInfo->bodyBack_ImgInfo->ImgTexture());
    for (auto& wheel : list_WhellsInfo) {
        eng::SpriteRenderer* img = wheel.imgSR.get();
        eng::SpriteRenderer* dirty = wheel.dirtySR.get();
        if (wheel.textureName.empty()) {
            // The sprite set on the template is the key to the shared image, so each renderer is
            // looked up before its sprite is replaced. With no match the template's sprite stays.
            if (img)
                if (auto shared = textures->GetVehicleTiresImgInfo(img->sprite.get())) img->sprite = shared->ImgSprite();
            if (!isBg && dirty)
                if (auto shared = textures->GetVehicleTiresImgInfo(dirty->sprite.get()))
                    dirty->sprite = CreateSurface(*shared, NameOf(dirty->sprite.get()));
        } else {
            auto own = carInfo->GetWingInfo(wheel.textureName);
            // A missing image costs this wheel alone its pictures; the loop goes on with the next
            // one.
            if (!own) {
                eng::Log::error("Car_PaintSprites: car ", caID, " has no wheel image ", wheel.textureName);
                continue;
            }
            if (img) img->sprite = own->ImgSprite();
            if (!isBg && dirty) dirty->sprite = CreateSurface(*own, NameOf(img ? img->sprite.get() : nullptr));
        }
    }
}

} // namespace game
