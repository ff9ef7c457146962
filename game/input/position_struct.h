#pragma once
// One position as world, screen and viewport triples.
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Camera;
}

namespace game {

enum class COORDINATE_USING_TYPE : int { viewportPoint = 0, worldPoint = 1, screenPoint = 2 };

struct PositionStruct {
    eng::Vec3 worldPos;
    eng::Vec3 screenPos;
    eng::Vec3 viewPos;

    PositionStruct() = default;
    PositionStruct(const PositionStruct&) = default;
    PositionStruct& operator=(const PositionStruct&) = default;

    /// Stores the screen triple and derives the others through the camera
    /// (without a camera only the screen triple changes).
    void SetScreenPos(eng::Vec3 screen, const eng::Camera* camera);
    void SetWorldPos(eng::Vec3 world, const eng::Camera* camera);
    void SetPositionStruct(const PositionStruct& other) { *this = other; }
    void SetDiff(const PositionStruct& other);
    void SetAverage(const std::vector<PositionStruct>& list);
    eng::Vec3 GetPos(COORDINATE_USING_TYPE type) const;
};

} // namespace game
