/*
 * Keeps a record for each image file and makes its texture, sprite and PNG only when they are
 * asked for. Records of cars, shared patterns and stickers are cached under their id, while wheel
 * records are new at each call and belong to whoever asked. Bytes and texture may come in either
 * order: ImgTexture decodes what is there, and ImgLoadBytes fills a texture handed out earlier.
 * Releasing drops the decoded forms but not the bytes, so the picture can be made from them again.
 */
#include "game/cars/cars_textures.h"

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace game {

eng::Ref<Cars_Textures> Cars_Textures::instance;

// These strings become file names through GetImgPath, so they must match the packaged files letter
// for letter.
std::string Cars_Textures::GetName(TEXTURE_TYPE tt) {
    switch (tt) {
    case TEXTURE_TYPE::washing_dirt_brush: return "washing_dirt_brush";
    case TEXTURE_TYPE::washing_dirt_sprayer: return "washing_dirt_sprayer";
    case TEXTURE_TYPE::washing_dirt_wisp: return "washing_dirt_wisp";
    case TEXTURE_TYPE::washing_foam: return "washing_foam";
    case TEXTURE_TYPE::washing_water: return "washing_water";
    }
    return {};
}

std::string Cars_Textures::AssetUrl(const std::string& relativePath) {
    const auto url = eng::Resources::current().fileUrl(relativePath);
    // The empty result is the only sign of failure a caller gets, so test for it before fetching.
    if (!url) {
        eng::Log::error("Cars_Textures: '", relativePath, "' is not under the asset root");
        return {};
    }
    return *url;
}

// --- ImgInfo

Cars_Textures::ImgInfo::ImgInfo(std::string path_, std::string filename_, eng::PictureLimit limit_)
    : path(std::move(path_)), filename(std::move(filename_)), limit(limit_) {}

std::string Cars_Textures::ImgInfo::GetImgPath() const { return "Images/" + path + "/" + filename + ".bytes"; }

std::string Cars_Textures::ImgInfo::GetAssetsPath() const { return AssetUrl(GetImgPath()); }

std::shared_ptr<eng::Texture> Cars_Textures::ImgInfo::ImgTexture() {
    if (imgTexture) return imgTexture;
    // The small texture is handed out even while there are no bytes; holders keep this same
    // object, which ImgLoadBytes fills later.
    imgTexture = std::make_shared<eng::Texture>(4, 4, filename);
    imgTexture->setWrapMode(eng::WrapMode::Clamp);
    imgTexture->setFilterMode(eng::FilterMode::Bilinear);
    // Having no bytes yet is a normal state and passes silently; bytes that are refused are
    // logged.
    if (!imgLoadBytes.empty() && !imgTexture->loadImage(imgLoadBytes, limit))
        eng::Log::error("Cars_Textures: ", GetImgPath(), " is not shown");
    // GetVehicleTiresImgInfo finds a wheel by its texture's name, so the name must equal the file
    // name after loading too.
    imgTexture->setName(filename);
    return imgTexture;
}

void Cars_Textures::ImgInfo::ImgLoadBytes(std::vector<std::uint8_t> bytes) {
    imgLoadBytes = std::move(bytes);
    // Without a texture there is nothing to refresh: the first ImgTexture call will decode these
    // bytes.
    if (!imgTexture || imgLoadBytes.empty()) return;
    if (!imgTexture->loadImage(imgLoadBytes)) {
        eng::Log::error("Cars_Textures: ", GetImgPath(), " does not decode");
        return;
    }
    imgTexture->setName(filename);
    // The cached PNG was made from the earlier picture; emptying it makes EncodeToPNG encode
    // again.
    encodeToPNG.clear();
    // A sprite made over the 4 x 4 placeholder would show just that corner of, say, a 600 x 300
    // picture, so its rect takes the new size.
    if (imgSprite)
        imgSprite->rect = {0, 0, static_cast<float>(imgTexture->width()), static_cast<float>(imgTexture->height())};
}

std::shared_ptr<eng::Sprite> Cars_Textures::ImgInfo::ImgSprite() {
    if (imgSprite) return imgSprite;
    auto texture = ImgTexture();
    // 800 * 0.5 is 400 pixels per unit, so a picture 600 pixels wide spans 1.5 world units.
    imgSprite = eng::Sprite::create(texture, {0, 0, static_cast<float>(texture->width()),
                                              static_cast<float>(texture->height())},
                                    {0.5f, 0}, PIXEL_PER_UNIT * 0.5f, {}, filename);
    return imgSprite;
}

const std::vector<std::uint8_t>& Cars_Textures::ImgInfo::EncodeToPNG() {
    // Empty doubles as "not made yet". The returned reference keeps its content until new bytes or
    // a release clear it.
    if (encodeToPNG.empty()) encodeToPNG = ImgTexture()->encodeToPng();
    return encodeToPNG;
}

bool Cars_Textures::ImgInfo::ReleaseUnshown() {
    if (!imgTexture) return false;
    // Held by this record and, when made, by its own sprite: nobody else shows it.
    const long ownHolds = imgSprite ? 2 : 1;
    // Both counts are needed: an outside holder of the sprite raises the sprite's count to 2 but
    // leaves the texture's at 2, while an outside holder of the texture raises that one to 3.
    // Either keeps the picture.
    if (imgTexture.use_count() != ownHolds || (imgSprite && imgSprite.use_count() != 1)) return false;
    imgSprite.reset();
    imgTexture.reset();
    encodeToPNG = {};
    return true;
}

int Cars_Textures::ReleaseUnshownCars() {
    int released = 0;
    for (auto& [id, car] : dictionary_CarImgInfo) {
        if (!car) continue;
        for (ImgInfo* image : {car->bodyFront_ImgInfo.get(), car->bodyBack_ImgInfo.get()})
            if (image && image->ReleaseUnshown()) ++released;
        for (const auto& wheel : car->list_Wings_ImgInfo)
            if (wheel && wheel->ReleaseUnshown()) ++released;
    }
    return released;
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::CarInfo::GetWingInfo(const std::string& fileName) const {
    for (const auto& w : list_Wings_ImgInfo)
        if (w && w->filename == fileName) return w;
    return nullptr;
}

// --- Cars_Textures

void Cars_Textures::awake() { instance = eng::Ref<Cars_Textures>(this); }

void Cars_Textures::onDestroy() {
    // Another component may have published itself since; its instance must stay.
    if (instance.get() == this) instance.reset();
}

std::shared_ptr<Cars_Textures::CarInfo> Cars_Textures::GetCarInfo(int carID) {
    // A new id gets an empty slot here, filled at once. Car 3 gets
    // "Images/Cars/v_3/v_front3.bytes" and "v_back3.bytes" beside it.
    auto& slot = dictionary_CarImgInfo[carID];
    if (!slot) {
        slot = std::make_shared<CarInfo>();
        slot->carID = carID;
        const std::string folder = "Cars/v_" + std::to_string(carID);
        slot->bodyFront_ImgInfo = std::make_shared<ImgInfo>(folder, "v_front" + std::to_string(carID));
        slot->bodyBack_ImgInfo = std::make_shared<ImgInfo>(folder, "v_back" + std::to_string(carID));
    }
    return slot;
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::GetCommonImgInfo(TEXTURE_TYPE tt) {
    auto& slot = dictionary_CommonImgInfo[tt];
    if (!slot) slot = std::make_shared<ImgInfo>("Common", GetName(tt), eng::PictureLimits::pattern);
    return slot;
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::GetStickerImgInfo(int sId) {
    auto& slot = dictionary_StickersImgInfo[sId];
    if (!slot)
        slot = std::make_shared<ImgInfo>("Stickers", "painting_sticker_" + std::to_string(sId), eng::PictureLimits::sticker);
    return slot;
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::CreateVehicleWingImgInfo(int carID,
                                                                               const std::string& fileName) {
    return std::make_shared<ImgInfo>("Cars/v_" + std::to_string(carID), fileName, eng::PictureLimits::wheel);
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::CreateVehicleTiresImgInfo(const std::string& filename) {
    return std::make_shared<ImgInfo>("Common", filename, eng::PictureLimits::wheel);
}

std::shared_ptr<Cars_Textures::ImgInfo> Cars_Textures::GetVehicleTiresImgInfo(const eng::Sprite* sprite) const {
    if (!sprite || !sprite->texture) return nullptr;
    // The match is by texture name, so it works for a sprite that was not made by these records.
    for (const auto& t : list_VehicleTires)
        if (t && t->filename == sprite->texture->name()) return t;
    return nullptr;
}

std::vector<int> Cars_Textures::GetLoadingCars() const {
    std::vector<int> ids;
    for (const auto& [id, info] : dictionary_CarImgInfo)
        if (info && info->IsLoadingComplete()) ids.push_back(id);
    return ids;
}

} // namespace game
