/*
 * Sits between the workshop's tools and the draw controller, and tests where a tool may act by
 * sampling texture alpha. Init copies the wheel records and switches the surfaces off; InitDraw
 * switches them on and passes the car id and wheels to the controller, so Init has to come first.
 * Tool, colour and touch calls are handed on to script_Draw and have no effect on drawing when
 * that reference is empty.
 */
#include "game/cars/car_paint.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/cars/car_paint_sprites.h"

namespace game {

// Without a sprite list the car simply has no wheel surfaces. The surfaces stay hidden until
// InitDraw.
void Car_Paint::Init(int carID_, const Car_PaintSprites* paintSpritesList) {
    carID = carID_;
    list_WhellsInfo = paintSpritesList ? paintSpritesList->list_WhellsInfo : std::vector<Car_DrawPlugin_WhellInfo>{};
    SetDrawEnable(false);
}

void Car_Paint::SetDrawEnable(bool flag) {
    if (eng::SpriteRenderer* canvas = canvasSpriteRenderer.get()) canvas->setEnabled(flag);
    for (auto& w : list_WhellsInfo)
        if (eng::SpriteRenderer* dirty = w.dirtySR.get()) dirty->setEnabled(flag);
}

// Repeated calls switch the surfaces back on but return before the controller's Init, so they do
// not start the drawing over.
void Car_Paint::InitDraw() {
    SetDrawEnable(true);
    if (isInitDraw) return;
    isInitDraw = true;
    if (C_Draw* draw = script_Draw.get()) draw->Init(carID, list_WhellsInfo);
}

void Car_Paint::SetDrawMode(C_Draw::DRAW_MODE drawMode) {
    if (C_Draw* d = script_Draw.get()) d->SetDrawMode(drawMode);
}
void Car_Paint::SetTool(C_Draw::TOOL_TYPE toolType) {
    if (C_Draw* d = script_Draw.get()) d->SetTool(toolType);
}
void Car_Paint::SetPaintStickID(int stickID) {
    if (C_Draw* d = script_Draw.get()) d->SetPaintStickID(stickID);
}
// The id is kept here as well, unchecked, because GetPaintColor looks it up later; the range check
// is made there.
void Car_Paint::SetPaintColorID(int colorID) {
    paintColorID = colorID;
    if (C_Draw* d = script_Draw.get()) d->SetPaintColorID(colorID);
}
eng::Color Car_Paint::GetPaintColor() const {
    const C_Draw* d = script_Draw.get();
    if (!d || paintColorID < 0 || paintColorID >= static_cast<int>(d->brushColors.size())) return eng::Color::white();
    return d->brushColors[static_cast<std::size_t>(paintColorID)];
}
void Car_Paint::OnTouch_Down(eng::Vec3 pos) {
    if (C_Draw* d = script_Draw.get()) d->OnTouch_Down(pos);
}
void Car_Paint::OnTouch_Drag(eng::Vec3 pos) {
    if (C_Draw* d = script_Draw.get()) d->OnTouch_Drag(pos);
}
void Car_Paint::OnTouch_Up(eng::Vec3 pos) {
    if (C_Draw* d = script_Draw.get()) d->OnTouch_Up(pos);
}
void Car_Paint::Autowash_Wash(float t) {
    if (C_Draw* d = script_Draw.get()) d->SetAutowash_Wash(t);
}
void Car_Paint::Autowash_Dry(float t) {
    if (C_Draw* d = script_Draw.get()) d->SetAutowash_Dry(t);
}
void Car_Paint::UpdateBodyPosition() {
    if (C_Draw* d = script_Draw.get()) d->UpdateBodyPosition();
}

// Returns alpha 0 for a missing renderer, sprite or texture too, so callers can pass a null
// pointer and read it as "nothing here".
eng::Color32 Car_Paint::GetTouchColor(eng::Vec3 point, const eng::SpriteRenderer* renderer) {
    if (!renderer || !renderer->sprite || !renderer->sprite->texture) return {0, 0, 0, 0};
    const eng::Rect bounds = renderer->worldBounds();
    if (!bounds.contains(point.xy())) return {0, 0, 0, 0};
    const eng::Texture& texture = *renderer->sprite->texture;
    const eng::Vec3 origin = renderer->node().position();
    const float sx = bounds.w, sy = bounds.h;
    // The node's origin is the bottom centre of the picture, as in the sprites Car_PaintSprites
    // makes, so x is measured from half a width to the left and y from the origin up. With width
    // 4, origin x 1 and point x 2, u is (2 - (1 - 2)) / 4 = 0.75, which is column 150 of 200.
    const float u = sx == 0 ? 0 : std::clamp((point.x - (origin.x - sx / 2)) / sx, 0.0f, 1.0f);
    const float v = sy == 0 ? 0 : std::clamp((point.y - origin.y) / sy, 0.0f, 1.0f);
    const int w = texture.width(), h = texture.height();
    // At u = 1 the product is the full width, such as 200, one past the last column; the minimum
    // brings it back to 199.
    const int column = std::min(static_cast<int>(u * static_cast<float>(w)), w - 1);
    const int row = std::min(static_cast<int>(v * static_cast<float>(h)), h - 1);
    return texture.pixel(column, row);
}

bool Car_Paint::CheckTouchTool(eng::Vec3 touchPos, WORKSHOP_TOOL_TYPE toolType) {
    const C_Draw* d = script_Draw.get();
    auto opaque = [&](const eng::SpriteRenderer* sr) { return GetTouchColor(touchPos, sr).a > 0; };
    auto overWheel = [&] {
        for (const auto& w : list_WhellsInfo)
            if (opaque(w.dirtySR.get())) return true;
        return false;
    };
    switch (toolType) {
    case WORKSHOP_TOOL_TYPE::paint_brush:
    case WORKSHOP_TOOL_TYPE::sticker: return d && opaque(d->carSR_Back.get());
    case WORKSHOP_TOOL_TYPE::sprayer:
        // The sprayer works on the drawn picture as well as on the wheels, so a transparent
        // picture texel still leaves the wheel test to decide.
        if (d && GetTouchColor(touchPos, d->ms_picture.get()).a != 0) return true;
        return overWheel();
    case WORKSHOP_TOOL_TYPE::wash_brush: return overWheel();
    // The front layer is transparent where the body colour shows through, so the
    // body is the front layer together with the back one.
    default: return d && (opaque(d->carSR_Front.get()) || opaque(d->carSR_Back.get()));
    }
}

} // namespace game
