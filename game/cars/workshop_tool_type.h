#pragma once
// The workshop's tool kinds (Workshop_Tool_General::TOOL_TYPE names the same
// numbers); the car answers whether a tool of a kind is over something it works on.
namespace game {

enum class WORKSHOP_TOOL_TYPE : int {
    none = 0,
    wisp = 10,
    wash_brush = 11,
    sprayer = 12,
    auto_wash = 13,
    paint_brush = 100,
    sticker = 101,
    auto_dry = 102,
};

} // namespace game
