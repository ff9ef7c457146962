#pragma once
// Which introduction location was shown last (read by the street).
namespace game {

enum class DIRY_GAME : int { none = 0, location_0 = 1, location_1 = 2 };

} // namespace game
