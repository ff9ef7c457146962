#pragma once
// Marks the selected tool button of a workshop stage: its marker shows the
// "enabled" picture, every other marker the "disabled" one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ButtonGeneral;

struct Workshop_Action_ButtonsInfo {
    std::string _name;
    eng::Ref<ButtonGeneral> _button;
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
};

class Workshop_Action_Buttons : public eng::Component {
public:
    std::vector<Workshop_Action_ButtonsInfo> _buttonsInfo;
    std::shared_ptr<eng::Sprite> _enable, _disable;

    /// Marks `button`; null clears every mark.
    void OnTouch_Down(const ButtonGeneral* button);
};

} // namespace game
