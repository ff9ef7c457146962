#pragma once
// The menu's sound button: a button that also carries its on/off pictures.
#include <memory>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/toolkit/button_general.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ButtonSound : public ButtonGeneral {
public:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<eng::Sprite> _spriteOn, _spriteOff;
};

} // namespace game
