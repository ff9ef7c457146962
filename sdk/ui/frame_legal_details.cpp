/*
 * Shows one legal document as scrolling text with a link to the site below it. SetType loads the
 * text, Show slides the page in, and the scroll collider and back button come on only when the
 * slide is over. update reads touches itself and treats each as a scroll or a tap. The back button
 * runs IEHide, which slides the page out and reports through mDL_onHidden; hiding the page is left
 * to that callback.
 */
#include "sdk/ui/frame_legal_details.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/flow/routine.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/application.h"
#include "engine/platform/resources.h"
#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/pop_up_slide.h"
#include "sdk/ui/locales.h"

namespace zanu {
namespace {
/// Where the body's first line starts, below the panel's top bar.
constexpr float kBodyTop = -0.45f;
} // namespace

void FrameLegalDetails::Init() {
    AFrame::Init();
    Hide();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mc_ysBgFon.SetSprite(s->_rect_180_angle_0_pivol_center());
}

// Any type other than _TERMS_OF_USE loads the privacy document. If the text cannot be read the
// body becomes empty, so the previous document does not stay on screen.
void FrameLegalDetails::SetType(EButtonSettings _ebuttonType) {
    me_buttonType = _ebuttonType;
    const std::string name = _ebuttonType == EButtonSettings::_TERMS_OF_USE ? "_TERMS_OF_USE" : "_PRIVACY_POLISY";
    if (eng::TextBlock* body = mh_textBody.get()) {
        auto text = eng::Resources::current().readText(kDocumentFolder + name);
        body->text = text ? *text : std::string();
    }
    if (mh_textBodyLink && Locales::_this()) mh_textBodyLink->text = Locales::_this()->GetLocale("legallinkToSite");
    PlaceLink();
}

// Depends on the body's text, font size, width and position, so it runs again after any of them
// changes.
void FrameLegalDetails::PlaceLink() {
    eng::TextBlock* body = mh_textBody.get();
    eng::Node* link = mh_transBodyLink.get();
    if (!body || !link) return;
    const eng::Vec3 p = link->localPosition();
    // The link sits 0.21 below the end of the text. With the body at -0.45 and a text height of 3,
    // its y is -3.66.
    link->setLocalPosition({p.x, body->node().localPosition().y - 0.21f - body->preferredHeight(), p.z});
    if (mh_textBodyLink && Layouts::_this()) {
        const float w = mh_textBodyLink->measureWidth(mh_textBodyLink->text);
        if (eng::SpriteRenderer* s = mh_spRenLine.m_spRen.get()) mh_spRenLine.SetSize({w, s->size.y});
        // The tap box is 0.06 wider than the caption, so a caption 0.5 wide gets a box of 0.56.
        if (auto* tap = link->get<eng::BoxCollider2D>()) tap->size = {w + 0.06f, 0.12f};
    }
}

void FrameLegalDetails::Show() {
    AFrame::Show();
    if (mc_scroll) mc_scroll->SetPositionDefault(mh_transBodyLink.get());
    // While this handle's routine runs, update ignores touches and OnClick does not start a slide
    // out.
    m_routine = startRoutine(IEShow());
}

eng::Routine FrameLegalDetails::IEShow() {
    co_await SlidePopUp(Trans(), mc_ysBgFon, 1.44f, true);
    m_routine = {};
    OnShow();
}

void FrameLegalDetails::OnShow() {
    if (mh_boxColliderScroll) mh_boxColliderScroll->setEnabled(true);
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(true);
}

eng::Routine FrameLegalDetails::IEHide() {
    // The back button disappears as soon as the slide out begins, not at its end.
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(false);
    co_await SlidePopUp(Trans(), mc_ysBgFon, 1.8f, false);
    m_routine = {};
    if (mDL_onHidden) mDL_onHidden();
}

// Closes at once, without a slide and without calling mDL_onHidden. It also lets go of a scroll in
// progress, so the next Show does not begin with a drag still held.
void FrameLegalDetails::Hide() {
    if (mh_boxColliderScroll) mh_boxColliderScroll->setEnabled(false);
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(false);
    mi_scroll.reset();
    AFrame::Hide();
}

void FrameLegalDetails::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b) return;
    if (b->_eButton() == EButtonSettings::_BACK) {
        if (!_isRoutineRunning()) m_routine = startRoutine(IEHide());
    } else if (b->_eButton() == EButtonSettings::_LEGAL_TO_LINK) {
        IZanuCenterExtra* c = ZanuCenter::_thisExtra();
        const std::string site = c ? c->_urlYourSite() : std::string();
        eng::Application::current().openUrl(site + (me_buttonType == EButtonSettings::_TERMS_OF_USE ? "/terms" : "/policy"));
    }
}

// Returns the collider under a screen point and, through _world, the same point in world space.
// Without a layout camera _world is left as the caller passed it.
eng::Collider2D* FrameLegalDetails::ColliderAt(eng::Vec2 _screen, eng::Vec3& _world) const {
    if (ILayout* l = Layouts::_this(); l && l->_camera()) _world = l->_camera()->screenToWorld({_screen.x, _screen.y, 0});
    return NearestCollider(_screen);
}

void FrameLegalDetails::update() {
    // Taps count on release here, so that a drag of the text is never a tap.
    eng::Input* input = eng::Input::current();
    if (!input || input->touches().empty() || _isRoutineRunning()) return;
    // Only the first touch in the list is followed; further fingers have no effect.
    const eng::Touch& t = input->touches().front();
    eng::Vec3 world;
    if (t.phase == eng::TouchPhase::Began) {
        if (mi_scroll) return;
        eng::Collider2D* c = ColliderAt(t.position, world);
        if (!c) return;
        // A touch that begins on the scroll area claims it until release. One that begins on a
        // button's collider leaves mi_scroll empty, and so can still become a tap.
        if (Scroll* s = c->node().get<Scroll>()) {
            mi_scroll = eng::Ref<Scroll>(s);
            s->Down(world.y);
        }
        return;
    }
    if (t.phase == eng::TouchPhase::Moved || t.phase == eng::TouchPhase::Stationary) {
        if (Scroll* s = mi_scroll.get()) {
            // Called only for the world position. The collider is ignored, so a drag continues
            // when the finger leaves the scroll area.
            ColliderAt(t.position, world);
            s->Moving(world.y);
        }
        return;
    }
    // Ended or cancelled.
    if (mi_scroll) {
        // The release of a drag ends here, even if a button is under the finger.
        mi_scroll.reset();
        return;
    }
    // A cancelled touch has released the scroll above but must not press a button.
    if (t.phase != eng::TouchPhase::Ended) return;
    if (AButton* button = ButtonOf(ColliderAt(t.position, world))) {
        // The button may run the callback later, so it holds a Ref and checks that the page still
        // exists.
        eng::Ref<FrameLegalDetails> self(this);
        button->Click([self](AButton& b) {
            if (FrameLegalDetails* page = self.get()) page->OnClick(b);
        });
    }
}

void FrameLegalDetails::SetOrientation(bool _landscape) {
    ILayout* l = Layouts::_this();
    if (!l) return;
    const eng::Vec2 full = l->_screenFullSize();
    mc_ysBgFon.SetSize(full);
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        mc_ysButBack.SetSprite(s->_exit(), _landscape ? eng::Vec2{0.1f, 0.1f} : eng::Vec2{0.08f, 0.08f});
    if (mc_ysButBack.m_spRen)
        mc_ysButBack.m_spRen->node().setLocalPosition(
            {(_landscape ? -0.233f : -0.08f) - l->_xLeft(), _landscape ? 1.767f : 1.88f, -0.2f});
    if (eng::TextBlock* body = mh_textBody.get()) {
        // Line height in world units: 0.042 in portrait, 0.068 in landscape.
        body->fontSize = _landscape ? 0.068f : 0.042f;
        // The text takes 84% of the width and is centred by starting at minus half of it. With a
        // full width of 1 it runs from -0.42 to 0.42.
        body->width = 0.84f * full.x;
        body->node().setLocalPosition({-body->width / 2, kBodyTop, body->node().localPosition().z});
    }
    if (mh_textBodyLink) mh_textBodyLink->fontSize = _landscape ? 33 : 22;
    if (mh_boxColliderScroll) mh_boxColliderScroll->size = full;
    // Font size and width change how the text wraps and so its height; the link has to be placed
    // after both, and before the scroll is reset with it.
    PlaceLink();
    // Back to the top of the document (the same place as at Show, so the top stays reachable).
    if (mc_scroll) mc_scroll->SetPositionDefault(mh_transBodyLink.get());
}

} // namespace zanu
