#pragma once
// The desktop drawing plug-in: answers the calls of the device object
// "com.zanu.drimble.GCar" by method name and does the washing and painting
// in the textures it is handed by handle. Images are read by path relative
// to the asset root only; a path that leaves it, a missing or damaged file
// logs an error and the operation is skipped.
//
// Washing: the body carries mud (the sprayer's), dust (the wisp's), foam and
// water, the wheels grime; the wisp removes dust, the sprayer mud (leaving
// foam and water; on wheels it removes the grime), the wheel brush the grime.
// The water line rinses everything above it; one canvas height (800 units)
// above it runs the drying front, which removes the water. Painting: the
// brush lays the colour, stickers stamp at the touch, both inside the body.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/device_objects.h"
#include "engine/render/color32.h"
#include "engine/render/image_codec.h"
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
    /// The decoded image, or null (logged) when it is missing, damaged or over `limit`.
    std::shared_ptr<const eng::Image> LoadImage(const std::string& path, const eng::PictureLimit& limit);
    void InitBody(int x, int y, const std::string& back, const std::string& front, int handle);
    void InitWheel(int x, int y, const std::string& path, int handle);
    void SetWashingMode(const eng::DeviceArgs& args);
    void SetPaintingMode(const eng::DeviceArgs& args);
    void TouchDown(float sx, float sy);
    void TouchDragg(float sx, float sy);
    void DrawWater(float y);
    void Stroke(float fromX, float fromY, float toX, float toY, bool withStart);
    const DabStamp& Tip();
    void Flush();

    /// Decoded images while something holds them (a car's layers only until its surface is made).
    std::map<std::string, std::weak_ptr<const eng::Image>> images_;
    std::set<std::string> refused_; ///< oversized images already logged
    std::unique_ptr<PaintSurface> body_;
    std::vector<std::unique_ptr<PaintSurface>> wheels_;
    std::shared_ptr<const eng::Image> wheelDirt_, bodyMud_, bodyDust_, foam_, water_, sticker_;
    bool dirtied_ = false;
    float indexScreen_ = 1;
    Mode mode_ = Mode::washing;
    int tool_ = 0;
    eng::Color32 color_{255, 255, 255, 255};
    float strokeWidth_ = 80;
    std::unique_ptr<DabStamp> tip_;
    bool touching_ = false;
    float lastX_ = 0, lastY_ = 0; ///< plug-in units
};

} // namespace drawplugin
