#pragma once
// The painting stage's choice boards.
namespace game {

enum class BOARD_TYPE : int { paint = 0, stickers = 1, whell = 2 };

} // namespace game
