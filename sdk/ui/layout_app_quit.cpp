/*
 * Asks whether to quit and hands the answer to the callback given to Show, once per question.
 * Create builds a single hidden dialog from the template and registers it for orientation changes;
 * later calls return the same one. Taps and the back key both end in Answer, which hides the
 * dialog, switches the full-screen blockers off and then calls back. SetLanguage fills in the
 * texts and SetOrientation measures them to place the buttons, so the texts have to be set before
 * the layout is worked out.
 */
#include "sdk/ui/layout_app_quit.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "sdk/ui/app_quit_texts.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {
eng::Ref<LayoutAppQuit> g_instance;
// Takes the device's system language code, since the texts here follow the device and not the
// SDK's chosen language.
bool IsRightToLeft(int code) { return code == 1 || code == 17; }
} // namespace

LayoutAppQuit* LayoutAppQuit::_this() { return g_instance.get(); }

void LayoutAppQuit::onDestroy() {
    // Guarded so that a dialog going away clears the static reference only when it is the one held
    // there.
    if (g_instance.get() == this) g_instance.reset();
}

LayoutAppQuit* LayoutAppQuit::Create() {
    if (g_instance) return g_instance.get();
    LayoutAppQuit* dialog = CreateLayout<LayoutAppQuit>(kPath, kPositionZ);
    if (!dialog) return nullptr;
    g_instance = eng::Ref<LayoutAppQuit>(dialog);
    dialog->Init();
    Layouts::AddFrameSetOrientation(dialog);
    // Switched off directly and not through Hide, which would also turn off full-screen blockers
    // that something else may have on.
    dialog->node().setActive(false);
    return dialog;
}

void LayoutAppQuit::Init() {
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mh_fon.SetSprite(s->_rect_180_angle_0_pivol_center());
}

void LayoutAppQuit::Show(DL_OnButtonResponce _onButtonResponce) {
    m_shownFrame = eng::Time::current().frameCount;
    node().setActive(true);
    // A question asked while another is still open replaces its callback, and the earlier caller
    // gets no answer.
    mDL_onButtonResponce = std::move(_onButtonResponce);
    if (IColliderForMainCameraGames* b = ColliderForMainCameraGames::_this()) b->SetFullScreen(true);
}

// Hiding alone answers nothing and keeps the callback; Answer is the way to close with a reply.
void LayoutAppQuit::Hide() {
    node().setActive(false);
    if (IColliderForMainCameraGames* b = ColliderForMainCameraGames::_this()) b->SetFullScreen(false);
}

void LayoutAppQuit::Answer(EButtonResponse _response) {
    Hide();
    // Taken out of the member before the call, so the callback may call Show again and its new
    // callback is not wiped. A second answer to the same question finds the member empty and does
    // nothing.
    DL_OnButtonResponce cb = std::move(mDL_onButtonResponce);
    mDL_onButtonResponce = nullptr;
    if (cb) cb(_response);
}

void LayoutAppQuit::update() {
    // The back key while the question is up means "no": the game goes on as it was. Not in the
    // frame it was shown: that back press may be the one that asked.
    eng::Input* input = eng::Input::current();
    // Shown in frame 500, the dialog ignores a back press in frame 500 and takes one from frame
    // 501 on.
    if (input && input->backPressed() && eng::Time::current().frameCount != m_shownFrame) {
        input->consumeBack(); // the game behind must not read it as a new request
        Answer(EButtonResponse::_LAITER);
        return;
    }
    ALayout::update();
}

void LayoutAppQuit::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<ButtonAdUnits*>(&_aButton);
    if (!b) return;
    if (b->_eButton() == EButton::_YES) Answer(EButtonResponse::_YES);
    else if (b->_eButton() == EButton::_LAITER) Answer(EButtonResponse::_LAITER);
}

void LayoutAppQuit::SetLanguage(int) {
    // The language passed in is not used: the dialog speaks the device's language even when the
    // SDK is set to another.
    const AppQuitTexts& t = AppQuitTexts::For(eng::Device::instance().systemLanguage());
    if (mh_textTitle1) mh_textTitle1->text = t.title;
    if (mh_textTitle2) mh_textTitle2->text = t.question;
    if (mh_textButAppQuit) mh_textButAppQuit->text = t.quit;
    if (mh_textButContinue) mh_textButContinue->text = t.proceed;
}

void LayoutAppQuit::SetSizetitle2(int _fontSize) {
    eng::TextMesh* q = mh_textTitle2.get();
    ILayout* l = Layouts::_this();
    if (!q || !l) return;
    // Set before measuring, because the width depends on the font size and the shrink below scales
    // down from this size.
    q->fontSize = _fontSize;
    // The whole line has to fit (the widest word alone would let a long question overflow).
    const float line = std::max(l->GetTextMeshWidth(*q), q->measureWidth(q->text));
    if (line > 0.8f * m_boxWidth) q->fontSize = std::max(1, static_cast<int>(m_boxWidth * 0.66f * _fontSize / line));
}

void LayoutAppQuit::SetOrientation(bool _landscape) {
    ILayout* l = Layouts::_this();
    ISettingsSprites* s = Layouts::_getISettingsSprites();
    if (!l) return;
    const eng::Vec2 full = l->_screenFullSize();
    mh_fon.SetSize(full);
    // On a screen 2 units tall the landscape box is 2 * 0.6 * 1.666667 = 2 wide and 1 tall; the
    // portrait box is fixed at 0.8 by 0.48.
    const eng::Vec2 box = _landscape ? eng::Vec2{full.y * 0.6f * 1.666667f, 1} : eng::Vec2{0.8000001f, 0.48f};
    if (s) mh_spRenBg.SetSprite(s->_rect_180_angle_0_pivol_center(), box);
    m_boxWidth = box.x;
    // World position of the box, from which the texts and buttons are placed; without a box
    // renderer the dialog's own node serves.
    const eng::Vec3 at = mh_spRenBg.m_spRen ? mh_spRenBg.m_spRen->node().position() : node().position();
    const float w = box.x;
    const bool rtl = IsRightToLeft(eng::Device::instance().systemLanguage());
    // Moves a text in world x and y and keeps its z, so its depth from the template survives.
    auto place = [](eng::TextMesh* t, float x, float y) {
        if (!t) return;
        const eng::Vec3 p = t->node().position();
        t->node().setPosition({x, y, p.z});
    };
    // Distance from the box centre to the text edge: 0.82 * 2 / 2 = 0.82 in a landscape box 2
    // wide, 0.89 * 0.8 / 2 = 0.356 in portrait. Right-to-left texts start from the mirrored edge
    // and are anchored right to match.
    const float margin = (_landscape ? 0.82f : 0.89f) * w / 2;
    const float textX = rtl ? at.x + margin : at.x - margin;
    for (eng::TextMesh* t : {mh_textTitle1.get(), mh_textTitle2.get()})
        if (t) t->anchor = rtl ? eng::TextAnchor::MiddleRight : eng::TextAnchor::MiddleLeft;
    if (mh_textTitle1) mh_textTitle1->fontSize = _landscape ? 110 : 55;
    SetSizetitle2(_landscape ? 80 : 40);
    place(mh_textTitle1.get(), textX, at.y + (_landscape ? 0.3f : 0.14f));
    place(mh_textTitle2.get(), textX, at.y + (_landscape ? 0.1f : 0.05f));
    const int buttonFont = _landscape ? 74 : 37;
    const float buttonY = at.y - (_landscape ? 0.32f : 0.14f);
    const float tapHeight = _landscape ? 0.15f : 0.08f;
    eng::TextMesh* cont = mh_textButContinue.get();
    eng::TextMesh* quit = mh_textButAppQuit.get();
    // Both are needed from here on, because quit is placed by the width of continue.
    if (!cont || !quit) return;
    // Sizes come before the measuring below, or the tap areas would fit the previous orientation's
    // font.
    cont->fontSize = quit->fontSize = buttonFont;
    const float contX = at.x + 0.8f * w / 2;
    place(cont, contX, buttonY);
    // Button widths are whole lines ("Devam et"): a tap area of the widest word would miss half of it.
    const float contW = cont->measureWidth(cont->text);
    if (mh_boxButContinue) {
        // The text is anchored at its right middle and grows to the left, so the tap area is
        // shifted left by half its width to cover it.
        mh_boxButContinue->size = {contW, tapHeight};
        mh_boxButContinue->offset = {-0.5f * contW, 0};
    }
    // Quit ends a small gap left of where continue begins. In portrait, with a box 0.8 wide and
    // continue 0.2 wide, that is 0.32 - 0.2 - 0.04 = 0.08 right of the box centre.
    place(quit, contX - contW - (_landscape ? 0.2f : 0.1f) * w / 2, buttonY);
    const float quitW = quit->measureWidth(quit->text);
    if (mh_boxButAppQuit) {
        mh_boxButAppQuit->size = {quitW, tapHeight};
        mh_boxButAppQuit->offset = {-0.5f * quitW, 0};
    }
}

void LayoutAppQuit::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* dialog = root.add<LayoutAppQuit>();
        ui::Image(root, "Fon", {0, 0, 0.2f}, dialog->mh_fon, true, eng::Color{0, 0, 0, 0.55f});
        // A temporary holder for the image helper; the dialog keeps just the renderer, as the box
        // itself takes no taps.
        YImageWithBox box;
        ui::Image(root, "Box", {0, 0, 0}, box, false);
        dialog->mh_spRenBg.m_spRen = box.m_spRen;
        const eng::Color ink{0.2f, 0.22f, 0.3f, 1}, blue{0.149f, 0.49f, 0.91f, 1};
        auto text = [&root](const char* name, float z, eng::Color c, eng::TextAnchor a) {
            eng::TextMesh* t = ui::Text(root, name, {0, 0, z}, 0.1f, c, a);
            t->characterSize = 0.011f; // font sizes are set per orientation
            return eng::Ref<eng::TextMesh>(t);
        };
        dialog->mh_textTitle1 = text("Title", -0.01f, blue, eng::TextAnchor::MiddleLeft);
        dialog->mh_textTitle2 = text("Question", -0.01f, ink, eng::TextAnchor::MiddleLeft);
        dialog->mh_textButAppQuit = text("Quit", -0.02f, ink, eng::TextAnchor::MiddleRight);
        dialog->mh_textButContinue = text("Continue", -0.02f, blue, eng::TextAnchor::MiddleRight);
        // Button and collider sit on the text's own node, so they move with it when SetOrientation
        // places the text. The collider gets its size there too.
        auto button = [](eng::TextMesh& t, EButton what) {
            t.node().add<ButtonAdUnits>()->me_button = what;
            return eng::Ref<eng::BoxCollider2D>(t.node().add<eng::BoxCollider2D>());
        };
        dialog->mh_boxButAppQuit = button(*dialog->mh_textButAppQuit, EButton::_YES);
        dialog->mh_boxButContinue = button(*dialog->mh_textButContinue, EButton::_LAITER);
    });
}

} // namespace zanu
