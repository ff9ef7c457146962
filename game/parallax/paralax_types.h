#pragma once
// The settings enumerations of parallax layers and items.
namespace game {

enum class DIRECTION_MODE : int { horisontal = 0, vertical = 1 };
/// forward: items travel toward -x (-y) and enter at the right (top); reverse: the other way.
enum class ITEM_MOVE_DIRECTION_MODE : int { forward = 0, reverse = 1 };
enum class ITEM_GENERATION_MODE : int { distance_between = 0, time = 1, distance_fixed = 2 };
enum class ITEM_START_POSITION : int { center = 0, start = 1, end = 2 };
enum class CAMERA_PIVOT : int { left = 0, center = 1, right = 2, bottom = 3, top = 4 };
enum class ITEM_ALLIGN_MODE : int { left = 0, center = 1, right = 2, top = 3, bottom = 4 };
enum class WATCHDOG_INTERSECT_ACTION : int { none = 0, remove_prefab = 1 };
enum class ALLIGN_ITEM_TYPE : int { use_layer = 0, top = 1, bottom = 2, fixed_position = 3 };

} // namespace game
