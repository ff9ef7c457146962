#pragma once
// A car's draw controller: turns the car's layout into plug-in coordinates,
// picks the image paths and tells the drawing client what to draw with.
// Plug-in space: origin at the screen's bottom-left, y up, one unit per car
// image pixel (400 per world unit): 800 units per screen height when the
// camera shows 2 world units, more on narrow screens that show more.
// When the screen or the camera changes (a resized window, fullscreen, a
// turned device) the scale and the body's place are sent again, so touches
// keep landing under the finger.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/cars/car_draw_plugin_whell_info.h"

namespace game {

class IDrawClient;

class C_Draw : public eng::Component {
public:
    enum class DRAW_MODE : int { WASHING_MODE = 0, AUTO_WASHING_MODE = 1, PAINTING_MODE = 2 };
    enum class TOOL_TYPE : int {
        WASHING_WISP_TOOL = 0,
        WASHING_BRUSH_TOOL = 1,
        WASHING_SPRAYER_TOOL = 2,
        PAINTING_BRUSH_TOOL = 3,
        PAINTING_STICKER_TOOL = 4,
    };

    /// Plug-in units per screen height while the camera shows 2 world units.
    static constexpr float PIXEL_PER_UNIT = 800;

    eng::Ref<eng::Node> mt_picture;          ///< the canvas sprite's node
    eng::Ref<eng::SpriteRenderer> ms_picture; ///< the canvas (its texture is the body canvas)
    eng::Color mc_color = eng::Color::white(); ///< sent when painting mode starts
    eng::Ref<eng::SpriteRenderer> carSR_Back;
    eng::Ref<eng::SpriteRenderer> carSR_Front;
    std::vector<eng::Color> brushColors; ///< the palette; index = colour id
    int m_diametr = 80;                  ///< stroke width, plug-in units
    eng::Vec2 autowashPosUp, autowashPosCenter, autowashPosDown;
    int carID = 0;
    std::vector<Car_DrawPlugin_WhellInfo> list_WhellsInfo;

    /// The whole set-up of one car: screen index, body, wheels, washing mode, stroke width.
    void Init(int carID, const std::vector<Car_DrawPlugin_WhellInfo>& list_WhellsInfo);
    void SetDrawMode(DRAW_MODE drawMode);
    void SetTool(TOOL_TYPE toolType);
    void SetPaintColorID(int colorID);
    void SetPaintStickID(int stickID);
    /// Screen points in pixels (origin bottom-left).
    void OnTouch_Down(eng::Vec3 pos);
    void OnTouch_Drag(eng::Vec3 pos);
    void OnTouch_Up(eng::Vec3 pos);
    /// The water line descends from autowashPosUp to autowashPosCenter as t goes 0..1.
    void SetAutowash_Wash(float t);
    /// The dry line descends from autowashPosCenter to autowashPosDown.
    void SetAutowash_Dry(float t);
    void UpdateBodyPosition();

    /// Bottom-left corner, in plug-in units, of an image `width` pixels wide whose
    /// bottom-centre sits at the world point.
    static eng::Vec2 getPos(eng::Vec3 worldPosition, float width);
    /// Device pixels per plug-in unit.
    static float IndexScreen();

    void update() override;

private:
    /// What plug-in coordinates are measured from: the screen and the main camera's view.
    struct ScreenMetrics {
        int width = 0, height = 0;
        eng::Vec2 view;
        eng::Vec3 camera;
        bool operator==(const ScreenMetrics&) const = default;
    };
    static ScreenMetrics CurrentMetrics();
    /// The scale ("init") and the water line for the current screen.
    void SendScreen();
    eng::Node& Picture();
    bool initDone_ = false;
    ScreenMetrics sentMetrics_;

    static IDrawClient& Client();
    std::string WheelPath(const Car_DrawPlugin_WhellInfo& wheel) const;
    static float SpriteWidth(const eng::SpriteRenderer* sr);
};

} // namespace game
