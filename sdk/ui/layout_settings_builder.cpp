// The settings panel's layout: "Zanu/UI/Layouts/LayoutSettings". Positions are world units of the
// UI camera; every page node sits one unit below the panel's centre, so a page root that rests at
// y 1 (the gate) or slides to y 2 (the language list) is laid out from the screen's centre or top.
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/frame_legal.h"
#include "sdk/ui/frame_legal_details.h"
#include "sdk/ui/frame_one_button.h"
#include "sdk/ui/frame_parent_control.h"
#include "sdk/ui/frame_settings.h"
#include "sdk/ui/frame_settings_language.h"
#include "sdk/ui/frames.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/layout_settings.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {

const eng::Color kInk{0.2f, 0.22f, 0.3f, 1};
const eng::Color kBlue{0.149f, 0.49f, 0.91f, 1};
const eng::Color kPaper{0.93f, 0.96f, 1, 1};

eng::Ref<eng::TextMesh> RefText(eng::TextMesh* t) { return eng::Ref<eng::TextMesh>(t); }

// Builds one switch: icon on the left, track with knob on the right, caption above. The single box
// on the switch's own node makes the whole 0.7 by 0.3 area one tap target, which is why the three
// images get none of their own.
ButtonSettingSwitch* MakeSwitch(eng::Node& parent, const char* name, eng::Vec3 pos, EButtonSettings what) {
    eng::Node* n = parent.createChild(name);
    n->setLocalPosition(pos);
    auto* s = n->add<ButtonSettingSwitch>();
    s->me_button = what;
    n->add<eng::BoxCollider2D>(eng::Vec2{0.7f, 0.3f});
    YImageWithBox icon, track, knob;
    ui::Image(*n, "icon", {-0.3f, -0.03f, -0.01f}, icon, false);
    eng::Node* t = ui::Image(*n, "track", {0.14f, -0.03f, -0.01f}, track, false);
    // A child of the track, so mh_transPoint moves in the track's coordinates and 0.04 is measured
    // from the track's centre, not the switch's.
    eng::Node* k = ui::Image(*t, "knob", {0.04f, 0, -0.01f}, knob, false);
    s->mh_sprIcon.m_spRen = icon.m_spRen;
    s->mh_sprSwitchBg.m_spRen = track.m_spRen;
    s->mh_sprSwitchPoint.m_spRen = knob.m_spRen;
    s->mh_transPoint = eng::Ref<eng::Node>(k);
    s->mh_text = RefText(ui::Text(*n, "caption", {0, 0.15f, -0.01f}, 0.07f, kInk));
    return s;
}

// Builds a button whose background is also its tap area; me_button tells click handlers which
// button it is. The caption lies 0.01 nearer the camera so that the background does not cover it.
ButtonSetting* MakeSettingButton(eng::Node& parent, const char* name, eng::Vec3 pos, EButtonSettings what) {
    eng::Node* n = parent.createChild(name);
    n->setLocalPosition(pos);
    auto* b = n->add<ButtonSetting>();
    b->me_button = what;
    eng::Node* bg = ui::Image(*n, "bg", {0, 0, 0}, b->mc_yIamgeWhithBox, true, kBlue);
    (void)bg;
    b->mh_text = RefText(ui::Text(*n, "caption", {0, 0, -0.01f}, 0.07f, eng::Color::white()));
    return b;
}

// Hands one gate to two owners: LayoutSettings needs the concrete type to hook mDL_onResult, while
// Frames takes it as a plain AFrame. Both must point at the same object, or the page shown would
// not be the one whose answer is heard.
void BuildGate(eng::Node& panel, LayoutSettings& settings, Frames& frames) {
    FrameParentControl* gate = FrameParentControl::Build(panel);
    settings.mc_frameParentControl = eng::Ref<FrameParentControl>(gate);
    frames.mc_frameParentControl = eng::Ref<AFrame>(gate);
}

// Root, handed over as mh_trans, is the part that slides; background and back button hang on the
// page itself and do not travel with it. The page's y of -1 is cancelled by the background's +1,
// which leaves the background on the parent's centre, and the back button at 1.8 ends up 0.8 above
// that centre.
FrameSettingsLanguage* BuildLanguagePage(eng::Node& parent) {
    eng::Node* page = parent.createChild("FrameSettingsLanguage");
    page->setLocalPosition({0, -1, -1});
    auto* lang = page->add<FrameSettingsLanguage>();
    YImageWithBox bg;
    ui::Image(*page, "bg", {0, 1, 0.1f}, bg, true, kPaper); // also takes the taps meant for the page below
    lang->mc_ysBgFon.m_spRen = bg.m_spRen;
    eng::Node* root = page->createChild("Root");
    lang->mh_trans = eng::Ref<eng::Node>(root);
    lang->mh_textTitle = RefText(ui::Text(*root, "title", {0, -0.3f, -0.01f}, 0.1f, kBlue));
    eng::Node* list = root->createChild("List");
    lang->mh_transListButtonsLanguages = eng::Ref<eng::Node>(list);
    eng::Node* back = ui::Image(*page, "back", {0, 1.8f, -0.2f}, lang->mc_ysButBack, true);
    back->add<AButtonSetting>()->me_button = EButtonSettings::_BACK;
    return lang;
}

// Lays the page out as a grid with columns at x -0.5 and 0.5: switches at y 0.4, then buttons at 0
// and -0.3. They share one Buttons node, so they can be moved together through mh_transButtons.
void BuildSettingsPage(eng::Node& panel, LayoutSettings& settings, Frames& frames) {
    eng::Node* page = panel.createChild("FrameSettings");
    page->setLocalPosition({0, 0, -0.5f});
    auto* fs = page->add<FrameSettings>();
    eng::Node* buttons = page->createChild("Buttons");
    fs->mh_transButtons = eng::Ref<eng::Node>(buttons);
    fs->mc_butMusic = eng::Ref<ButtonSettingSwitch>(MakeSwitch(*buttons, "Music", {-0.5f, 0.4f, -0.01f},
                                                               EButtonSettings::_SWITCH_MUSIC));
    fs->mc_butSound = eng::Ref<ButtonSettingSwitch>(MakeSwitch(*buttons, "Sound", {0.5f, 0.4f, -0.01f},
                                                               EButtonSettings::_SWITCH_SOUND));
    ButtonSetting* language = MakeSettingButton(*buttons, "Language", {-0.5f, 0, -0.01f}, EButtonSettings::_LANGUAGE);
    eng::Node* flag = language->node().createChild("flag");
    flag->setLocalPosition({-0.34f, 0, -0.02f});
    fs->mh_butLanguageFlag = eng::Ref<eng::SpriteRenderer>(flag->add<eng::SpriteRenderer>());
    fs->mmh_buttons = {eng::Ref<ButtonSetting>(language),
                       eng::Ref<ButtonSetting>(MakeSettingButton(*buttons, "MoreGames", {0.5f, 0, -0.01f},
                                                                 EButtonSettings::_MORE_GAMES)),
                       eng::Ref<ButtonSetting>(MakeSettingButton(*buttons, "Site", {-0.5f, -0.3f, -0.01f},
                                                                 EButtonSettings::_SITE)),
                       eng::Ref<ButtonSetting>(MakeSettingButton(*buttons, "Rate", {0.5f, -0.3f, -0.01f},
                                                                 EButtonSettings::_RATE))};
    // A child of the settings page at z -1, which puts the language list and its paper in front of
    // the page's own buttons.
    fs->mc_frameSettingsLanguage = eng::Ref<FrameSettingsLanguage>(BuildLanguagePage(*page));
    settings.mc_frameSettings = eng::Ref<FrameSettings>(fs);
    frames.mc_frameSettings = eng::Ref<AFrame>(fs);
}

// Nests nodes whose offsets cancel out. With Root at y 2, Root stands at -1 + 2 = 1 from the
// parent's centre, the screen's top edge; ScrollArea's -1 brings it to 0, the centre, and
// Content's +1 back to 1. The area can thus cover the screen around its centre while the text runs
// down from the top.
FrameLegalDetails* BuildLegalDetails(eng::Node& parent) {
    eng::Node* page = parent.createChild("FrameLegalDetails");
    page->setLocalPosition({0, -1, -1});
    auto* details = page->add<FrameLegalDetails>();
    YImageWithBox bg;
    ui::Image(*page, "bg", {0, 1, 0.1f}, bg, false, kPaper);
    details->mc_ysBgFon.m_spRen = bg.m_spRen;
    eng::Node* root = page->createChild("Root");
    details->mh_trans = eng::Ref<eng::Node>(root);
    // The scroll area covers the screen; its content (body and link) moves inside it.
    eng::Node* area = root->createChild("ScrollArea");
    area->setLocalPosition({0, -1, 0});
    auto* scroll = area->add<Scroll>();
    details->mc_scroll = eng::Ref<Scroll>(scroll);
    details->mh_boxColliderScroll = eng::Ref<eng::BoxCollider2D>(area->add<eng::BoxCollider2D>());
    eng::Node* content = area->createChild("Content");
    content->setLocalPosition({0, 1, 0});
    scroll->mh_transScroll = eng::Ref<eng::Node>(content);
    scroll->m_posTop = 1; // the content's origin at the screen's top edge
    // Hangs on the page, not on Root or Content, so neither sliding nor scrolling moves it. From
    // the parent's centre it stands at -1 + 0.25 = -0.75.
    eng::Node* reference = page->createChild("Bottom"); // the lowest a link may rise from
    reference->setLocalPosition({0, 0.25f, 0});
    scroll->mh_transFrameLegalDetails = eng::Ref<eng::Node>(reference);
    eng::Node* body = content->createChild("Body");
    body->setLocalPosition({-1, -0.45f, -0.01f});
    auto* block = body->add<eng::TextBlock>();
    block->font = Layouts::Font();
    block->boldFont = Layouts::BoldFont();
    block->color = kInk;
    details->mh_textBody = eng::Ref<eng::TextBlock>(block);
    // A sibling of the body under Content, so text and link scroll as one, while the link can
    // still be moved on its own through mh_transBodyLink.
    eng::Node* link = content->createChild("Link");
    link->setLocalPosition({0, -1, -0.05f});
    details->mh_transBodyLink = eng::Ref<eng::Node>(link);
    eng::TextMesh* linkText = ui::Text(*link, "text", {0, 0, 0}, 0.08f, kBlue);
    // Solves 33 * 0.1 * characterSize = 0.08, giving about 0.0242, so that a font size of 33
    // yields the 0.08 passed to ui::Text above.
    linkText->characterSize = 0.08f / (33 * 0.1f);
    details->mh_textBodyLink = RefText(linkText);
    YImageWithBox underline;
    ui::Image(*link, "underline", {0, -0.05f, 0}, underline, false, kBlue);
    details->mh_spRenLine.m_spRen = underline.m_spRen;
    link->add<eng::BoxCollider2D>();
    link->add<AButtonSetting>()->me_button = EButtonSettings::_LEGAL_TO_LINK;
    eng::Node* back = ui::Image(*page, "back", {0, 1.8f, -0.2f}, details->mc_ysButBack, true);
    back->add<AButtonSetting>()->me_button = EButtonSettings::_BACK;
    return details;
}

// Builds a page with a column of buttons from y 0.3 downward in steps of 0.3: two buttons land at
// 0.3 and 0. They come back through list and group instead of being stored on the page, so Page
// needs no particular fields here; the caller assigns them.
template <class Page> Page* BuildButtonsPage(eng::Node& panel, const char* name,
                                             std::initializer_list<std::pair<const char*, EButtonSettings>> buttons,
                                             std::vector<eng::Ref<ButtonSetting>>& list, eng::Ref<eng::Node>& group) {
    eng::Node* page = panel.createChild(name);
    page->setLocalPosition({0, 0, -0.5f});
    auto* p = page->add<Page>();
    eng::Node* g = page->createChild("Buttons");
    group = eng::Ref<eng::Node>(g);
    float y = 0.3f;
    for (const auto& [buttonName, what] : buttons) {
        list.emplace_back(MakeSettingButton(*g, buttonName, {0, y, -0.01f}, what));
        y -= 0.3f;
    }
    return p;
}

// Hands each page to both owners as an AFrame. The dynamic_casts in RegisterTemplate and
// LayoutSettings::Init recover the concrete types, so a page of an unrelated class would be
// skipped there without an error.
void BuildLegalPages(eng::Node& panel, LayoutSettings& settings, Frames& frames) {
    FrameLegal* legal = nullptr;
    {
        std::vector<eng::Ref<ButtonSetting>> list;
        eng::Ref<eng::Node> group;
        legal = BuildButtonsPage<FrameLegal>(panel, "FrameLegal",
                                             {{"PrivacyPolicy", EButtonSettings::_PRIVACY_POLISY},
                                              {"TermsOfUse", EButtonSettings::_TERMS_OF_USE}},
                                             list, group);
        legal->mmh_buttons = list;
        legal->mh_transButtons = group;
        legal->mc_frameLegalDetails = eng::Ref<FrameLegalDetails>(BuildLegalDetails(legal->node()));
    }
    // The tag is a null pointer used only for its type, from which Page is deduced; it is never
    // dereferenced.
    auto one = [&panel](auto* tag, const char* name, const char* button) {
        using Page = std::remove_pointer_t<decltype(tag)>;
        std::vector<eng::Ref<ButtonSetting>> list;
        eng::Ref<eng::Node> group;
        Page* page = BuildButtonsPage<Page>(panel, name, {{button, EButtonSettings::_NONE}}, list, group);
        page->mmh_buttons = list;
        page->mh_transButtons = group;
        return page;
    };
    FrameSuport* suport = one(static_cast<FrameSuport*>(nullptr), "FrameSuport", "Email");
    FrameProfile* profile = one(static_cast<FrameProfile*>(nullptr), "FrameProfile", "SignIn");
    settings.mc_frameLegal = eng::Ref<AFrame>(legal);
    settings.mc_frameSuport = eng::Ref<AFrame>(suport);
    settings.mc_frameProfile = eng::Ref<AFrame>(profile);
    frames.mc_frameLegal = eng::Ref<AFrame>(legal);
    frames.mc_frameSuport = eng::Ref<AFrame>(suport);
    frames.mc_frameProfile = eng::Ref<AFrame>(profile);
}

} // namespace

// The lambda captures nothing and builds the whole panel on the root it is given. The tabs come
// before the page links, since the last lines index ml_buttonFrame.
void LayoutSettings::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* settings = root.add<LayoutSettings>();
        auto* frames = root.add<Frames>();
        settings->mc_frames = eng::Ref<Frames>(frames);
        YImageWithBox bg, top;
        ui::Image(root, "Bg", {0, 0, 0.2f}, bg, true, kPaper); // catches taps beside the buttons
        settings->mc_ysBgFon.m_spRen = bg.m_spRen;
        ui::Image(root, "TopBg", {0, 1, 0.1f}, top, false);
        settings->mc_ysTopBg.m_spRen = top.m_spRen;
        eng::Node* left = root.createChild("Left");
        // Starting places only: SetOrientation moves both edge nodes to the real screen edges, and
        // the tabs and the close button follow as their children.
        left->setLocalPosition({-1, 1, -0.3f});
        settings->mh_transLeft = eng::Ref<eng::Node>(left);
        eng::Node* right = root.createChild("Right");
        right->setLocalPosition({1, 1, -0.3f});
        settings->mh_transRight = eng::Ref<eng::Node>(right);
        eng::Node* close = ui::Image(*right, "Close", {0, 0, 0}, settings->mc_ysButPlay, true);
        close->add<AButtonSetting>()->me_button = EButtonSettings::_EXIT_SETTINGS;
        // This order matters twice: SetLanguage pairs the tabs with kTabKeys by index, and the
        // page links below use 0, 1 and 2.
        const EButtonSettings tabs[] = {EButtonSettings::_FRAME_SETTING, EButtonSettings::_FRAME_LEGAL,
                                        EButtonSettings::_FRAME_SUPORT};
        for (EButtonSettings what : tabs) {
            eng::Node* n = left->createChild("tab");
            auto* tab = n->add<ButtonSettingFrame>();
            tab->me_button = what;
            // Anchored at the left, so a caption grows to the right from the tab's place, which is
            // how AutoCorectorForButtons computes it.
            eng::TextMesh* caption = ui::Text(*n, "caption", {0, 0, 0}, 0.09f, kBlue, eng::TextAnchor::MiddleLeft);
            // Gives about 0.0265, so 34 px yields a height of 0.09 and 21 px about 0.056 by the
            // same product.
            caption->characterSize = 0.09f / (34 * 0.1f); // 34 px in landscape, 21 in portrait
            tab->mh_textName = RefText(caption);
            YImageWithBox underline;
            ui::Image(*n, "underline", {0, -0.07f, 0}, underline, false);
            tab->mh_spRenLine.m_spRen = underline.m_spRen;
            tab->mh_boxCollider = eng::Ref<eng::BoxCollider2D>(n->add<eng::BoxCollider2D>(eng::Vec2{0.46f, 0.2f}));
            settings->ml_buttonFrame.emplace_back(tab);
        }
        BuildGate(root, *settings, *frames);
        BuildSettingsPage(root, *settings, *frames);
        BuildLegalPages(root, *settings, *frames);
        // Each of these pages learns the tab that stands for it. The profile page gets none,
        // because the strip has no tab for it; LayoutSettings::OnClick opens it on _FRAME_PROFILE.
        if (auto* fs = settings->mc_frameSettings.get()) fs->mc_buttonSettingFrame = settings->ml_buttonFrame[0];
        if (auto* fl = dynamic_cast<FrameLegal*>(settings->mc_frameLegal.get()))
            fl->mc_buttonSettingFrame = settings->ml_buttonFrame[1];
        if (auto* su = dynamic_cast<FrameOneButton*>(settings->mc_frameSuport.get()))
            su->mc_buttonSettingFrame = settings->ml_buttonFrame[2];
    });
}

} // namespace zanu
