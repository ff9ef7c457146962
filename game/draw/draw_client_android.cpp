/*
 * Drives one plug-in object through calls by method name, which Call passes on while that object
 * exists. Create builds the client first and its object second, and gives no client when the
 * object cannot be made. The client and each object it makes share one Reports, so a listener set
 * once goes on hearing after ReleaseSelf has swapped the object. Reports travel the other way:
 * Invoke checks them, then posts them to the main thread.
 */
#include "game/draw/draw_client_android.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"

namespace game {

/// The plug-in's callbacks: "onPartClean" ("body", 0) or ("wheel", n) reaches the listener on the
/// main thread (the device object may call from its own); anything else is logged and dropped.
class DrawClientAndroid::Reports : public eng::IDeviceProxy, public std::enable_shared_from_this<Reports> {
public:
    // Takes the same lock as the posted task, so the listener can be replaced while a report is on
    // its way; the task uses whichever listener is set when it runs.
    void SetListener(PartCleanListener listener) {
        std::lock_guard lock(m_mutex);
        m_listener = std::move(listener);
    }

    void Invoke(const std::string& method, const eng::DeviceArgs& args) override {
        if (method != "onPartClean") {
            eng::Log::warning("DrawClientAndroid: unknown callback from the plug-in: ", method);
            return;
        }
        const std::string part = eng::DeviceString(args, 0);
        const int number = eng::DeviceInt(args, 1, -1);
        // A wheel number below 0 is dropped here, because -1 stands for the body further on:
        // ("wheel", -1) must not pass as a clean body.
        if (part != "body" && (part != "wheel" || number < 0)) {
            eng::Log::warning("DrawClientAndroid: onPartClean of an unknown part: ", part, " ", number);
            return;
        }
        // ("body", 0) becomes -1 and ("wheel", 2) becomes 2.
        const int wheel = part == "body" ? -1 : number;
        // A weak pointer, so a queued report does not keep this object alive; if it has gone by
        // the time the task runs, the report is dropped.
        std::weak_ptr<Reports> self = weak_from_this();
        eng::MainThread::post([self, wheel] {
            auto reports = self.lock();
            if (!reports) return;
            PartCleanListener listener;
            {
                // Copied under the lock but called after it is released, so a listener that sets
                // another listener does not deadlock on this mutex.
                std::lock_guard lock(reports->m_mutex);
                listener = reports->m_listener;
            }
            if (listener) listener(wheel);
        });
    }

private:
    std::mutex m_mutex;
    PartCleanListener m_listener;
};

std::shared_ptr<eng::IDeviceObject> DrawClientAndroid::NewObject() {
    return eng::DeviceObjects::Create(kClassName, kListenerInterface, m_reports, {});
}

std::unique_ptr<DrawClientAndroid> DrawClientAndroid::Create() {
    auto reports = std::make_shared<Reports>();
    // The constructor is private, out of reach of std::make_unique. The object starts null because
    // NewObject needs the m_reports stored here.
    std::unique_ptr<DrawClientAndroid> client(new DrawClientAndroid(reports, nullptr));
    client->m_client = client->NewObject();
    if (!client->m_client) return nullptr;
    return client;
}

void DrawClientAndroid::SetPartCleanListener(PartCleanListener listener) { m_reports->SetListener(std::move(listener)); }

// With no object the call is silently dropped, which is the state after a failed ReleaseSelf.
void DrawClientAndroid::Call(const char* method, eng::DeviceArgs args) {
    if (m_client) m_client->Call(method, args);
}

// The old object is let go even when no new one can be made. Nothing sent earlier is repeated
// here, so the scale, body, wheels and mode have to be sent again by the caller.
void DrawClientAndroid::ReleaseSelf() {
    m_client = NewObject();
    if (!m_client) eng::Log::error("DrawClientAndroid: no new ", kClassName, " object; drawing stops");
}

void DrawClientAndroid::InitIndexScreen(float indexScreen) {
    // The first argument is the activity, which a desktop build does not have.
    Call("init", {std::monostate{}, indexScreen});
}

// Width and height are accepted for the interface but not forwarded.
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

// The colour travels as four separate numbers after the path: opaque white is sent as path, 1, 1,
// 1, 1.
void DrawClientAndroid::SetPaintingMode(const std::string& pathArrayFront, eng::Color color) {
    Call("setPaintingMode", {pathArrayFront, color.r, color.g, color.b, color.a});
}

void DrawClientAndroid::SetWater(const std::string&) {} // the device object has no such method

void DrawClientAndroid::SetSticker(const std::string& pathBitmapSticker) { Call("setSticker", {pathBitmapSticker}); }

void DrawClientAndroid::SetTool(int tool) { Call("setTool", {tool}); }

void DrawClientAndroid::SetColor(eng::Color color) { Call("setColor", {color.r, color.g, color.b, color.a}); }

void DrawClientAndroid::SetStrokeWidth(float width) { Call("setStrokeWidth", {width}); }

void DrawClientAndroid::DrawWater(float x, float y) { Call("drawWater", {x, y}); }

void DrawClientAndroid::TouchDown(float x, float y) { Call("touchDown", {x, y}); }

void DrawClientAndroid::TouchDragg(float x, float y) { Call("touchDragg", {x, y}); }

void DrawClientAndroid::TouchUp(float x, float y) { Call("touchUp", {x, y}); }

} // namespace game
