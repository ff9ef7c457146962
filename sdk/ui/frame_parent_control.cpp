/*
 * Poses the addition question, judges the tapped digit and slides the page in and out. Show starts
 * IEShow, which draws a question through InitLocal; a tap goes through OnClick to OnAnswer, which
 * starts the hit, miss or hide routine. m_routine marks the one in progress, so each path has to
 * clear it at its end or later taps stay blocked. The answer text is shared state: OnAnswer leaves
 * the verdict there and OnHide reads it back once the page is down.
 */
#include "sdk/ui/frame_parent_control.h"

#include <charconv>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
eng::Ref<FrameParentControl> g_instance;

// Both ends are inclusive, hence the + 1; callers pass size - 1 as the top index.
int Uniform(int a, int b) { return eng::World::current().random().range(a, b + 1); }
// Unscaled time keeps the animations moving while the game's time scale is 0.
float Dt() { return eng::Time::current().unscaledDeltaTime; }
void SetText(const eng::Ref<eng::TextMesh>& t, const std::string& s) {
    if (t) t->text = s;
}
} // namespace

void ButtonFrameParentControl::SetNumber(int _number) {
    m_number = _number;
    if (mh_text) mh_text->text = std::to_string(_number);
}

FrameParentControl* FrameParentControl::_this() { return g_instance.get(); }

void FrameParentControl::onDestroy() {
    // Another gate may have registered since; only the current holder clears the pointer.
    if (g_instance.get() == this) g_instance.reset();
}

void FrameParentControl::Init() {
    g_instance = eng::Ref<FrameParentControl>(this);
    AFrame::Init();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        mc_ysBgFon.SetSprite(s->_rect_180_angle_0_pivol_center());
        mc_ysFrameBg.SetSprite(s->_rect_180_angle_34_pivol_center(), {1.89f, 1.44f});
        for (auto& b : ml_butFrameParentControl)
            if (b) b->mc_ysRenBg.SetSprite(s->_rect_180_angle_34_pivol_center(), {0.3f, 0.3f});
        mm_exampleBGs.SetSprite(s->_rect_180_angle_34_pivol_center(), {1.3f, 0.3f});
    }
}

void FrameParentControl::InitLocal() {
    const int a = Uniform(5, 9);
    m_rndAnswer = a;
    // x may be 0 but the second addend is at least 1. Equal addends are redrawn: for a = 8, x = 4
    // is refused. Odd sums pass at once.
    int x = Uniform(0, a - 1);
    while (x == a - x) x = Uniform(0, a - 1);
    SetText(mh_textNumber_1, std::to_string(x));
    SetText(mh_textNumber_2, std::to_string(a - x));
    SetText(mh_textNumber_answer, "?");
    const int n = static_cast<int>(ml_butFrameParentControl.size());
    if (n == 0) return;
    // -1 marks a free slot. The sum takes one at random and the others draw from the nine
    // remaining digits, each erased once used, so the row can hold ten buttons at most.
    std::vector<int> slots(n, -1);
    slots[Uniform(0, n - 1)] = a;
    std::vector<int> pool;
    for (int d = 0; d <= 9; ++d)
        if (d != a) pool.push_back(d);
    for (int& slot : slots) {
        if (slot >= 0) continue;
        const int at = Uniform(0, static_cast<int>(pool.size()) - 1);
        slot = pool[at];
        pool.erase(pool.begin() + at);
    }
    for (int i = 0; i < n; ++i)
        if (auto* b = ml_butFrameParentControl[i].get()) b->SetNumber(slots[i]);
}

void FrameParentControl::Show() {
    g_instance = eng::Ref<FrameParentControl>(this);
    // IEHit leaves the answer enlarged to 1.3 after a right digit.
    if (mh_textNumber_answer) mh_textNumber_answer->node().setLocalScale({1, 1, 1});
    AFrame::Show();
    m_routine = startRoutine(IEShow());
}

eng::Routine FrameParentControl::IEShow() {
    mc_ysBgFon.SetAlpha(0);
    if (mc_ysBgFon.m_spRen) mc_ysBgFon.m_spRen->node().setActive(true);
    InitLocal();
    // Without Frames the pop curve stands in. It also runs from 0 to 1, but its default peak of
    // 1.15 carries the page to y = 2 * 1.15 - 1 = 1.3 before it settles.
    const eng::AnimationCurve& curve = Frames::_this() ? Frames::_this()->mac_showFrameType : mac_scaleHit;
    float s = 0;
    while (s < 1) {
        s += Dt() * 1.33f;
        mc_ysBgFon.SetAlpha(0.55f * std::min(s, 1.0f));
        const eng::Vec3 p = Trans().localPosition();
        Trans().setLocalPosition({p.x, 2 * curve.evaluate(s) - 1, p.z});
        co_await eng::nextFrame();
    }
    // The last step may overshoot s = 1, so the resting height is set exactly.
    const eng::Vec3 p = Trans().localPosition();
    Trans().setLocalPosition({p.x, 1, p.z});
    m_routine = {};
}

void FrameParentControl::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b) return;
    if (b->_eButton() == EButtonSettings::_CLOSED) OnAnswer(kClosed);
    else if (b->_eButton() == EButtonSettings::_NONE)
        if (auto* digit = dynamic_cast<ButtonFrameParentControl*>(b)) OnAnswer(digit->_number());
}

void FrameParentControl::OnAnswer(int _number) {
    if (_isRoutineRunning()) return;
    if (_number == kClosed) {
        // Matches kClosed as text; sums are 5 to 9, so OnHide can't take it for a right answer.
        SetText(mh_textNumber_answer, "-99");
        m_routine = startRoutine(IEHide());
    } else if (_number == m_rndAnswer) {
        SetText(mh_textNumber_answer, std::to_string(_number));
        m_routine = startRoutine(IEHit());
    } else {
        m_routine = startRoutine(IEMiss());
    }
}

eng::Routine FrameParentControl::IEHit() {
    eng::Node* slot = mh_textNumber_answer ? &mh_textNumber_answer->node() : nullptr;
    float t = 0;
    while (t < 1) {
        t += Dt() * 1.44f;
        const float c = mac_scaleHit.evaluate(t);
        if (slot) slot->setLocalScale({1.3f * c, 1.3f * c, 1});
        co_await eng::nextFrame();
    }
    co_await eng::realSeconds(0.61f);
    co_await IEHide();
}

eng::Routine FrameParentControl::IEMiss() {
    eng::Node* group = mh_transNumbers.get();
    const float x0 = group ? group->localPosition().x : 0;
    // Starting at 0.5 makes the shake last half a second: at 2160 degrees, or six swings, a
    // second, that is three swings of 0.05 each way.
    float t = 0.5f;
    while (t < 1) {
        t += Dt();
        m_angle += 2160 * Dt();
        if (group) {
            const eng::Vec3 p = group->localPosition();
            group->setLocalPosition({x0 + 0.05f * std::sin(m_angle * 3.14159265f / 180), p.y, p.z});
        }
        co_await eng::nextFrame();
    }
    if (group) {
        const eng::Vec3 p = group->localPosition();
        group->setLocalPosition({x0, p.y, p.z});
    }
    co_await eng::realSeconds(0.377f);
    // The new question is in place before m_routine is cleared, so a tap can't be judged halfway
    // through the change.
    InitLocal();
    m_routine = {};
}

// Runs the curve backwards, from s = 1 to 0, taking the page from y = 1 down to -1. IEHit awaits
// it too, so both outcomes end in OnHide.
eng::Routine FrameParentControl::IEHide() {
    const eng::AnimationCurve& curve = Frames::_this() ? Frames::_this()->mac_hideFrameType : mac_scaleHit;
    float s = 1;
    while (s > 0) {
        s -= Dt() * 1.33f;
        mc_ysBgFon.SetAlpha(0.55f * std::max(s, 0.0f));
        const eng::Vec3 p = Trans().localPosition();
        Trans().setLocalPosition({p.x, 2 * curve.evaluate(s) - 1, p.z});
        co_await eng::nextFrame();
    }
    mc_ysBgFon.SetAlpha(0);
    // Cleared before OnHide, because the result callback may show the gate again and clearing
    // later would wipe the new routine.
    m_routine = {};
    OnHide();
}

void FrameParentControl::OnHide() {
    int answer = kClosed;
    const std::string text = mh_textNumber_answer ? mh_textNumber_answer->text : "";
    // On unreadable text such as "?" from_chars leaves answer at kClosed, which counts as not
    // passed.
    std::from_chars(text.data(), text.data() + text.size(), answer);
    if (mDL_onResult) mDL_onResult(answer == m_rndAnswer);
}

// The argument is ignored: texts come from the language active in Locales, which has to be
// switched first.
void FrameParentControl::SetLanguage(int) {
    if (ILocales* l = Locales::_this()) {
        SetText(mh_textTitle1, l->GetLocale("parentControltitle1"));
        SetText(mh_textTitle2, l->GetLocale("parentControltitle2"));
    }
}

void FrameParentControl::SetOrientation(bool _landscape) {
    ILayout* l = Layouts::_this();
    ISettingsSprites* s = Layouts::_getISettingsSprites();
    if (l) mc_ysBgFon.SetSize(l->_screenFullSize());
    if (s) mc_ysButBack.SetSprite(s->_exit(), {0.1f, 0.1f});
    if (mc_ysButBack.m_spRen) {
        eng::Node& back = mc_ysButBack.m_spRen->node();
        // The position is inside the scaled node, so in portrait the button sits 0.82 * 0.48 =
        // 0.39 from the centre.
        back.setLocalPosition({0.82f, 0.6f, back.localPosition().z});
    }
    if (eng::Node* g = mh_transScale.get()) g->setLocalScale(_landscape ? eng::Vec3{1, 1, 1} : eng::Vec3{0.48f, 0.48f, 1});
}

} // namespace zanu
