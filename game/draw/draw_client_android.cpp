/*
 * Turns each drawing operation into a call by method name on a device object. Create yields a
 * client only if the bridge can make that object, and ReleaseSelf later swaps in a new one.
 * Arguments are matched by position, so their order and number types are part of the contract with
 * the object, as is the exact spelling of each method name.
 */
#include "game/draw/draw_client_android.h"

#include "engine/core/log.h"

namespace game {

std::shared_ptr<eng::IDeviceObject> DrawClientAndroid::NewObject() {
    return eng::DeviceObjects::Create(kClassName, "", nullptr, {});
}

// Null tells DrawPlatform to use the client that does nothing. The constructor is private, so
// std::make_unique cannot be used here.
std::unique_ptr<DrawClientAndroid> DrawClientAndroid::Create() {
    auto object = NewObject();
    if (!object) return nullptr;
    return std::unique_ptr<DrawClientAndroid>(new DrawClientAndroid(std::move(object)));
}

// m_client is null after a failed ReleaseSelf; calls are then dropped without a further message.
void DrawClientAndroid::Call(const char* method, eng::DeviceArgs args) {
    if (m_client) m_client->Call(method, args);
}

// Nothing sent to the former object is repeated here, so C_Draw::Init has to run again before
// drawing goes on.
void DrawClientAndroid::ReleaseSelf() {
    m_client = NewObject();
    if (!m_client) eng::Log::error("DrawClientAndroid: no new ", kClassName, " object; drawing stops");
}

void DrawClientAndroid::InitIndexScreen(float indexScreen) {
    // The first argument is the activity, which a desktop build does not have.
    Call("init", {std::monostate{}, indexScreen});
}

// The unnamed width and height are not forwarded; C_Draw passes 0 for both.
void DrawClientAndroid::InitBody(int x, int y, int, int, const std::string& pathBodyBack,
                                 const std::string& pathBodyFront, int textureHandle) {
    Call("initBody", {x, y, pathBodyBack, pathBodyFront, textureHandle});
}

void DrawClientAndroid::InitWheel(int x, int y, int, int, const std::string& pathWheel, int textureHandle) {
    Call("initWheel", {x, y, pathWheel, textureHandle});
}

void DrawClientAndroid::SetBodyPosition(int x, int y) { Call("setBodyPosition", {x, y}); }

void DrawClientAndroid::SetWheelPosition(int x, int y, int number) { Call("setWheelPosition", {x, y, number}); }

void DrawClientAndroid::SetWashingMode(const std::string& pathWheelDirtForBrush,
                                       const std::string& pathBodyDirtForSprayer,
                                       const std::string& pathBodyDirtForWisp, const std::string& pathBodyFoam) {
    Call("setWashingMode", {pathWheelDirtForBrush, pathBodyDirtForSprayer, pathBodyDirtForWisp, pathBodyFoam});
}

void DrawClientAndroid::SetAutoWashingMode(const std::string& pathWater) { Call("setAutoWashingMode", {pathWater}); }

// The colour travels as four separate floats in the order r, g, b, a, the same as in SetColor.
void DrawClientAndroid::SetPaintingMode(const std::string& pathArrayFront, eng::Color color) {
    Call("setPaintingMode", {pathArrayFront, color.r, color.g, color.b, color.a});
}

// C_Draw::Init still calls this; the object gets the water image through setAutoWashingMode
// instead.
void DrawClientAndroid::SetWater(const std::string&) {} // the device object has no such method

void DrawClientAndroid::SetSticker(const std::string& pathBitmapSticker) { Call("setSticker", {pathBitmapSticker}); }

void DrawClientAndroid::SetTool(int tool) { Call("setTool", {tool}); }

void DrawClientAndroid::SetColor(eng::Color color) { Call("setColor", {color.r, color.g, color.b, color.a}); }

void DrawClientAndroid::SetStrokeWidth(float width) { Call("setStrokeWidth", {width}); }

void DrawClientAndroid::DrawWater(float x, float y) { Call("drawWater", {x, y}); }

void DrawClientAndroid::TouchDown(float x, float y) { Call("touchDown", {x, y}); }

// The double g belongs to the name the object is asked for, so correcting the spelling would break
// the call.
void DrawClientAndroid::TouchDragg(float x, float y) { Call("touchDragg", {x, y}); }

void DrawClientAndroid::TouchUp(float x, float y) { Call("touchUp", {x, y}); }

} // namespace game
