/*
 * Converts the places of the car's sprites into the drawing plug-in's units and passes picture
 * paths, tools, colours and touches on to it. Init sends the scale first, then the body and the
 * wheels, and ends in washing mode. After that, update compares the screen size, the view and the
 * camera position with those last sent, and sends scale and places again when they differ. Body
 * and wheel places come from getPos, which uses the same scale that SendScreen reports. The
 * auto-wash calls move the water between three points that SendScreen works out.
 */
#include "game/draw/c_draw.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "game/cars/cars_textures.h"
#include "game/draw/draw_platform.h"
#include "game/draw/i_draw_client.h"
#include "game/toolkit/camera_controller.h"

namespace game {
namespace {

using TT = Cars_Textures::TEXTURE_TYPE;

Cars_Textures* Textures() { return Cars_Textures::instance.get(); }

std::string CommonPath(TT tt) {
    if (Cars_Textures* t = Textures()) return t->GetCommonImgInfo(tt)->GetImgPath();
    // Without the texture component a temporary record gives the same path, as the path depends on
    // folder and name alone.
    return Cars_Textures::ImgInfo("Common", Cars_Textures::GetName(tt)).GetImgPath();
}

// World size of the main camera's view: twice the world point of the top-right screen corner.
eng::Vec2 WorldView() {
    CameraController* cc = CameraController::instance.get();
    eng::Camera* cam = cc ? cc->MainCamera() : nullptr;
    // Without a camera the view counts as 2 units high with the screen's aspect: 1000 x 500 pixels
    // give 4 x 2.
    if (!cam) return {2.0f * eng::Screen::width() / eng::Screen::height(), 2};
    const eng::Vec3 c = cam->node().position();
    const eng::Vec3 corner = cam->screenToWorld(
        {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()), 0});
    // Measured from the camera's position, which is taken as the centre of the view.
    return {2 * (corner.x - c.x), 2 * (corner.y - c.y)};
}

// The car's own body image ("v_back" or "v_front").
std::string BodyPath(int carID, const char* layer) {
    return Cars_Textures::ImgInfo("Cars/v_" + std::to_string(carID), layer + std::to_string(carID)).GetImgPath();
}

eng::Vec3 CameraPosition() {
    CameraController* cc = CameraController::instance.get();
    eng::Camera* cam = cc ? cc->MainCamera() : nullptr;
    return cam ? cam->node().position() : eng::Vec3{};
}

} // namespace

// Looked up at each call; the platform object must exist before anything is sent.
IDrawClient& C_Draw::Client() { return *DrawPlatform::getInstanse(); }

// A camera that shows more than 2 world units (narrow screens) shows the car smaller: a plug-in
// unit stays one image pixel, so it takes fewer device pixels.
float C_Draw::IndexScreen() {
    // The floor keeps a view of no height from dividing by zero.
    const float worldHeight = std::max(1e-3f, WorldView().y);
    // A view 2 units high gives height / PIXEL_PER_UNIT; one 4 units high gives half of that, so
    // the car is drawn at half the size.
    return static_cast<float>(eng::Screen::height()) / PIXEL_PER_UNIT * (2.0f / worldHeight);
}

// The result is the left edge, for a sprite `width` wide centred on the point, and the height
// above the bottom of the screen. Vertically the screen height cancels out: y is (view.y / 2 + py)
// * PIXEL_PER_UNIT / 2, so a world unit is half of PIXEL_PER_UNIT on any screen.
eng::Vec2 C_Draw::getPos(eng::Vec3 worldPosition, float width) {
    const eng::Vec2 view = WorldView();
    const eng::Vec3 cam = CameraPosition();
    const float wd = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    const float index = IndexScreen();
    const float px = worldPosition.x - cam.x, py = worldPosition.y - cam.y;
    const float x = ((view.x * 0.5f + px) / view.x * wd) / index - width * 0.5f;
    const float y = ((view.y * 0.5f + py) / view.y * h) / index;
    return {x, y};
}

C_Draw::ScreenMetrics C_Draw::CurrentMetrics() {
    return {eng::Screen::width(), eng::Screen::height(), WorldView(), CameraPosition()};
}

eng::Node& C_Draw::Picture() {
    // Falls back from the picture's transform to its renderer's node and then to this component's
    // own, so there is a place to send whichever of them is set.
    return mt_picture.get() ? *mt_picture.get() : (ms_picture ? ms_picture->node() : node());
}

void C_Draw::SendScreen() {
    // Remembered before sending, so update stays quiet until something changes again.
    sentMetrics_ = CurrentMetrics();
    const float indexScreen = IndexScreen();
    const float h = static_cast<float>(eng::Screen::height());
    const float x0 = getPos(Picture().position(), SpriteWidth(carSR_Back.get())).x;
    // The line starts three quarters up the screen and ends at the same height under the car
    // whatever the screen shows above and below it (a taller view adds to the bottom's height).
    const float below = (sentMetrics_.view.y * 0.5f - 1.0f) * PIXEL_PER_UNIT * 0.5f;
    autowashPosUp = {x0, 0.75f * h / indexScreen};
    autowashPosCenter = {x0, -0.2f * PIXEL_PER_UNIT + below};
    autowashPosDown = {x0, -1.05f * PIXEL_PER_UNIT + below};
    Client().InitIndexScreen(indexScreen);
}

void C_Draw::update() {
    // Before Init there is no car to place. A car that moves under a still camera does not pass
    // this test; its new place is sent by calling UpdateBodyPosition.
    if (!initDone_ || CurrentMetrics() == sentMetrics_) return;
    SendScreen();
    UpdateBodyPosition();
}

float C_Draw::SpriteWidth(const eng::SpriteRenderer* sr) {
    // A missing sprite counts as 0 wide, so getPos then returns the point itself without the shift
    // to a left edge.
    return sr && sr->sprite ? sr->sprite->rect.w : 0;
}

std::string C_Draw::WheelPath(const Car_DrawPlugin_WhellInfo& wheel) const {
    // The car's own wheel image wins over a shared one; for car 3 and the name "w1" the path is
    // "Images/Cars/v_3/w1.bytes".
    if (!wheel.textureName.empty()) return Cars_Textures::CreateVehicleWingImgInfo(carID, wheel.textureName)->GetImgPath();
    const eng::SpriteRenderer* dirty = wheel.dirtySR.get();
    const eng::Sprite* sprite = dirty ? dirty->sprite.get() : nullptr;
    if (Cars_Textures* t = Textures())
        if (auto shared = t->GetVehicleTiresImgInfo(sprite)) return shared->GetImgPath();
    // No shared record loaded: the shared image of the sprite's texture name.
    const std::string name = sprite && sprite->texture ? sprite->texture->name() : "wheel";
    return Cars_Textures::CreateVehicleTiresImgInfo(name)->GetImgPath();
}

void C_Draw::Init(int carID_, const std::vector<Car_DrawPlugin_WhellInfo>& wheels) {
    // Set before anything is sent, because the body and wheel paths are built from the id.
    carID = carID_;
    list_WhellsInfo = wheels;
    SendScreen();
    initDone_ = true;
    const eng::Vec2 p0 = getPos(Picture().position(), SpriteWidth(carSR_Back.get()));

    IDrawClient& client = Client();
    const eng::SpriteRenderer* canvas = ms_picture.get();
    // A handle of 0 tells that there is no canvas texture.
    const int canvasHandle =
        canvas && canvas->sprite && canvas->sprite->texture ? static_cast<int>(canvas->sprite->texture->handle()) : 0;
    // The casts drop the fraction towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    client.InitBody(static_cast<int>(p0.x), static_cast<int>(p0.y), 0, 0, BodyPath(carID, "v_back"),
                    BodyPath(carID, "v_front"), canvasHandle);
    for (const auto& wheel : list_WhellsInfo) {
        const eng::SpriteRenderer* dirty = wheel.dirtySR.get();
        if (!dirty) continue;
        const eng::Vec2 p = getPos(dirty->node().position(), SpriteWidth(dirty));
        const int handle =
            dirty->sprite && dirty->sprite->texture ? static_cast<int>(dirty->sprite->texture->handle()) : 0;
        client.InitWheel(static_cast<int>(p.x), static_cast<int>(p.y), 0, 0, WheelPath(wheel), handle);
    }
    SetDrawMode(DRAW_MODE::WASHING_MODE);
    client.SetStrokeWidth(static_cast<float>(m_diametr));
    client.SetWater(CommonPath(TT::washing_water));
}

void C_Draw::SetDrawMode(DRAW_MODE drawMode) {
    switch (drawMode) {
    case DRAW_MODE::WASHING_MODE:
        Client().SetWashingMode(CommonPath(TT::washing_dirt_brush), CommonPath(TT::washing_dirt_sprayer),
                                CommonPath(TT::washing_dirt_wisp), CommonPath(TT::washing_foam));
        break;
    case DRAW_MODE::AUTO_WASHING_MODE: Client().SetAutoWashingMode(CommonPath(TT::washing_water)); break;
    // Painting uses the car's own front image, so carID must be set by Init before this mode is
    // chosen.
    case DRAW_MODE::PAINTING_MODE: Client().SetPaintingMode(BodyPath(carID, "v_front"), mc_color); break;
    }
}

void C_Draw::SetTool(TOOL_TYPE toolType) { Client().SetTool(static_cast<int>(toolType)); }

void C_Draw::SetPaintColorID(int colorID) {
    // The id indexes the palette directly, so one outside it is logged and the current colour
    // stays.
    if (colorID < 0 || colorID >= static_cast<int>(brushColors.size())) {
        eng::Log::warning("C_Draw: no palette colour ", colorID);
        return;
    }
    Client().SetColor(brushColors[static_cast<std::size_t>(colorID)]);
}

void C_Draw::SetPaintStickID(int stickID) {
    Cars_Textures* t = Textures();
    Client().SetSticker(t ? t->GetStickerImgInfo(stickID)->GetImgPath()
                          : Cars_Textures::ImgInfo("Stickers", "painting_sticker_" + std::to_string(stickID)).GetImgPath());
}

void C_Draw::OnTouch_Down(eng::Vec3 pos) { Client().TouchDown(pos.x, pos.y); }
void C_Draw::OnTouch_Drag(eng::Vec3 pos) { Client().TouchDragg(pos.x, pos.y); }
void C_Draw::OnTouch_Up(eng::Vec3 pos) { Client().TouchUp(pos.x, pos.y); }

void C_Draw::SetAutowash_Wash(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // In a view 2 units high the line falls from 0.75 to -0.2 of PIXEL_PER_UNIT; t = 0.5 puts it
    // at 0.275.
    Client().DrawWater(autowashPosCenter.x, autowashPosUp.y + t * (autowashPosCenter.y - autowashPosUp.y));
}

void C_Draw::SetAutowash_Dry(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Starts where the washing run ends, so the line does not jump between the two; t = 1 reaches
    // autowashPosDown.
    Client().DrawWater(autowashPosCenter.x, autowashPosCenter.y + t * (autowashPosDown.y - autowashPosCenter.y));
}

void C_Draw::UpdateBodyPosition() {
    // Uses the same node and sprite width as Init; another choice would shift the body against its
    // first place.
    const eng::Vec2 p0 = getPos(Picture().position(), SpriteWidth(carSR_Back.get()));
    IDrawClient& client = Client();
    client.SetBodyPosition(static_cast<int>(p0.x), static_cast<int>(p0.y));
    int number = 0;
    for (const auto& wheel : list_WhellsInfo) {
        const eng::SpriteRenderer* dirty = wheel.dirtySR.get();
        const eng::Vec2 p = dirty ? getPos(dirty->node().position(), SpriteWidth(dirty)) : eng::Vec2{};
        client.SetWheelPosition(static_cast<int>(p.x), static_cast<int>(p.y), number++);
    }
}

} // namespace game
