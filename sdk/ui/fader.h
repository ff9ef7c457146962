#pragma once
// The SDK's full-screen black cover on its UI camera. A phase fades it up to black or down to
// transparent at 1.233 a second (about 0.81 s); while its object is active, its full-screen
// collider is the nearest thing a tap can hit, so no tap reaches an SDK panel during a fade.
// Fader::_this() is the registered fader; until one is registered it is a fader with nothing to
// fade, whose phases end at once (a game scene started without the SDK's UI).
// The fader runs on unscaled time, so a paused game does not stop it.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/animation_curve.h"
#include "engine/render/sprite_renderer.h"
#include "sdk/ui/i_fader.h"

namespace zanu {

class Fader : public eng::Component, public IFader {
public:
    /// One step of a phase; true when the phase is done.
    using FaderActionType = std::function<bool()>;
    static constexpr float kSpeed = 1.233f;

    static IFader* _this();
    /// The registered fader component, or null.
    static Fader* _thisFader();
    /// Registers the fader that answers from now on (the first one stays).
    static void Register(IFader* fader);
    static void Unregister(IFader* fader);

    // --- authored
    eng::Ref<eng::SpriteRenderer> mh_sprite;
    eng::Ref<eng::BoxCollider2D> mh_boxCollider;
    /// Fade progress (0 transparent .. 1 black) to alpha.
    eng::AnimationCurve mac_color = eng::AnimationCurve::linear(0, 0, 1, 1);

    /// Registers this fader (unless one is), clears the cover and deactivates its object.
    void Init();
    void Set(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size);
    void SetOrientation(eng::Vec2 _size);

    bool _isFaderBlack() const { return m_isFaderBlack; }
    float _step() const { return m_step; }
    bool _isPhaseRunning() const { return static_cast<bool>(mDL_faderActionType); }

    void StartingTo50(OnFader _onFader50) override;
    void StartingFrom50(OnFader _onFader100) override;
    void StartingTo100(OnFader _onFader50, OnFader _onFader100) override;
    void BlackToTransparent(OnFader _onFader) override;

protected:
    void update() override;
    void onDestroy() override;

private:
    void SetCallBack(FaderActionType _faderActionType, OnFader _faderActionFinish, float _alpha);
    void SetAlpha(float _alpha);
    bool FaderActionUp();
    bool FaderActionDown();

    FaderActionType mDL_faderActionType;
    OnFader mDL_faderActionFinish;
    bool m_isFaderBlack = false;
    float m_step = 0;
};

} // namespace zanu
