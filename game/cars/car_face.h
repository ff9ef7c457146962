#pragma once
// The car's eyes and mouth: a lasting expression, short-lived ones that fall
// back to it, blinking every 4 to 10 seconds, and closed eyes (asleep).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Car_Face : public eng::Component {
public:
    enum class FACE_TYPE : int { none = 0, sad = 1, happy = 2, smile = 3 };

    struct Struct {
        std::string str; ///< label
        FACE_TYPE faceType = FACE_TYPE::none;
        std::shared_ptr<eng::Sprite> eyesSprite;
        std::shared_ptr<eng::Sprite> mouthSprite; ///< none: no mouth
        std::vector<std::shared_ptr<eng::Sprite>> list_MouthSprite; ///< alternative mouths
    };

    /// Seconds between blinks (random in the range) and of one blink.
    static constexpr float kBlinkMin = 4, kBlinkMax = 10, kBlinkTime = 0.25f;

    eng::Ref<eng::SpriteRenderer> eyesSR;
    eng::Ref<eng::SpriteRenderer> mouthSR;
    std::vector<Struct> list_FaceStruct;
    FACE_TYPE curFaceType = FACE_TYPE::none;

    /// Shows `sad` for good.
    void Init();
    /// setTime <= 0: lasting; otherwise shown for setTime seconds, then the lasting face again.
    void SetFace(float setTime, FACE_TYPE faceType);
    /// true: eyes shown and blinking; false: eyes hidden (asleep), no blinking.
    void SetEyeHide(bool flag);
    void UpdateFace(FACE_TYPE faceType);
    bool IsEyesOpen() const { return eyesOpen; }

protected:
    void onEnable() override;

private:
    void StartBlink();
    eng::RoutineHandle blinkRoutine;
    eng::RoutineHandle resetRoutine;
    bool eyesOpen = true;
};

} // namespace game
