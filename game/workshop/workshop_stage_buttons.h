#pragma once
// Small helpers the two workshop stages share for their tool buttons.
#include <initializer_list>

#include "engine/core/ref.h"

namespace game {

class ButtonGeneral;

namespace workshop_buttons {
/// Shows or hides every button given (empty references are skipped).
void SetShown(std::initializer_list<const eng::Ref<ButtonGeneral>*> buttons, bool show);
/// The idle animation breathes on `pressed` and rests on the others.
void SetIdle(std::initializer_list<const eng::Ref<ButtonGeneral>*> buttons, const ButtonGeneral* pressed);
} // namespace workshop_buttons

} // namespace game
