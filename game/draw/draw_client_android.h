#pragma once
// The drawing client that forwards every operation to the plug-in object of
// class "com.zanu.drimble.GCar" through the device-object bridge, calling its
// methods by name with boxed arguments (a device build's object, or the
// desktop stand-in registered under that class name).
#include <memory>

#include "engine/platform/device_objects.h"
#include "game/draw/i_draw_client.h"

namespace game {

class DrawClientAndroid : public IDrawClient {
public:
    static constexpr const char* kClassName = "com.zanu.drimble.GCar";
    /// The callback interface the plug-in may report by (a plug-in without it never calls).
    static constexpr const char* kListenerInterface = "com.zanu.drimble.GCarListener";

    /// A client on a new plug-in object, or null when the bridge has no such class.
    static std::unique_ptr<DrawClientAndroid> Create();

    void ReleaseSelf() override;
    void InitIndexScreen(float indexScreen) override;
    void InitBody(int x, int y, int widht, int height, const std::string& pathBodyBack,
                  const std::string& pathBodyFront, int textureHandle) override;
    void InitWheel(int x, int y, int widht, int height, const std::string& pathWheel, int textureHandle) override;
    void SetBodyPosition(int x, int y) override;
    void SetWheelPosition(int x, int y, int number) override;
    void SetWashingMode(const std::string& pathWheelDirtForBrush, const std::string& pathBodyDirtForSprayer,
                        const std::string& pathBodyDirtForWisp, const std::string& pathBodyFoam) override;
    void SetAutoWashingMode(const std::string& pathWater) override;
    void SetPaintingMode(const std::string& pathArrayFront, eng::Color color) override;
    void SetWater(const std::string& pathWater) override;
    void SetSticker(const std::string& pathBitmapSticker) override;
    void SetTool(int tool) override;
    void SetColor(eng::Color color) override;
    void SetStrokeWidth(float width) override;
    void DrawWater(float x, float y) override;
    void TouchDown(float x, float y) override;
    void TouchDragg(float x, float y) override;
    void TouchUp(float x, float y) override;
    void SetPartCleanListener(PartCleanListener listener) override;

    /// The plug-in object the calls go to now.
    const std::shared_ptr<eng::IDeviceObject>& Client() const { return m_client; }

    class Reports;

private:
    DrawClientAndroid(std::shared_ptr<Reports> reports, std::shared_ptr<eng::IDeviceObject> client)
        : m_reports(std::move(reports)), m_client(std::move(client)) {}
    std::shared_ptr<eng::IDeviceObject> NewObject();
    void Call(const char* method, eng::DeviceArgs args);

    std::shared_ptr<Reports> m_reports; ///< the plug-in's callbacks, handed to the main thread
    std::shared_ptr<eng::IDeviceObject> m_client;
};

} // namespace game
