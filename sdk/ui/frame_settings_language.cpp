/*
 * Builds the list of languages once, marks the one in use and applies a new choice in two stages.
 * A tap on an item switches Locales and renames only this list; the back button then hands the
 * choice to Layouts and starts the slide out, whose end calls mDL_onHidden.
 * mc_buttonSettingsLanguageActive holds the marked item and can be null when no item matches the
 * current language. Item names are read from Locales, so it has to be switched before SetLanguage
 * runs.
 */
#include "sdk/ui/frame_settings_language.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/flow/routine.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/pop_up_slide.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {
// Without a layout both helpers fall back to a default colour.
eng::Color ActiveColor() { return Layouts::_this() ? Layouts::_this()->GetButtonColorActive() : eng::Color{}; }
eng::Color DisabledColor() { return Layouts::_this() ? Layouts::_this()->GetButtonColorDisabled() : eng::Color{}; }
} // namespace

void ButtonSettingsLanguage::Init(float _x, float _y, int _languageID, std::shared_ptr<eng::Sprite> _iconFlag) {
    SetPosition(_x, _y);
    if (mh_sprFlag) mh_sprFlag->sprite = std::move(_iconFlag);
    m_languageID = _languageID;
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        mh_sprBG.SetSprite(s->_rect_180_angle_34_pivol_center(), {0.84f, 0.2f});
}

void ButtonSettingsLanguage::SetPosition(float _x, float _y) { node().setLocalPosition({_x, _y, -0.1f}); }

void ButtonSettingsLanguage::SetLanguage() {
    // The key ends in the language's number: id 10 reads "ButtonsLanguagelan10".
    if (m_textName && Locales::_this())
        m_textName->text = Locales::_this()->GetLocale("ButtonsLanguagelan" + std::to_string(m_languageID));
}

void ButtonSettingsLanguage::SetActive() { mh_sprBG.SetColor(ActiveColor()); }
void ButtonSettingsLanguage::SetDisabled() { mh_sprBG.SetColor(DisabledColor()); }

void FrameSettingsLanguage::Init() {
    AFrame::Init();
    Hide();
    // An empty title is the sign that the texts have not been filled in yet; Show tests for it.
    if (mh_textTitle) mh_textTitle->text.clear();
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mc_ysBgFon.SetSprite(s->_rect_180_angle_0_pivol_center());
    InitLocal();
}

ButtonSettingsLanguage* FrameSettingsLanguage::MakeItem() {
    eng::Node* list = mh_transListButtonsLanguages.get();
    // With no list node there is nothing to attach to, and InitLocal stops building at the null.
    if (!list) return nullptr;
    eng::Node* n = list->createChild("language");
    auto* item = n->add<ButtonSettingsLanguage>();
    eng::Node* bg = ui::Image(*n, "bg", {0, 0, 0}, item->mh_sprBG, true);
    bg->setLayer(Layouts::kLayer);
    eng::Node* flag = n->createChild("flag");
    flag->setLocalPosition({-0.29f, 0, -0.01f});
    item->mh_sprFlag = eng::Ref<eng::SpriteRenderer>(flag->add<eng::SpriteRenderer>());
    item->m_textName = eng::Ref<eng::TextMesh>(ui::Text(*n, "name", {0.08f, 0, -0.01f}, 0.08f, eng::Color::white()));
    // Set last, because it has to reach the children created above.
    n->setLayerRecursive(Layouts::kLayer);
    return item;
}

void FrameSettingsLanguage::InitLocal() {
    ILocales* l = Locales::_this();
    // Once items exist a further call does nothing, so the list is not built twice.
    if (!l || !ml_buttonSetingLanguageItems.empty()) return;
    int n = 0;
    for (const auto& [code, extra] : l->_languagesAvailable()) {
        ButtonSettingsLanguage* item = MakeItem();
        if (!item) return;
        // Two columns: even n goes left, odd n right, and the integer n / 2 is the row. For n = 3
        // this gives x 0.55 and y -0.25 * 1 - 0.6 = -0.85. The orientation methods place the items
        // again later.
        item->Init(n % 2 == 0 ? -0.55f : 0.55f, -0.25f * (n / 2) - 0.6f, code, extra._flag());
        ml_buttonSetingLanguageItems.emplace_back(item);
        if (code == l->GetLanguage()) {
            item->SetActive();
            mc_buttonSettingsLanguageActive = eng::Ref<ButtonSettingsLanguage>(item);
        } else {
            item->SetDisabled();
        }
        ++n;
    }
}

void FrameSettingsLanguage::Show() {
    // Fills title and item names at the first opening if no SetLanguage call has done so before.
    if (mh_textTitle && mh_textTitle->text.empty() && Locales::_this()) SetLanguage(Locales::_this()->GetLanguage());
    AFrame::Show();
    m_routine = startRoutine(IEShow());
}

void FrameSettingsLanguage::Hide() {
    // IEShow turns the back button on again after its slide, so a list hidden at once also starts
    // its next opening without it.
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(false);
    AFrame::Hide();
}

eng::Routine FrameSettingsLanguage::IEShow() {
    co_await SlidePopUp(Trans(), mc_ysBgFon, 1.8f, true);
    // The button appears only after the slide in, and IEHide removes it before the slide out, so
    // it is not on screen while the list moves.
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(true);
    m_routine = {};
}

eng::Routine FrameSettingsLanguage::IEHide() {
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setActive(false);
    co_await SlidePopUp(Trans(), mc_ysBgFon, 2.1f, false);
    // Emptied before the callback, which on the settings page calls Hide on this list and takes
    // the taps back.
    m_routine = {};
    if (mDL_onHidden) mDL_onHidden();
}

void FrameSettingsLanguage::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<AButtonSetting*>(&_aButton);
    if (!b) return;
    if (b->_eButton() == EButtonSettings::_BACK) {
        // A second tap on back during a slide would otherwise start another routine over the
        // running one.
        if (_isRoutineRunning()) return;
        if (ILayout* l = Layouts::_this())
            if (ButtonSettingsLanguage* a = _active()) l->SetLanguage(a->_languageID());
        m_routine = startRoutine(IEHide());
        return;
    }
    auto* item = dynamic_cast<ButtonSettingsLanguage*>(b);
    if (!item || item == _active() || !Locales::_this()) return;
    // Locales answers with the language now in force. If that is not the one asked for, the old
    // item stays marked and the names stay as they are.
    if (Locales::_this()->SetLanguageActive(item->_languageID()) != item->_languageID()) return;
    // The old item must be dimmed before the reference moves on; afterwards _active() would
    // already return the new one.
    if (ButtonSettingsLanguage* old = _active()) old->SetDisabled();
    item->SetActive();
    mc_buttonSettingsLanguageActive = eng::Ref<ButtonSettingsLanguage>(item);
    SetLanguage(item->_languageID());
}

// The argument is ignored: title and names come from the language Locales holds at this moment.
void FrameSettingsLanguage::SetLanguage(int) {
    if (mh_textTitle && Locales::_this()) mh_textTitle->text = Locales::_this()->GetLocale("ButtonsLanguagelanChoose");
    for (auto& item : ml_buttonSetingLanguageItems)
        if (item) item->SetLanguage();
}

void FrameSettingsLanguage::SetOrientationPortrait() {
    ILayout* l = Layouts::_this();
    if (!l) return;
    mc_ysBgFon.SetSize(l->_screenFullSize());
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mc_ysButBack.SetSprite(s->_exit(), {0.08f, 0.08f});
    // The x is measured from the layout's _xLeft(), so the button follows the screen width; the
    // landscape version does the same with a wider inset.
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setLocalPosition({-0.08f - l->_xLeft(), 1.88f, -0.2f});
    if (mh_transListButtonsLanguages) mh_transListButtonsLanguages->setLocalScale({0.64f, 0.64f, 1});
    // One column with a row for each item: item 2 sits at y -0.25 * 2 - 0.68 = -1.18.
    for (std::size_t i = 0; i < ml_buttonSetingLanguageItems.size(); ++i)
        if (auto* item = ml_buttonSetingLanguageItems[i].get()) item->SetPosition(0, -0.25f * i - 0.68f);
}

void FrameSettingsLanguage::SetOrientationLandscape() {
    ILayout* l = Layouts::_this();
    if (!l) return;
    mc_ysBgFon.SetSize(l->_screenFullSize());
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) mc_ysButBack.SetSprite(s->_exit(), {0.1f, 0.1f});
    if (mc_ysButBack.m_spRen) mc_ysButBack.m_spRen->node().setLocalPosition({-0.233f - l->_xLeft(), 1.767f, -0.2f});
    if (mh_transListButtonsLanguages) mh_transListButtonsLanguages->setLocalScale({1, 1, 1});
    // i / 2 is divided as an integer and only then cast, so both items of a pair share a row:
    // items 2 and 3 both get y -0.86. Casting first would put item 3 half a row lower.
    for (std::size_t i = 0; i < ml_buttonSetingLanguageItems.size(); ++i)
        if (auto* item = ml_buttonSetingLanguageItems[i].get())
            item->SetPosition(i % 2 == 0 ? -0.55f : 0.55f, -0.25f * static_cast<float>(i / 2) - 0.61f);
}

} // namespace zanu
