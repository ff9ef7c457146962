#pragma once
// The street's camera button: a tap takes a photo of the street as the main camera sees it
// (the car driving there, no buttons), with a white flash over the screen and a shutter sound,
// and puts it in the album. Taps while the flash fades are ignored.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/flow/routine.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ButtonGeneral;

class Street_PhotoButton : public eng::Component {
public:
    static constexpr float kFlashSeconds = 0.4f;

    eng::Ref<ButtonGeneral> button_Camera;
    eng::Ref<eng::SpriteRenderer> flash; ///< full-screen white, transparent until a photo

    /// Takes the photo now; false when none could be taken or saved (logged).
    bool TakePhoto();
    bool IsFlashing() const { return flashing_; }

protected:
    void start() override;

private:
    eng::Routine Flash();
    bool flashing_ = false;
};

} // namespace game
