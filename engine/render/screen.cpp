/*
 * Stores the size with both sides held at one or more, so dividing by the height stays finite.
 */
#include "engine/render/screen.h"

#include <algorithm>

namespace eng {

void Screen::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

} // namespace eng
