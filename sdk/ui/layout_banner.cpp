/*
 * Builds the own-ad banner, keeps its single instance in g_instance and fits it to an ad and to
 * the screen. Create makes it hidden; Show attaches an ad and runs Layout, which derives the sizes
 * and offsets from one height h and passes back SetSprites' answer on whether there is a picture
 * to show. Position comes from SetGravity, which Layout calls again because a top banner moves
 * with its height. The touch blockers follow through CoverWithBlockers, which acts only between a
 * successful Show and the next Hide, tracked by m_isBlocking.
 */
#include "sdk/ui/layout_banner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/ui/collider_for_main_camera_games.h"
#include "sdk/ui/layout_banner_fon.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/own_ad_parts.h"

namespace zanu {
namespace {
eng::Ref<LayoutBanner> g_instance;
const eng::Color kText = eng::Color::hex(0x2B2D42);
const eng::Color kCaption = eng::Color::hex(0x06A77D);

IColliderForMainCameraGames* Blockers() { return ColliderForMainCameraGames::_this(); }
} // namespace

LayoutBanner* LayoutBanner::_this() { return g_instance.get(); }

void LayoutBanner::onDestroy() {
    // The comparison keeps a banner that is not the current instance from clearing the reference
    // to the one that is.
    if (g_instance.get() == this) g_instance.reset();
}

void LayoutBanner::Release() {
    // Forget runs first, while g_instance still leads to the banner; after the reset there is no
    // way to reach it from here.
    if (LayoutBanner* b = g_instance.get()) b->Forget();
    g_instance.reset();
}

float LayoutBanner::BannerHeight() {
    IVariDar* v = VariDar::_this();
    // The device gives a fraction of the screen height and the UI is 2 units tall, hence the
    // doubling: 0.08 becomes 0.16. A result outside (0, 1] falls back to kFallbackHeight.
    const float h = v ? 2.0f * v->BannerGetHeight() : 0.0f;
    // No height reported (or a nonsensical one): a banner that still fits and can be tapped.
    const float reported = h > 0 && h <= 1 ? h : kFallbackHeight;
    const ILayout* l = Layouts::_this();
    const float width = l ? l->_screenFullSize().x : 0.0f;
    // The strip is 6.4h wide, so h may be at most width / 6.4. On a screen 1.125 wide the cap is
    // about 0.176: a reported 0.2 is cut to that, while 0.16 stays. With no Layouts the width is 0
    // and the cap is skipped, as it would force h to 0.
    return width > 0 ? std::min(reported, width / 6.4f) : reported;
}

LayoutBanner* LayoutBanner::Create() {
    if (g_instance) return g_instance.get();
    LayoutBanner* banner = CreateLayout<LayoutBanner>(kPath, kPositionZ);
    if (!banner) return nullptr;
    g_instance = eng::Ref<LayoutBanner>(banner);
    banner->Init();
    if (const IVariDarGet* v = VariDar::_thisGet()) banner->SetGravity(v->_eBannerGravity());
    Layouts::AddFrameSetOrientation(banner);
    banner->Hide();
    return banner;
}

void LayoutBanner::Init() {
    if (ISettingsSprites* s = Layouts::_getISettingsSprites())
        mh_spRenBackground.SetSprite(s->_rect_180_angle_0_pivol_bottonCenter());
}

bool LayoutBanner::Layout(float _h) {
    const float h = _h;
    // Stored before anything else because SetSprites, SetGravity and _size read the member, not
    // the parameter.
    m_bannerHeight = h;
    IVariDarTextures* t = Layouts::_getIVariDarTextures();
    // Install button: h tall, anchored at its bottom right.
    own_ad::ShowNatural(mh_spRenButtonInstall, own_ad::Cut(t ? t->_bannerInstall() : nullptr, 256, 256, {1, 0}, 256 / h));
    if (eng::TextMesh* title = mh_textTitle.get()) {
        // For h = 0.16 this is 20.8, floored to 20 points; at kTextHeightPerPoint that makes text
        // 0.04 tall, a quarter of the strip. Only y is set here, since SetSprites centres x once
        // it knows the screenshot's width.
        title->fontSize = static_cast<int>(std::floor(h * 0.5f * 1000 * 0.26f));
        const eng::Vec3 p = title->node().localPosition();
        title->node().setLocalPosition({p.x, 0.6f * h, p.z});
    }
    if (eng::TextMesh* caption = mh_textButtonInstall.get()) {
        caption->fontSize = static_cast<int>(std::floor(h * 100));
        const eng::Vec3 p = caption->node().localPosition();
        caption->node().setLocalPosition({p.x, 0.25f * h, p.z});
    }
    // The marker hangs inside the top-left corner, its height set by the screen, not the banner.
    if (eng::Node* marker = mc_adMarker.mh_trans.get())
        marker->setLocalPosition({-3.2f * h, h, marker->localPosition().z});
    mc_adMarker.Layout({0, 1});
    mh_spRenBackground.SetSize({6.4f * h, h});
    const bool fill = SetSprites();
    if (eng::BoxCollider2D* c = mh_coll2DRedirect.get()) {
        c->size = {6.4f * h, h};
        c->offset = {0, 0.5f * h};
    }
    // Puts an image on the strip's bottom edge at the given x and keeps its z, so the depth order
    // set in the template survives each layout.
    auto placeX = [](YImage& _image, float _x) {
        if (eng::SpriteRenderer* s = _image.m_spRen.get()) s->node().setLocalPosition({_x, 0, s->node().localPosition().z});
    };
    placeX(mh_spRenScreen, -3.2f * h);
    // The icon is anchored at its bottom right, so its right edge lands at 2.19h. The install
    // button covers 2.2h to 3.2h, which leaves a gap of 0.01h between them.
    placeX(mh_spRenIcon, 3.2f * h - 1.01f * h);
    placeX(mh_spRenButtonInstall, 3.2f * h);
    if (ILayoutBannerFon* fon = LayoutBannerFon::_this()) fon->SetHeight(h);
    // Needed after a height change: the origin is the bottom edge, so a top banner going from h =
    // 0.16 to 0.175 must drop from y = 0.84 to 0.825. While the banner is shown this also hands
    // the blockers the new rectangle.
    if (const IVariDarGet* v = VariDar::_thisGet()) SetGravity(v->_eBannerGravity());
    // Show acts on this result; the orientation callbacks ignore it, so turning the screen neither
    // shows nor hides the banner.
    return fill;
}

bool LayoutBanner::SetSprites() {
    // An orientation change can arrive with no ad attached; Layout then still sizes the strip and
    // carries on to the positions.
    if (!mi_onLoaderAdUnit) return false;
    const float h = m_bannerHeight;
    const auto icon = mi_onLoaderAdUnit->GetIcon(), screen = mi_onLoaderAdUnit->GetScreen();
    const auto single = mi_onLoaderAdUnit->GetScreenOnly();
    // The standard variant wins when both kinds of picture exist; the single image is used when
    // the icon or the screenshot is missing.
    const bool standard = icon && screen;
    // Nothing to show: an empty strip would only block the game's touches.
    if (!standard && !single) return false;
    if (eng::Node* n = mh_objTypeStandart.get()) n->setActive(standard);
    if (eng::Node* n = mh_objTypeImageOnly.get()) n->setActive(!standard);
    const AdUnitSize none;
    if (standard) {
        const AdUnitSize& size = _bannerSize() ? *_bannerSize() : none;
        const float iconPixels = Pixels(size._iconHeight(), icon.get(), true);
        const float screenPixels = Pixels(size._screenHeight(), screen.get(), true);
        // These units are pixels per UI unit: a 128-pixel icon at h = 0.16 gives 800, and 128 /
        // 800 is h again.
        m_iconHeightUnit = iconPixels / h;
        m_screenHeightUnit = screenPixels / h;
        // Each image is drawn at the server's pixel size in these units: h tall, whatever its resolution.
        mh_spRenIcon.SetSprite(own_ad::Whole(icon, {1, 0}, m_iconHeightUnit), {h, h});
        // Dividing the width by the unit taken from the height keeps the proportions: 640x360 at h
        // = 0.16 gives a unit of 2250 and a width of about 0.284.
        const float screenWidth = Pixels(size._screenWidth(), screen.get(), false) / m_screenHeightUnit;
        mh_spRenScreen.SetSprite(own_ad::Whole(screen, {0, 0}, m_screenHeightUnit), {screenWidth, h});
        // The title and the install caption take the room between the screenshot and the icon.
        const float left = -3.2f * h + screenWidth, right = 3.2f * h - 2.01f * h;
        for (eng::TextMesh* text : {mh_textTitle.get(), mh_textButtonInstall.get()}) {
            if (!text) continue;
            const eng::Vec3 p = text->node().localPosition();
            // Uses the y that Layout set just before. With that 0.284-wide screenshot the room
            // runs from about -0.228 to 0.190, so the texts are centred near -0.019.
            text->node().setLocalPosition({0.5f * (left + right), p.y, p.z});
        }
        if (eng::TextMesh* title = mh_textTitle.get()) title->text = mi_onLoaderAdUnit->GetTitle();
    } else {
        const AdUnitSize& size = _bannerSizeIO() ? *_bannerSizeIO() : none;
        // Height again fixes the scale: 1280x200 at h = 0.16 gives a unit of 1250 and a width of
        // 1.024, exactly 6.4h. The image is anchored at its bottom centre, the strip's own origin.
        m_screenIOHeightUnit = Pixels(size._screenHeight(), single.get(), true) / h;
        const float width = Pixels(size._screenWidth(), single.get(), false) / m_screenIOHeightUnit;
        mh_spRenImageOnly.SetSprite(own_ad::Whole(single, {0.5f, 0}, m_screenIOHeightUnit), {width, h});
    }
    return true;
}

void LayoutBanner::SetLanguage(int) {
    mc_adMarker.Layout({0, 1});
    if (eng::TextMesh* caption = mh_textButtonInstall.get())
        if (ILocales* l = Locales::_this()) caption->text = l->GetLocale(kInstallKey);
}

void LayoutBanner::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                        const std::string& _urlClick) {
    // Attach has to come before Layout, because SetSprites takes its pictures and title from the
    // attached loader.
    Attach(_iOnLoaderAdUnit, _iOnClientAdUnit, _urlClick);
    // Laid out again: the device's banner height and the server's sizes may have come since. An
    // ad without pictures leaves the banner hidden (not showing the last ad for the new unit).
    if (!Layout(BannerHeight())) return Hide();
    node().setActive(true);
    // Set before CoverWithBlockers, which returns at once without it. On a first show the call
    // made inside Layout did nothing for that reason, so the rectangle is given here, before the
    // blockers are switched on.
    m_isBlocking = true;
    CoverWithBlockers();
    if (IColliderForMainCameraGames* c = Blockers()) c->SetBanner(true);
}

void LayoutBanner::Hide() {
    // Done before the early return, so that Create can hide a banner that has not been shown yet.
    node().setActive(false);
    // Only the blockers this banner switched on: a device's banner may hold them now.
    if (!m_isBlocking) return;
    m_isBlocking = false;
    if (IColliderForMainCameraGames* c = Blockers()) c->SetBanner(false);
}

void LayoutBanner::CoverWithBlockers() {
    if (!m_isBlocking) return;
    if (IColliderForMainCameraGames* c = Blockers()) c->SetBannerArea(_center(), _size());
}

void LayoutBanner::OnClosed() {
    IOnClientAdUnit* unit = mi_onClientAdUnit;
    // Cleared before the callback, so a call back into OnClosed from OnDestroy finds no unit and
    // the unit is told once.
    mi_onClientAdUnit = nullptr;
    if (unit) unit->OnDestroy();
}

void LayoutBanner::SetGravity(EGravity _eGravity) {
    // w is half the strip's width. xLeft is the screen's left edge, negative because x = 0 is the
    // middle, so its negation is the right edge.
    const float h = m_bannerHeight, w = 3.2f * h;
    const ILayout* l = Layouts::_this();
    const float xLeft = l ? l->_xLeft() : 0.0f;
    eng::Vec2 at;
    switch (_eGravity) {
    case EGravity::TOP: at = {0, 1 - h}; break;
    case EGravity::BOTTOM: at = {0, -1}; break;
    // With xLeft = -1.78 and h = 0.16, w is 0.512 and the origin goes to x = -1.268, which puts
    // the strip's left end on the screen edge.
    case EGravity::TOP_LEFT: at = {xLeft + w, 1 - h}; break;
    case EGravity::TOP_RIGHT: at = {-xLeft - w, 1 - h}; break;
    case EGravity::BOTTOM_LEFT: at = {xLeft + w, -1}; break;
    case EGravity::BOTTOM_RIGHT: at = {-xLeft - w, -1}; break;
    // An unknown gravity leaves the position, the background and the blockers as they were.
    default: return;
    }
    if (eng::Node* trans = mh_trans.get()) trans->setLocalPosition({at.x, at.y, trans->localPosition().z});
    if (ILayoutBannerFon* fon = LayoutBannerFon::_this()) fon->SetGravity(_eGravity);
    if (IColliderForMainCameraGames* c = Blockers()) c->SetGravity(static_cast<int>(_eGravity));
    CoverWithBlockers();
}

bool LayoutBanner::_isStandard() const { return mh_objTypeStandart && mh_objTypeStandart->activeSelf(); }

eng::Vec2 LayoutBanner::_center() const {
    const eng::Vec3 p = mh_trans ? mh_trans->localPosition() : eng::Vec3{};
    // The origin is at the bottom, so the centre is half a height up: a bottom banner with h =
    // 0.16 has its centre at y = -0.92.
    return {p.x, p.y + 0.5f * m_bannerHeight};
}

void LayoutBanner::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* banner = root.add<LayoutBanner>();
        eng::Node* trans = root.createChild("Banner");
        banner->mh_trans = eng::Ref<eng::Node>(trans);
        own_ad::Picture(*trans, "Background", {0, 0, 0}, banner->mh_spRenBackground);
        eng::Node* redirect = trans->createChild("Redirect");
        // Depth steps from the background at 0 through pictures at -0.01, texts at -0.02 and the
        // marker at -0.03 to this tap area at -0.05. One box serves both variants, and Layout
        // stretches it over the whole strip.
        redirect->setLocalPosition({0, 0, -0.05f});
        banner->mh_coll2DRedirect = eng::Ref<eng::BoxCollider2D>(redirect->add<eng::BoxCollider2D>());
        redirect->add<ButtonAdUnits>()->me_button = EButton::_REDIRECT;

        eng::Node* imageOnly = trans->createChild("TypeImageOnly");
        banner->mh_objTypeImageOnly = eng::Ref<eng::Node>(imageOnly);
        own_ad::Picture(*imageOnly, "Image", {0, 0, -0.01f}, banner->mh_spRenImageOnly);

        // Each variant has its own parent node, so SetSprites switches between them by activating
        // one and deactivating the other.
        eng::Node* standard = trans->createChild("TypeStandart");
        banner->mh_objTypeStandart = eng::Ref<eng::Node>(standard);
        own_ad::Picture(*standard, "Screen", {0, 0, -0.01f}, banner->mh_spRenScreen);
        own_ad::Picture(*standard, "Icon", {0, 0, -0.01f}, banner->mh_spRenIcon);
        own_ad::Picture(*standard, "Install", {0, 0, -0.01f}, banner->mh_spRenButtonInstall);
        banner->mh_textTitle =
            eng::Ref<eng::TextMesh>(own_ad::Text(*standard, "Title", {0, 0, -0.02f}, kTextHeightPerPoint, kText));
        banner->mh_textButtonInstall = eng::Ref<eng::TextMesh>(
            own_ad::Text(*standard, "InstallCaption", {0, 0, -0.02f}, kTextHeightPerPoint, kCaption));
        banner->mc_adMarker.Build(*trans, {0, 0, -0.03f});
    });
}

} // namespace zanu
