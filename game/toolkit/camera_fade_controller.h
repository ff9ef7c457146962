#pragma once
// A full-screen cover in front of everything whose opacity is animated.
// Fading in covers the view (alpha 1); fading out uncovers it (alpha 0).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/toolkit/i_camera_fade.h"

namespace game {

class CameraFadeController : public eng::Component {
public:
    static eng::Ref<CameraFadeController> instance;

    eng::Ref<eng::SpriteRenderer> selfSprite;
    float timeCameraFade = 0.8f;
    eng::Ref<ICameraFade> eventReceiver;
    eng::Ref<eng::Node> oncompletetarget;
    std::string oncomplete;

    bool IsFadeInProgress() const { return isFadeInProgress; }

    /// Stores `instance` and covers the view at once.
    void Init();
    void CameraFadeIn(ICameraFade* _eventReceiver, float delay);
    void CameraFadeIn(eng::Node* _oncompletetarget, const std::string& _oncomplete);
    void CameraFadeIn();
    void CameraFadeOut(ICameraFade* _eventReceiver);
    void CameraFadeOut(eng::Node* _oncompletetarget, const std::string& _oncomplete);
    void CameraFadeOut();

    /// The cover's current alpha (0 without a cover).
    float Alpha() const;

protected:
    void onDestroy() override;

private:
    void UpdateColor(float _to, float delay);
    void OnColorComplete();
    void SetAlpha(float alpha);
    bool isFadeInProgress = false;
};

} // namespace game
