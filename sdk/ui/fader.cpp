#include "sdk/ui/fader.h"

#include "engine/core/node.h"
#include "engine/core/time.h"

namespace zanu {
namespace {
// Callbacks run before the call returns, so callers must have their own state ready before they
// start a phase.
class InstantFader : public IFader {
public:
    void StartingTo50(OnFader _onFader50) override {
        if (_onFader50) _onFader50();
    }
    void StartingFrom50(OnFader _onFader100) override {
        if (_onFader100) _onFader100();
    }
    void StartingTo100(OnFader _onFader50, OnFader _onFader100) override {
        if (_onFader50) _onFader50();
        if (_onFader100) _onFader100();
    }
    void BlackToTransparent(OnFader _onFader) override {
        if (_onFader) _onFader();
    }
};
InstantFader g_instant;
// A plain pointer that owns nothing; onDestroy has to unregister the fader or it would dangle.
IFader* g_registered = nullptr;
} // namespace

IFader* Fader::_this() { return g_registered ? g_registered : &g_instant; }
Fader* Fader::_thisFader() { return dynamic_cast<Fader*>(g_registered); }

void Fader::Register(IFader* fader) {
    if (!g_registered) g_registered = fader;
}

void Fader::Unregister(IFader* fader) {
    if (g_registered == fader) g_registered = nullptr;
}

void Fader::onDestroy() { Unregister(this); }

void Fader::Init() {
    Register(this);
    SetAlpha(0);
    node().setActive(false);
}

void Fader::Set(std::shared_ptr<eng::Sprite> _sprite, eng::Vec2 _size) {
    if (eng::SpriteRenderer* s = mh_sprite.get()) {
        s->sprite = std::move(_sprite);
        s->drawMode = eng::SpriteDrawMode::Sliced;
        s->size = _size;
    }
}

void Fader::SetOrientation(eng::Vec2 _size) {
    if (eng::SpriteRenderer* s = mh_sprite.get()) s->size = _size;
    if (eng::BoxCollider2D* b = mh_boxCollider.get()) b->size = _size;
}

void Fader::SetAlpha(float _alpha) {
    if (eng::SpriteRenderer* s = mh_sprite.get()) s->color = eng::Color{0, 0, 0, _alpha};
}

// Replacing a running phase discards its finish callback without calling it. The node must be
// activated here because Init and a completed fade down leave it inactive.
void Fader::SetCallBack(FaderActionType _faderActionType, OnFader _faderActionFinish, float _alpha) {
    mDL_faderActionType = std::move(_faderActionType);
    mDL_faderActionFinish = std::move(_faderActionFinish);
    SetAlpha(_alpha);
    m_step = _alpha;
    node().setActive(true);
}

void Fader::update() {
    if (!mDL_faderActionType || !mDL_faderActionType()) return;
    // Both members are emptied before finish runs, because finish may start the next phase, as
    // StartingTo100 does. Clearing them afterwards would erase that new phase.
    mDL_faderActionType = nullptr;
    OnFader finish = std::move(mDL_faderActionFinish);
    mDL_faderActionFinish = nullptr;
    if (finish) finish();
}

bool Fader::FaderActionUp() {
    // The step that reaches 1 still returns false, and the phase ends on the next update. At 60
    // frames a second each step adds about 0.021, so 1 is passed on the 49th update and the
    // callback comes on the 50th.
    if (m_step < 1) {
        m_step += eng::Time::current().unscaledDeltaTime * kSpeed;
        SetAlpha(mac_color.evaluate(m_step));
        return false;
    }
    m_step = 1;
    SetAlpha(mac_color.evaluate(1));
    m_isFaderBlack = true;
    return true;
}

bool Fader::FaderActionDown() {
    if (m_step > 0) {
        m_step -= eng::Time::current().unscaledDeltaTime * kSpeed;
        SetAlpha(mac_color.evaluate(m_step));
        return false;
    }
    m_step = 0;
    SetAlpha(mac_color.evaluate(0));
    // The black flag stays true for the whole fade down and drops only here. The node is switched
    // off before the finish callback, so a phase started there can switch it on again.
    m_isFaderBlack = false;
    node().setActive(false);
    return true;
}

void Fader::StartingTo50(OnFader _onFader50) {
    SetCallBack([this] { return FaderActionUp(); }, std::move(_onFader50), 0);
}

void Fader::StartingFrom50(OnFader _onFader100) {
    SetCallBack([this] { return FaderActionDown(); }, std::move(_onFader100), 1);
}

void Fader::StartingTo100(OnFader _onFader50, OnFader _onFader100) {
    // The first callback runs while the cover is fully black, which is the moment to swap what
    // lies beneath. The fade down is set after it, so it replaces any phase that callback started
    // on this fader.
    SetCallBack(
        [this] { return FaderActionUp(); },
        [this, _onFader50 = std::move(_onFader50), _onFader100 = std::move(_onFader100)]() mutable {
            SetAlpha(1);
            m_step = 1;
            OnFader down = std::move(_onFader100);
            if (_onFader50) _onFader50();
            SetCallBack([this] { return FaderActionDown(); }, std::move(down), 1);
        },
        0);
}

void Fader::BlackToTransparent(OnFader _onFader) {
    // When the cover is not fully black, including midway through a fade up, no fade starts and
    // the callback runs at once.
    if (m_isFaderBlack) StartingFrom50(std::move(_onFader));
    else if (_onFader) _onFader();
}

} // namespace zanu
