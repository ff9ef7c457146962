#pragma once
// Spreads a row of size boxes across a width (the camera's or a fixed one):
// borders from the margins, a gap between the boxes kept within limits, and
// the row aligned left, centred or right.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class objectSizeGetter;

class PanelPosition : public eng::Component {
public:
    enum class SIZE_TYPE : int { Camera = 0, Fixed = 1 };
    enum class ALIGMENT_TYPE : int { none = 0, left = 1, center = 2, right = 3, width = 4 };

    std::vector<eng::Ref<objectSizeGetter>> list_OSG;
    SIZE_TYPE sizeType = SIZE_TYPE::Camera;
    float fixedSize = 0;
    float leftMargin = 0, rightMargin = 0;
    ALIGMENT_TYPE aligmentType = ALIGMENT_TYPE::center;
    bool isLocalPos = true;
    bool isUseAutoScale = true;
    float distanceBetween_Min = 0, distanceBetween_Max = 0;

    float objectsLength = 0;
    float borderLeft = 0, borderRight = 0;
    float distanceBetween = 0;

    void Init();

private:
    void Place(objectSizeGetter& box, float x) const;
};

} // namespace game
