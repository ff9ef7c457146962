/*
 * Keeps one point as three triples, fills the missing ones through a camera, and computes
 * differences and averages on each triple separately, without a camera.
 */
#include "game/input/position_struct.h"

#include "engine/render/camera.h"

namespace game {

void PositionStruct::SetScreenPos(eng::Vec3 screen, const eng::Camera* camera) {
    screenPos = screen;
    if (!camera) return;
    viewPos = camera->screenToViewport(screen);
    worldPos = camera->screenToWorld(screen);
}

void PositionStruct::SetWorldPos(eng::Vec3 world, const eng::Camera* camera) {
    worldPos = world;
    // Without a camera the view and screen triples keep their former values.
    if (!camera) return;
    viewPos = camera->worldToViewport(world);
    screenPos = camera->worldToScreen(world);
}

// Turns this position into a shift: a current x of 130 less a previous x of 100 leaves 30.
void PositionStruct::SetDiff(const PositionStruct& other) {
    worldPos -= other.worldPos;
    screenPos -= other.screenPos;
    viewPos -= other.viewPos;
}

void PositionStruct::SetAverage(const std::vector<PositionStruct>& list) {
    *this = PositionStruct{};
    // An empty list leaves the default values, as the division below would be by 0.
    if (list.empty()) return;
    for (const auto& p : list) {
        worldPos += p.worldPos;
        screenPos += p.screenPos;
        viewPos += p.viewPos;
    }
    const float n = static_cast<float>(list.size());
    worldPos = worldPos / n;
    screenPos = screenPos / n;
    viewPos = viewPos / n;
}

eng::Vec3 PositionStruct::GetPos(COORDINATE_USING_TYPE type) const {
    switch (type) {
    case COORDINATE_USING_TYPE::viewportPoint: return viewPos;
    case COORDINATE_USING_TYPE::worldPoint: return worldPos;
    case COORDINATE_USING_TYPE::screenPoint: return screenPos;
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace game
