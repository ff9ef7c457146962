#pragma once
// The description of every car image file and the cache of its bytes, texture
// and sprite. Images are packaged files "Images/<folder>/<name>.bytes" (PNG or
// JPEG), fetched by URL and decoded at run time; the same relative path is
// what the drawing plug-in reads.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/picture_limit.h"

namespace eng {
class Texture;
struct Sprite;
} // namespace eng

namespace game {

class Cars_Textures : public eng::Component {
public:
    /// Drawing scale of the plug-in; car sprites use half of it per world unit.
    static constexpr float PIXEL_PER_UNIT = 800;

    /// The shared washing images; the enumerator's name is the file name.
    enum class TEXTURE_TYPE : int {
        washing_dirt_brush = 0,
        washing_dirt_sprayer = 1,
        washing_dirt_wisp = 2,
        washing_foam = 3,
        washing_water = 4,
    };
    static std::string GetName(TEXTURE_TYPE tt);

    /// One image file and what was made from it.
    class ImgInfo {
    public:
        ImgInfo(std::string path, std::string filename, eng::PictureLimit limit = eng::PictureLimits::carLayer);

        std::string path;     ///< folder below "Images/"
        std::string filename; ///< file name without extension
        eng::PictureLimit limit; ///< what a picture for this place may cost; a larger one is not kept
        std::vector<std::uint8_t> imgLoadBytes;
        std::shared_ptr<eng::Texture> imgTexture;
        std::shared_ptr<eng::Sprite> imgSprite;
        std::vector<std::uint8_t> encodeToPNG;

        const std::vector<std::uint8_t>& ImgLoadBytes() const { return imgLoadBytes; }
        /// Bytes that arrive after the texture was asked for go into that same texture (and its
        /// sprite takes the new size), so whoever shows it sees the picture.
        void ImgLoadBytes(std::vector<std::uint8_t> bytes);
        /// "Images/" + path + "/" + filename + ".bytes".
        std::string GetImgPath() const;
        /// The fetch URL: file:// under the asset root (empty when the path leaves it).
        std::string GetAssetsPath() const;
        /// Decoded from the bytes on first use (4 x 4 and transparent when they do not decode).
        std::shared_ptr<eng::Texture> ImgTexture();
        /// The whole texture, pivot at the bottom centre, 400 pixels per unit.
        std::shared_ptr<eng::Sprite> ImgSprite();
        /// The texture encoded as PNG, made on first use.
        const std::vector<std::uint8_t>& EncodeToPNG();
        /// Lets go of the decoded picture (texture, sprite, PNG) when nothing but this record
        /// holds it; the kept file bytes decode it again on the next ImgTexture or ImgSprite.
        /// True when something was let go.
        bool ReleaseUnshown();
    };

    struct CarInfo {
        int carID = 0;
        std::shared_ptr<ImgInfo> bodyFront_ImgInfo;
        std::shared_ptr<ImgInfo> bodyBack_ImgInfo;
        /// Car-specific wheel images (filled by the loader).
        std::vector<std::shared_ptr<ImgInfo>> list_Wings_ImgInfo;
        bool _isLoadingComplete = false;

        bool IsLoadingComplete() const { return _isLoadingComplete; }
        void IsLoadingComplete(bool value) { _isLoadingComplete = value; }
        /// The car's wheel image of that file name, or null.
        std::shared_ptr<ImgInfo> GetWingInfo(const std::string& fileName) const;
    };

    static eng::Ref<Cars_Textures> instance;

    std::map<int, std::shared_ptr<ImgInfo>> dictionary_StickersImgInfo;
    std::map<TEXTURE_TYPE, std::shared_ptr<ImgInfo>> dictionary_CommonImgInfo;
    std::map<int, std::shared_ptr<CarInfo>> dictionary_CarImgInfo;

    const std::vector<std::shared_ptr<ImgInfo>>& List_VehicleTires() const { return list_VehicleTires; }
    void List_VehicleTires(std::vector<std::shared_ptr<ImgInfo>> value) { list_VehicleTires = std::move(value); }
    std::vector<std::shared_ptr<ImgInfo>>& MutableVehicleTires() { return list_VehicleTires; }

    /// Created and cached on first request, with its two body records.
    std::shared_ptr<CarInfo> GetCarInfo(int carID);
    std::shared_ptr<ImgInfo> GetCommonImgInfo(TEXTURE_TYPE tt);
    std::shared_ptr<ImgInfo> GetStickerImgInfo(int sId);
    /// A new, uncached record of a car-specific wheel image.
    static std::shared_ptr<ImgInfo> CreateVehicleWingImgInfo(int carID, const std::string& fileName);
    /// A new record in "Common".
    static std::shared_ptr<ImgInfo> CreateVehicleTiresImgInfo(const std::string& filename);
    /// The shared wheel whose file name is the name of the sprite's texture, or null.
    std::shared_ptr<ImgInfo> GetVehicleTiresImgInfo(const eng::Sprite* sprite) const;
    /// Ids of the cars whose images are all in, in id order.
    std::vector<int> GetLoadingCars() const;
    /// The cars' own pictures (bodies, wheels) that no car in a level shows are let go; the
    /// shared ones stay. Returns how many pictures were let go.
    int ReleaseUnshownCars();

    /// The fetch URL of a path relative to the asset root.
    static std::string AssetUrl(const std::string& relativePath);

protected:
    void awake() override;
    void onDestroy() override;

private:
    std::vector<std::shared_ptr<ImgInfo>> list_VehicleTires;
};

} // namespace game
