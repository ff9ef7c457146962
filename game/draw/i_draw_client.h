#pragma once
// A drawing client: what the game tells the drawing plug-in. Nothing returns
// anything; positions are plug-in units (800 per screen height, origin at the
// bottom-left), touch points screen pixels, colours RGBA 0..1, paths relative
// image paths under the asset root.
#include <functional>
#include <string>

#include "engine/core/math.h"

namespace game {

class IDrawClient {
public:
    virtual ~IDrawClient() = default;
    /// A new plug-in object replaces the current one (a new game).
    virtual void ReleaseSelf() = 0;
    virtual void InitIndexScreen(float indexScreen) = 0;
    virtual void InitBody(int x, int y, int widht, int height, const std::string& pathBodyBack,
                          const std::string& pathBodyFront, int textureHandle) = 0;
    virtual void InitWheel(int x, int y, int widht, int height, const std::string& pathWheel, int textureHandle) = 0;
    virtual void SetBodyPosition(int x, int y) = 0;
    virtual void SetWheelPosition(int x, int y, int number) = 0;
    virtual void SetWashingMode(const std::string& pathWheelDirtForBrush, const std::string& pathBodyDirtForSprayer,
                                const std::string& pathBodyDirtForWisp, const std::string& pathBodyFoam) = 0;
    virtual void SetAutoWashingMode(const std::string& pathWater) = 0;
    virtual void SetPaintingMode(const std::string& pathArrayFront, eng::Color color) = 0;
    virtual void SetWater(const std::string& pathWater) = 0;
    virtual void SetSticker(const std::string& pathBitmapSticker) = 0;
    virtual void SetTool(int tool) = 0;
    virtual void SetColor(eng::Color color) = 0;
    virtual void SetStrokeWidth(float width) = 0;
    virtual void DrawWater(float x, float y) = 0;
    virtual void TouchDown(float x, float y) = 0;
    virtual void TouchDragg(float x, float y) = 0;
    virtual void TouchUp(float x, float y) = 0;

    /// Hears when a part of the car has been washed clean: the body (`wheel` -1) or wheel `wheel`
    /// (in InitWheel order), once per part. A plug-in without this report never calls it.
    using PartCleanListener = std::function<void(int wheel)>;
    virtual void SetPartCleanListener(PartCleanListener) {}
};

} // namespace game
