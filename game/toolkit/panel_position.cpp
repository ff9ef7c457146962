/*
 * Lays out size boxes in a row along x, in list order from left to right. Init measures the boxes,
 * works out the borders and the gap, then walks the row from one end and hands each x to Place,
 * which leaves y and z alone. Borders are relative to x 0, in local or world space as isLocalPos
 * says.
 */
#include "game/toolkit/panel_position.h"

#include "engine/core/node.h"
#include "game/toolkit/object_size_getter.h"
#include "game/toolkit/useful_features.h"

namespace game {

void PanelPosition::Place(objectSizeGetter& box, float x) const {
    eng::Node& n = box.node();
    if (isLocalPos) {
        eng::Vec3 p = n.localPosition();
        p.x = x;
        n.setLocalPosition(p);
    } else {
        eng::Vec3 p = n.position();
        p.x = x;
        n.setPosition(p);
    }
}

void PanelPosition::Init() {
    std::vector<objectSizeGetter*> boxes;
    for (auto& ref : list_OSG)
        if (objectSizeGetter* g = ref.get()) boxes.push_back(g);
    objectsLength = 0;
    std::vector<float> widths;
    for (objectSizeGetter* g : boxes) {
        g->CalculateSize();
        widths.push_back(g->size.x);
        objectsLength += g->size.x;
    }
    const float span = sizeType == SIZE_TYPE::Fixed ? fixedSize : UsefulFeatures::CameraSize().x;
    borderLeft = leftMargin - span / 2;
    borderRight = span / 2 - rightMargin;
    if (!isUseAutoScale) {
        distanceBetween = distanceBetween_Max;
    } else {
        // With span 10, margins of 1 and three boxes 2 wide, room is 8 - 6 = 2, so each of the two
        // gaps is 1. When the boxes don't fit, room is negative and the minimum gap applies,
        // letting the row run past a border.
        const float room = borderRight - borderLeft - objectsLength;
        // One box has no gap to share: the maximum when it fits, else the minimum.
        const float g = boxes.size() > 1 ? room / static_cast<float>(boxes.size() - 1)
                                         : (room >= 0 ? distanceBetween_Max : distanceBetween_Min);
        distanceBetween = g > distanceBetween_Max ? distanceBetween_Max
                          : g >= distanceBetween_Min ? g
                                                     : distanceBetween_Min;
    }
    // Leaving here also keeps the unsigned size() - 1 below from wrapping on an empty row.
    if (boxes.empty() || aligmentType == ALIGMENT_TYPE::none) return;
    const float gaps = distanceBetween * static_cast<float>(boxes.size() - 1);
    if (aligmentType == ALIGMENT_TYPE::right) {
        float x = borderRight;
        for (std::size_t i = boxes.size(); i-- > 0;) {
            x -= boxes[i]->GetLocalDistance(0, 0).x + widths[i] / 2;
            Place(*boxes[i], x);
            x -= widths[i] / 2 + distanceBetween;
        }
        return;
    }
    // The centred row is centred on 0, not between the borders; left and width both start at
    // borderLeft. In the example above, centred boxes land at -3, 0 and 3.
    float x = aligmentType == ALIGMENT_TYPE::center ? -(objectsLength + gaps) / 2 : borderLeft;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        x += boxes[i]->GetLocalDistance(0, 0).x + widths[i] / 2;
        Place(*boxes[i], x);
        x += widths[i] / 2 + distanceBetween;
    }
}

} // namespace game
