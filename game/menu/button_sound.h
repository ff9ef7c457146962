#pragma once
// The menu's speaker button: a button that also carries its on/off pictures and shows which one
// applies to the music.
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

    /// Shows the speaker on (music plays) or off.
    void ShowState(bool isMusicOn);
    bool IsShowingOn() const { return showingOn; }

private:
    bool showingOn = true;
};

} // namespace game
