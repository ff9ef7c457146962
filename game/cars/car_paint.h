#pragma once
// The car's paint surfaces: shows or hides them, starts the draw controller
// once, forwards the workshop's tools, colours, stickers and touches to it,
// and answers whether a tool is over something it can work on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/color32.h"
#include "engine/render/sprite_renderer.h"
#include "game/cars/car_draw_plugin_whell_info.h"
#include "game/cars/workshop_tool_type.h"
#include "game/draw/c_draw.h"

namespace game {

class Car_PaintSprites;

class Car_Paint : public eng::Component {
public:
    eng::Ref<C_Draw> script_Draw;
    eng::Ref<eng::SpriteRenderer> canvasSpriteRenderer;
    int paintColorID = 0;
    bool isInitDraw = false;
    std::vector<Car_DrawPlugin_WhellInfo> list_WhellsInfo;
    int carID = 0;

    void Init(int carID, const Car_PaintSprites* paintSpritesList);
    void SetDrawEnable(bool flag);
    /// Surfaces on; the draw controller is set up the first time only.
    void InitDraw();
    void SetDrawMode(C_Draw::DRAW_MODE drawMode);
    void SetTool(C_Draw::TOOL_TYPE toolType);
    void SetPaintStickID(int stickID);
    void SetPaintColorID(int colorID);
    /// The palette colour now chosen (white when there is none).
    eng::Color GetPaintColor() const;
    void OnTouch_Down(eng::Vec3 pos);
    void OnTouch_Drag(eng::Vec3 pos);
    void OnTouch_Up(eng::Vec3 pos);
    void Autowash_Wash(float t);
    void Autowash_Dry(float t);
    void UpdateBodyPosition();
    /// True when the sampled alpha under the world point is above 0 for that tool.
    bool CheckTouchTool(eng::Vec3 touchPos, WORKSHOP_TOOL_TYPE toolType);

    /// The texel under a world point (transparent outside the renderer's bounds).
    static eng::Color32 GetTouchColor(eng::Vec3 point, const eng::SpriteRenderer* renderer);
};

} // namespace game
