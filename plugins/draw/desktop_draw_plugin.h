#pragma once
// The desktop drawing plug-in: answers the calls of the device object
// "com.zanu.drimble.GCar" by method name and does the washing and painting
// in the textures it is handed by handle. Images are read by path relative
// to the asset root only; a path that leaves it, a missing or damaged file
// logs an error and the operation is skipped.
//
// Washing: the body carries mud, dust, foam and water, the wheels grime. The
// wisp soaps: it lays foam and loosens the dirt under it (the dirt lightens);
// the sprayer rinses: foam and the dirt it loosened come off where the water
// lands (unsoaped mud takes several passes), water stays; on wheels it
// removes the grime, as the wheel brush does. In the automatic wash a soap
// front runs ahead of the water line, the water line rinses everything above
// it, and one canvas height (800 units) above it the drying front removes the
// water. Painting: the brush lays the colour inside the body; a sticker lands at
// the touch, or as near it as shows the most of it (not under a window, a
// wheel or off the body).
//
// Clean report: when the body or a wheel has lost all but a small share of
// its dirt, the plug-in calls "onPartClean" on the proxy it was created with,
// once per part: ("body", 0) or ("wheel", n). A client that does not listen
// misses nothing else.
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/device_objects.h"
#include "engine/render/color32.h"
#include "engine/render/image_codec.h"
#include "plugins/draw/clean_watch.h"
#include "plugins/draw/dab_stamp.h"
#include "plugins/draw/paint_surface.h"

namespace drawplugin {

class DesktopDrawPlugin : public eng::IDeviceObject {
public:
    static constexpr const char* kClassName = "com.zanu.drimble.GCar";
    /// Image files larger than this are refused.
    static constexpr std::uintmax_t kMaxImageBytes = 8u << 20;
    /// Plug-in units between the water line and the drying front above it.
    static constexpr float kDryFrontAbove = 800;
    /// Plug-in units the automatic wash's soap front runs ahead of (below) the water line.
    static constexpr float kFoamFrontAhead = 140;
    /// The callback a clean part reports by.
    static constexpr const char* kPartCleanCallback = "onPartClean";
    /// Share (of 255) of the dirt one dab takes off: the wisp loosens dust and mud under its
    /// foam; the sprayer takes mud and dust off in full where foam lies, else this share, and
    /// thins the foam by half a dab, so a pass washes it all off.
    static constexpr std::uint8_t kWispDust = 20, kWispMud = 10, kSprayMud = 24, kSprayDust = 40, kSprayFoam = 128;

    explicit DesktopDrawPlugin(std::shared_ptr<eng::IDeviceProxy> proxy = nullptr) : proxy_(std::move(proxy)) {}

    enum class Mode : int { washing = 0, autoWashing = 1, painting = 2 };
    enum class Tool : int { wisp = 0, brush = 1, sprayer = 2, paintBrush = 3, sticker = 4 };

    eng::DeviceValue Call(const std::string& _method, const eng::DeviceArgs& _args) override;

    /// Registers the class with the device-object bridge; unregisters when the result goes.
    static std::shared_ptr<void> Install();

    // What the calls set (read by tests).
    PaintSurface* body() { return body_.get(); }
    std::vector<std::unique_ptr<PaintSurface>>& wheels() { return wheels_; }
    float indexScreen() const { return indexScreen_; }
    Mode mode() const { return mode_; }
    int tool() const { return tool_; }
    float strokeWidth() const { return strokeWidth_; }

private:
    /// An image file's bytes under the asset root, or nothing (logged) when missing or too large.
    std::optional<std::vector<std::uint8_t>> ReadImageFile(const std::string& path);
    void ReportUndecoded(const std::string& path, const std::string& error, bool oversized);
    /// The decoded image, or null (logged) when it is missing, damaged or over `limit`.
    std::shared_ptr<const eng::Image> LoadImage(const std::string& path, const eng::PictureLimit& limit);
    /// The largest size among some surfaces (at least 1 × 1).
    struct Extent {
        int columns = 1, rows = 1;
    };
    /// The tiled pattern of an image file for surfaces up to `surfaces` in size, made once while
    /// something holds it (decoded into the pattern's own memory, what they read only).
    std::shared_ptr<const TilePattern> LoadPattern(const std::string& path, Extent surfaces);
    Extent SurfaceExtent(bool body, bool wheels) const;
    void InitBody(int x, int y, const std::string& back, const std::string& front, int handle);
    void InitWheel(int x, int y, const std::string& path, int handle);
    void SetWashingMode(const eng::DeviceArgs& args);
    void SetPaintingMode(const eng::DeviceArgs& args);
    /// Lets go of these layers' patterns where no surface shows them (and of the plug-in's own).
    void ReleaseBarePatterns(std::initializer_list<Layer> layers);
    /// The auto wash's water once more, when painting let it go (washing after painting shows it).
    void ReloadWater();
    void TouchDown(float sx, float sy);
    void TouchDragg(float sx, float sy);
    void DrawWater(float y);
    void StampSticker();
    void Stroke(float fromX, float fromY, float toX, float toY, bool withStart);
    /// The round tip of the stroke width; `strength` (of 255) weakens it (the wisp's loosening).
    const DabStamp& Tip(std::uint8_t strength = 255);
    void Flush();
    /// Tells the proxy about every part that has just become clean.
    void ReportClean();
    /// The body and the wheels have met their dirt: clean is measured from here.
    void StartCleanWatch();

    std::shared_ptr<eng::IDeviceProxy> proxy_;
    CleanWatch bodyWatch_;
    std::vector<CleanWatch> wheelWatches_; ///< one per wheel, in wheels_' order
    /// Decoded images while something holds them (a car's layers only until its surface is made).
    std::map<std::string, std::weak_ptr<const eng::Image>> images_;
    std::set<std::string> refused_; ///< oversized images already logged
    std::unique_ptr<PaintSurface> body_;
    A8Plane bodyFrontAlpha_; ///< the body's front layer, its alpha only
    std::vector<std::unique_ptr<PaintSurface>> wheels_;
    std::map<std::string, std::weak_ptr<const TilePattern>> patterns_;
    std::shared_ptr<const TilePattern> wheelDirt_, bodyMud_, bodyDust_, foam_, water_;
    std::string waterPath_; ///< the auto wash's water, loaded again when washing follows painting
    std::shared_ptr<const eng::Image> sticker_;
    bool dirtied_ = false;
    float indexScreen_ = 1;
    Mode mode_ = Mode::washing;
    int tool_ = 0;
    eng::Color32 color_{255, 255, 255, 255};
    float strokeWidth_ = 80;
    std::map<int, std::unique_ptr<DabStamp>> tips_; ///< by strength, for the current width
    bool touching_ = false;
    float lastX_ = 0, lastY_ = 0; ///< plug-in units
};

} // namespace drawplugin
