/*
 * Keeps one current UI manager in g_instance and lays the SDK's panels out for the screen. Init
 * publishes the instance, starts its helpers and makes the first layout; afterwards
 * ChangeOrientation handles turns and update handles resizes, and both reach SetOrientation, which
 * measures the screen, recreates the shared sprites and then tells the registered views. The
 * orientation sits beside the instance at file level, so the static accessors can be called before
 * Init and give null or 5. Release puts both back to that state.
 */
#include "sdk/ui/layouts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/font_locator.h"
#include "engine/render/utf8.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/fader.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/ui_own_ad_layouts.h"

namespace zanu {
namespace {
eng::Ref<Layouts> g_instance;
// 5 counts as neither portrait nor landscape, so a view registered while it stands gets no
// orientation call.
int g_orientation = 5;
} // namespace

// A null Layouts pointer converts to a null base pointer, so callers can test the result of these
// accessors.
ILayout* Layouts::_this() { return g_instance.get(); }
Layouts* Layouts::_thisLayouts() { return g_instance.get(); }
ISettingsSprites* Layouts::_getISettingsSprites() { return g_instance.get(); }
IVariDarTextures* Layouts::_getIVariDarTextures() { return g_instance.get(); }
int Layouts::_eScreenOrientation() { return g_orientation; }

void Layouts::Release() {
    // The own-ad side is shut down while g_instance is still set, so the static accessors answer
    // during that step. A second Release skips this block.
    if (g_instance) {
        UiOwnAdLayouts::Release();
        OwnAdLayouts::SetProvider(nullptr);
    }
    g_instance.reset();
    g_orientation = 5;
}

void Layouts::onDestroy() {
    // Destroying a Layouts that has already been replaced must not clear its successor.
    if (g_instance.get() == this) Release();
}

const char* Layouts::OrientationName(int _o) {
    switch (_o) {
    case 0: return "Unknown";
    case 1: return "Portrait";
    case 2: return "PortraitUpsideDown";
    case 3: return "LandscapeLeft";
    case 4: return "LandscapeRight";
    case 5: return "AutoRotation";
    default: return "Invalid";
    }
}

// The fonts are opened when the first panel text needs them: a run that shows no panel pays nothing.
std::shared_ptr<eng::Font> Layouts::Font() {
    Layouts* l = g_instance.get();
    if (!l) return nullptr;
    // The flag limits loading to one attempt per instance; after a failure later calls return null
    // without searching or logging again.
    if (!l->mc_font && !l->m_fontTried) {
        l->m_fontTried = true;
        l->mc_font = eng::FontLocator::loadDefaultChain(eng::Resources::current().root().string());
        if (!l->mc_font) eng::Log::error("Layouts: no font; the panels show no text");
    }
    return l->mc_font;
}

// Calls Font() first because the bold face borrows the fallbacks of the regular one. With no
// instance or no regular font the result is null.
std::shared_ptr<eng::Font> Layouts::BoldFont() {
    Layouts* l = g_instance.get();
    std::shared_ptr<eng::Font> regular = Font();
    if (!l || !regular) return regular;
    if (!l->mc_fontBold && !l->m_boldTried) {
        l->m_boldTried = true;
        const std::string path =
            eng::FontLocator::find("Comfortaa-Bold.ttf", eng::Resources::current().root().string());
        // A failed load leaves mc_fontBold null, and the return below then hands out the regular
        // font.
        if (!path.empty() && (l->mc_fontBold = eng::Font::load(path)))
            for (const auto& fallback : regular->fallbacks()) l->mc_fontBold->addFallback(fallback);
    }
    return l->mc_fontBold ? l->mc_fontBold : regular;
}

bool Layouts::IsRightToLeft() {
    ILocales* locales = Locales::_this();
    return locales && locales->IsRightToLeft(locales->GetLanguage());
}

// Only Left and Right are swapped; other alignments pass through unchanged in either reading
// direction.
eng::TextAlignment Layouts::Direction(eng::TextAlignment _alignment) {
    if (!IsRightToLeft()) return _alignment;
    if (_alignment == eng::TextAlignment::Left) return eng::TextAlignment::Right;
    if (_alignment == eng::TextAlignment::Right) return eng::TextAlignment::Left;
    return _alignment;
}

// The order matters: the instance is published first because the static accessors and view
// registration go through it, and the layout runs before the fader is given its sprite and size,
// since SetOrientation produces both.
void Layouts::Init() {
    // 1.
    g_instance = eng::Ref<Layouts>(this);
    // 2.
    if (Fader* f = mc_fader.get()) f->Init();
    // 3.
    Locales::Create();
    // 4.
    if (ColliderForMainCameraGames* c = mc_colliderForMainCameraGames.get()) c->Init();
    // 5. (the static accessors read this instance)
    // 6.
    g_orientation = eng::Device::instance().orientation();
    // Values other than 3 and 4, including 0 and 5, are laid out as portrait, while g_orientation
    // keeps the value the device gave.
    if (IsLandscape(g_orientation)) SetOrientationLandscape();
    else SetOrientationPortrait();
    // 7.
    if (Fader* f = mc_fader.get()) f->Set(mr_rect_180_angle_0_pivol_center._getSprite(), m_screenFullSize);
    // 8. The own ads are drawn on this camera from now on.
    if (LayoutBannerFon* fon = mc_layoutBannerFon.get()) fon->Init();
    // Release withdraws this provider again.
    OwnAdLayouts::SetProvider(&UiOwnAdLayouts::Instance());
    // 9.
    ComputeScreenSize();
    // Set last, so update does nothing until the first layout is complete.
    m_isInit = true;
}

// Takes the world position of pixel (0, 0) relative to the camera as the left edge. With the
// camera at x = 5 and the corner at x = 3.2, m_xLeft is -1.8 and the size is {3.6, 2}. Without a
// camera the previous values stay.
void Layouts::ComputeScreenSize() {
    eng::Camera* camera = mc_camera.get();
    if (!camera) return;
    const eng::Vec3 corner = camera->screenToWorld({0, 0, 0});
    m_xLeft = corner.x - camera->node().position().x;
    m_screenFullSize = {-2 * m_xLeft, 2};
}

void Layouts::SetOrientationLandscape() { SetOrientation(true); }
void Layouts::SetOrientationPortrait() { SetOrientation(false); }

void Layouts::update() {
    const eng::Camera* camera = mc_camera.get();
    if (!m_isInit || !camera) return;
    if (camera->pixelWidth() == m_laidWidth && camera->pixelHeight() == m_laidHeight) return;
    // A turn comes through ChangeOrientation (the device reports it); only the same orientation
    // at another size is laid out here.
    const bool landscape = camera->pixelWidth() > camera->pixelHeight();
    // A square window counts as portrait. The laid-out size is not updated on this return, so the
    // check repeats each frame until the turn is reported.
    if (landscape != IsLandscape(g_orientation)) return;
    SetOrientation(landscape);
}

void Layouts::SetOrientation(bool _landscape) {
    // Recording the size here keeps update from repeating the same layout on the next frame.
    if (const eng::Camera* camera = mc_camera.get()) {
        m_laidWidth = camera->pixelWidth();
        m_laidHeight = camera->pixelHeight();
    }
    // 1.
    ComputeScreenSize();
    // 2. A trace of every turn, not a failure: below error level.
    if (_landscape)
        eng::Log::info("Layouts: SetOrientationLandscape: LandscapeSet = ", OrientationName(g_orientation));
    else
        eng::Log::info("Layouts: SetOrientationPortrait: PortraitSet = ", OrientationName(g_orientation));
    // 3. Pixels per unit: landscape, portrait.
    auto ppu = [_landscape](float landscape, float portrait) { return _landscape ? landscape : portrait; };
    // More pixels per unit make the same image smaller: 540 pixels span 1 unit in landscape and
    // 1.08 units in portrait. The sprites are made before the views are called, so a view that
    // fetches them during its set-up gets the current ones.
    mr_switchBg.CreateSprite({0.5f, 0.5f}, ppu(540, 500));
    mr_switchPoint.CreateSprite({0.5f, 0.5f}, ppu(1200, 1100));
    mr_music.CreateSprite({0.5f, 0.5f}, ppu(440, 400));
    mr_sound.CreateSprite({0.5f, 0.5f}, ppu(440, 400));
    // This one goes the other way: it is about 1.47 times larger in landscape (940 / 640).
    mr_exit.CreateSprite({0.5f, 0.5f}, ppu(640, 940));
    mr_rect_180_angle_0_pivol_center.CreateSprite({0.5f, 0.5f}, 60, 600);
    mr_rect_180_angle_0_pivol_topLeft.CreateSprite({0, 1}, 60, 180);
    mr_rect_180_angle_0_pivol_topCenter.CreateSprite({0.5f, 1}, 60, 600);
    mr_rect_180_angle_0_pivol_bottonCenter.CreateSprite({0.5f, 0}, 60, 600);
    mr_rect_180_angle_34_pivol_center.CreateSprite({0.5f, 0.5f}, 60, 600);
    // 4.
    mh_objBackgroundFullDark.SetSprite(mr_rect_180_angle_0_pivol_center._getSprite(), m_screenFullSize);
    // 5.
    if (Fader* f = mc_fader.get()) f->SetOrientation(m_screenFullSize);
    // 6.
    if (ColliderForMainCameraGames* c = mc_colliderForMainCameraGames.get()) {
        // The blockers get the size measured in step 1, before any view lays itself out.
        if (_landscape) c->SetOrientationLandscape(m_screenFullSize);
        else c->SetOrientationPortrait(m_screenFullSize);
    }
    // 7. A view may register another while it lays out: walk by index.
    for (std::size_t i = 0; i < ml_iViews.size(); ++i)
        if (AView* v = ml_iViews[i].get()) {
            if (_landscape) v->SetOrientationLandscape();
            else v->SetOrientationPortrait();
        }
}

void Layouts::ChangeOrientation(int _screenOrientation) {
    const int o = _screenOrientation;
    if (IsLandscape(o) && IsPortrait(g_orientation)) {
        // Stored before the set-up, because SetOrientation logs it and a view registered during
        // the set-up reads it.
        g_orientation = o;
        SetOrientationLandscape();
        return;
    }
    if (IsPortrait(o) && IsLandscape(g_orientation)) {
        g_orientation = o;
        SetOrientationPortrait();
        return;
    }
    // Unknown, auto-rotation and invalid values are dropped, so the last orientation stands.
    if (!IsPortrait(o) && !IsLandscape(o)) return;
    eng::Log::error("Layouts: ChangeOrientation: ERROR : _screenOrientation = ", OrientationName(o),
                    "   me_screenOrientation = ", OrientationName(g_orientation));
    // A flip within one family, such as 3 to 4, ends here: the value is stored and no view is
    // called.
    g_orientation = o;
    eng::Log::error("Layouts: ChangeOrientation: PortraitSet__ = ", OrientationName(o));
}

// Needs a published instance; without one the view is dropped, not queued. Nothing checks for
// duplicates, so a view added twice is called twice.
void Layouts::AddFrameSetOrientation(AView* _iAView) {
    Layouts* self = g_instance.get();
    if (!self || !_iAView) return;
    // A view added while SetOrientation walks the list is set up below and again when the walk
    // reaches it, so its set-up must bear repeating.
    self->ml_iViews.emplace_back(_iAView);
    if (ILocales* l = Locales::_this()) _iAView->SetLanguage(l->GetLanguage());
    if (IsPortrait(g_orientation)) _iAView->SetOrientationPortrait();
    else if (IsLandscape(g_orientation)) _iAView->SetOrientationLandscape();
}

void Layouts::SetLanguage(int _languageID) {
    for (std::size_t i = 0; i < ml_iViews.size(); ++i)
        if (AView* v = ml_iViews[i].get()) v->SetLanguage(_languageID);
}

// Measures the widest single word, not the whole text: if every letter advances 0.5, "ab cde"
// gives 1.5. Only the plain space separates words.
float Layouts::GetTextMeshWidth(const eng::TextMesh& _textMesh) const {
    float widest = 0, word = 0;
    for (char32_t c : eng::Utf8::decode(_textMesh.text)) {
        if (c == U' ') {
            widest = std::max(widest, word);
            word = 0;
            continue;
        }
        word += _textMesh.characterAdvance(c);
    }
    // The last word has no space after it to trigger the comparison, so it is compared here.
    return std::max(widest, word);
}

void Layouts::SetFullDarkScreen(bool _isActive) {
    if (eng::SpriteRenderer* s = mh_objBackgroundFullDark.m_spRen.get()) s->node().setActive(_isActive);
}

// Without a renderer this is false, just as SetFullDarkScreen then does nothing.
bool Layouts::_isFullDarkScreen() const {
    const eng::SpriteRenderer* s = mh_objBackgroundFullDark.m_spRen.get();
    return s && s->node().activeSelf();
}

} // namespace zanu
