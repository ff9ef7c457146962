/*
 * Lets the game run unchanged without a drawing plug-in: DrawPlatform installs this client when
 * the plug-in client cannot be made, and C_Draw calls it like any other.
 */
#pragma once
// The drawing client where no plug-in exists: every operation does nothing.
#include "game/draw/i_draw_client.h"

namespace game {

// Holds no state, so calls may come in any order. A new operation in IDrawClient needs an empty
// override here, or the class becomes abstract and DrawPlatform no longer compiles.
class DrawClientDummy : public IDrawClient {
public:
    void ReleaseSelf() override {}
    void InitIndexScreen(float) override {}
    void InitBody(int, int, int, int, const std::string&, const std::string&, int) override {}
    void InitWheel(int, int, int, int, const std::string&, int) override {}
    void SetBodyPosition(int, int) override {}
    void SetWheelPosition(int, int, int) override {}
    void SetWashingMode(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void SetAutoWashingMode(const std::string&) override {}
    void SetPaintingMode(const std::string&, eng::Color) override {}
    void SetWater(const std::string&) override {}
    void SetSticker(const std::string&) override {}
    void SetTool(int) override {}
    void SetColor(eng::Color) override {}
    void SetStrokeWidth(float) override {}
    void DrawWater(float, float) override {}
    void TouchDown(float, float) override {}
    void TouchDragg(float, float) override {}
    void TouchUp(float, float) override {}
};

} // namespace game
