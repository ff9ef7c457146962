#include "game/input/touch_controller_object_sort.h"

#include <algorithm>
#include <limits>

#include "game/input/touch_object.h"

namespace game {

struct TouchController_SortStruct {
    std::size_t entry = 0;
    float mindist = std::numeric_limits<float>::max();
    bool onUiCamera = false;
};

// In front: an object on the UI camera (drawn over the scene) before one on the main camera,
// then the smaller value; an equal one counts as in front, so of equals the later entry wins.
bool InFrontOrEqual(const TouchController_SortStruct& a, const TouchController_SortStruct& b) {
    if (a.onUiCamera != b.onUiCamera) return a.onUiCamera;
    return a.mindist <= b.mindist;
}

void TouchController_ObjectSort::OnTouch_Began_ListSort(TouchesStructList& list) {
    if (objectReturnMode == OBJECT_RETURN_MODE::all || list.size() < 2) return;
    // Per finger the entry with the smallest value; of equals the later one wins.
    std::vector<std::pair<int, TouchController_SortStruct>> kept; // in first-kept order
    for (std::size_t i = 0; i < list.size(); ++i) {
        TouchObject* obj = list[i].touchObject.get();
        if (!obj) continue;
        for (const TouchSample& s : list[i].touches) {
            const bool byDepth = objectReturnMode == OBJECT_RETURN_MODE::z_order_front;
            const TouchController_SortStruct candidate{
                i, byDepth ? obj->GetZOrder() : obj->GetStartTouchDistance(s.fingerId),
                byDepth && obj->cameraUsingType == TouchObject::CAMERA_USING_TYPE::UI};
            auto it = std::find_if(kept.begin(), kept.end(), [&](auto& k) { return k.first == s.fingerId; });
            if (it == kept.end()) kept.push_back({s.fingerId, candidate});
            else if (InFrontOrEqual(candidate, it->second)) it->second = candidate;
        }
    }
    std::vector<bool> taken(list.size(), false);
    for (auto& [finger, sort] : kept) {
        if (taken[sort.entry]) continue;
        auto& entry = list[sort.entry];
        TouchObject* obj = entry.touchObject.get();
        for (std::size_t j = entry.touches.size(); j-- > 0;) {
            if (entry.touches[j].fingerId == finger) continue;
            if (obj) obj->SetTouchEnd(entry.touches[j].fingerId);
            entry.touches.erase(entry.touches.begin() + static_cast<std::ptrdiff_t>(j));
        }
        taken[sort.entry] = true;
    }
    for (std::size_t i = list.size(); i-- > 0;) {
        if (taken[i]) continue;
        if (TouchObject* obj = list[i].touchObject.get())
            for (const TouchSample& s : list[i].touches) obj->SetTouchEnd(s.fingerId);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace game
