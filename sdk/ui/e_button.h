#pragma once
// What a dialog or own-ad button (ButtonAdUnits) does.
#include <cstdint>

namespace zanu {

enum class EButton : std::int32_t { _NONE = 0, _CLOSED = 1, _REDIRECT = 2, _YES = 3, _NO = 4, _LAITER = 5, _ESC = 6, _CANCEL = 7 };

} // namespace zanu
