/*
 * Builds the full-screen own-ad card, lays it out for either orientation and holds back its close
 * button for a few seconds. Show attaches an ad and runs Layout, which sizes the fixed parts and
 * calls SetSprites for the ad's own pictures and texts; the result decides whether the card
 * appears. A positive delay then starts a countdown that update advances, and ShowClose swaps the
 * digits for the cross and opens the tap area. The single instance lives in g_instance from Create
 * until Release or its destruction.
 */
#include "sdk/ui/layout_interstitial.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ads/i_on_client_ad_unit.h"
#include "sdk/ads/i_on_loader_ad_unit.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/locales.h"
#include "sdk/ui/own_ad_parts.h"

namespace zanu {
namespace {
eng::Ref<LayoutInterstitial> g_instance;
const eng::Color kCard = eng::Color::hex(0xFFF8E7);
const eng::Color kStrip = eng::Color::hex(0xD8F1FF);
const eng::Color kText = eng::Color::hex(0x2B2D42);
const eng::Color kWhite = eng::Color::hex(0xFFFFFF);
// Measured from the Left node, which Layout puts in the screen's top-left corner at y = 1, so the
// button's centre is at 0.89. The template and Layout share the value.
constexpr float kCloseY = -0.11f;

// Accepts null, so the result of NodeOf can be passed straight in, and keeps z so that the depth
// order of the template is not disturbed.
void SetLocalXY(eng::Node* _node, eng::Vec2 _xy) {
    if (_node) _node->setLocalPosition({_xy.x, _xy.y, _node->localPosition().z});
}
eng::Node* NodeOf(const YImage& _image) { return _image.m_spRen ? &_image.m_spRen->node() : nullptr; }
} // namespace

LayoutInterstitial* LayoutInterstitial::_this() { return g_instance.get(); }

void LayoutInterstitial::onDestroy() {
    // Only the current instance may clear the reference; the end of another card leaves it alone.
    if (g_instance.get() == this) g_instance.reset();
}

void LayoutInterstitial::Release() {
    // The card must forget its ad before the reset, while the reference still leads to it.
    if (LayoutInterstitial* i = g_instance.get()) i->Forget();
    g_instance.reset();
}

LayoutInterstitial* LayoutInterstitial::Create() {
    if (g_instance) return g_instance.get();
    LayoutInterstitial* card = CreateLayout<LayoutInterstitial>(kPath, kPositionZ);
    if (!card) return nullptr;
    g_instance = eng::Ref<LayoutInterstitial>(card);
    card->Init();
    Layouts::AddFrameSetOrientation(card);
    card->Hide();
    return card;
}

void LayoutInterstitial::Init() {
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        mh_spRenFon.SetSprite(s->_rect_180_angle_0_pivol_center());
        // Anchored at the bottom centre, so the strip grows upward from its node at the screen's
        // bottom edge whatever height Layout gives it.
        mh_spRenFonBotton.SetSprite(s->_rect_180_angle_0_pivol_bottonCenter());
    }
    // The card starts closable; Show replaces the cross with digits only when it is given a
    // positive time.
    ShowClose(true);
}

bool LayoutInterstitial::Layout(bool _isPortrait) {
    // Stored first because SetSprites chooses its scale by it, and a later Show lays the card out
    // with the same orientation.
    m_isPortrait = _isPortrait;
    auto pick = [_isPortrait](float _portrait, float _landscape) { return _isPortrait ? _portrait : _landscape; };
    const ILayout* l = Layouts::_this();
    const float xLeft = l ? l->_xLeft() : 0.0f;
    const eng::Vec2 full = l ? l->_screenFullSize() : eng::Vec2{0, 0};
    IVariDarTextures* t = Layouts::_getIVariDarTextures();
    // Calls the given texture getter, or yields null when there is no texture source, so the calls
    // below need no check of their own.
    auto texture = [t](std::shared_ptr<eng::Texture> (IVariDarTextures::*_get)() const) {
        return t ? (t->*_get)() : nullptr;
    };

    mh_spRenFon.SetSize(full);
    if (eng::Node* left = mh_objLeft.get()) left->setLocalPosition({xLeft, 1, left->localPosition().z});
    if (eng::TextMesh* timer = mh_textTimer.get()) timer->fontSize = static_cast<int>(pick(40, 45));
    // Pixels per unit, so the smaller number draws larger: the 128-pixel button is about 0.107
    // across in portrait and 0.142 in landscape. The cross uses the same scale and keeps its
    // proportion to the button.
    const float closePpu = pick(1200, 900);
    SetLocalXY(NodeOf(mh_spRenButtonClosed), {pick(0.08f, 0.13f), kCloseY});
    own_ad::ShowNatural(mh_spRenButtonClosed, own_ad::Cut(texture(&IVariDarTextures::_interClosed), 128, 128,
                                                          {0.5f, 0.5f}, closePpu));
    // Read after ShowNatural has put the picture up, so the tap area follows the size drawn for
    // this orientation.
    if (eng::BoxCollider2D* box = mh_boxButtonClosed.get()) box->size = mh_spRenButtonClosed.m_spRen->size;
    // The close button's guard (its own tap area without a button) keeps a tap there off the screenshot.
    if (auto* guard = NodeOf(mh_spRenButtonClosed) ? NodeOf(mh_spRenButtonClosed)->get<eng::BoxCollider2D>() : nullptr)
        guard->size = mh_spRenButtonClosed.m_spRen->size;
    own_ad::ShowNatural(mh_spRenButtonClosedIcon, own_ad::Cut(texture(&IVariDarTextures::_interClosedIcon), 55, 56,
                                                              {0.5f, 0.5f}, closePpu));
    // The right edge is -xLeft, since x = 0 is the middle of the screen; the marker stays 0.03
    // inside the right and top edges.
    SetLocalXY(mc_adMarker.mh_trans.get(), {-xLeft - 0.03f, 0.97f});
    mc_adMarker.Layout({1, 1});
    // Kept until the end rather than acted on here, so the rest of the card is laid out even when
    // the ad has no pictures.
    const bool fill = SetSprites();
    // In landscape the icon sits on the bottom strip: 0.38 tall around y = -0.7 it spans -0.89 to
    // -0.51, and the strip reaches from -1 to -0.48.
    SetLocalXY(NodeOf(mh_spRenIcon), _isPortrait ? eng::Vec2{0, 0.19f} : eng::Vec2{-0.8f, -0.7f});
    SetLocalXY(mh_objCenter.get(), {0, pick(-0.27f, -0.75f)});
    if (mh_textTitle) mh_textTitle->fontSize = 50;
    // At 1000 pixels per unit a star is 0.11 wide; the template spaces them 0.12 apart, which
    // leaves gaps of 0.01.
    for (YImage& star : mmh_spRenStars)
        own_ad::ShowNatural(star, own_ad::Cut(texture(&IVariDarTextures::_interStar), 110, 100, {0.5f, 0.5f}, 1000));
    if (mh_textDesc) mh_textDesc->fontSize = 27;
    // In portrait the strip's middle is at 0.19, where the template puts the portrait install
    // button.
    mh_spRenFonBotton.SetSize({-2 * xLeft, pick(0.38f, 0.52f)});

    // Exactly one install button is active at a time, and its caption goes with it as a child
    // node.
    if (eng::Node* n = NodeOf(mh_spRenButtonInstallPortrait)) n->setActive(_isPortrait);
    if (eng::Node* n = NodeOf(mh_spRenButtonInstallLandscape)) n->setActive(!_isPortrait);
    if (_isPortrait) {
        own_ad::ShowNatural(mh_spRenButtonInstallPortrait, own_ad::Cut(texture(&IVariDarTextures::_interInstallPortrait),
                                                                       300, 100, {0.5f, 0.5f}, 442));
        if (mh_textButtonInstallPortrait) mh_textButtonInstallPortrait->fontSize = 55;
    } else {
        // The button is 256 / 690, about 0.37, across, so its lower edge is near 0.114 above the
        // strip's bottom. That leaves room for the caption, whose place 0.225 below the button's
        // centre is at 0.075.
        SetLocalXY(NodeOf(mh_spRenButtonInstallLandscape), {0.8f, 0.3f});
        own_ad::ShowNatural(mh_spRenButtonInstallLandscape,
                            own_ad::Cut(texture(&IVariDarTextures::_bannerInstall), 256, 256, {0.5f, 0.5f}, 690));
        if (mh_textButtonInstallLandscape) mh_textButtonInstallLandscape->fontSize = 55;
    }
    return fill;
}

bool LayoutInterstitial::SetSprites() {
    if (!mi_onLoaderAdUnit) return false;
    const auto icon = mi_onLoaderAdUnit->GetIcon(), screen = mi_onLoaderAdUnit->GetScreen();
    // Unlike the banner there is no single-image variant, so both pictures are required. Returning
    // here leaves the pictures and texts already on the card untouched.
    if (!icon || !screen) return false;
    const ILayout* l = Layouts::_this();
    const float width = l ? l->_screenFullSize().x : 0.0f;
    const AdUnitSize i = _interSize() ? *_interSize() : AdUnitSize{};
    const float iconPixels = Pixels(i._iconHeight(), icon.get(), true);
    const float screenH = Pixels(i._screenHeight(), screen.get(), true);
    const float screenW = Pixels(i._screenWidth(), screen.get(), false);
    // Portrait: the screenshot as wide as the screen; landscape: 1.48 tall.
    m_screenHeightUnit = m_isPortrait ? screenW / width : screenH / 1.48f;
    m_iconHeightUnit = iconPixels / (m_isPortrait ? 0.233f : 0.38f);
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // zero pixels over a zero width would give NaN.
    if (!(m_screenHeightUnit > 0) || !(m_iconHeightUnit > 0)) return false;
    // Drawn at the server's pixel sizes (so a picture of another resolution takes the same room);
    // the tap areas take the drawn sizes.
    const float side = iconPixels / m_iconHeightUnit;
    // Both dimensions come from the height, so the icon is drawn square: 0.233 in portrait, 0.38
    // in landscape.
    mh_spRenIcon.SetSprite(own_ad::Whole(icon, {0.5f, 0.5f}, m_iconHeightUnit), {side, side});
    const eng::Vec2 shot{screenW / m_screenHeightUnit, screenH / m_screenHeightUnit};
    mh_spRenScreen.SetSprite(own_ad::Whole(screen, {0.5f, 1}, m_screenHeightUnit), shot);
    // The screenshot is anchored at its top centre, so its tap area must be moved down by half the
    // height to cover it: 1.48 tall gives an offset of -0.74.
    if (eng::BoxCollider2D* b = mh_spRenScreen.mh_boxCollider2d.get()) b->offset = {0, -0.5f * shot.y};
    if (mh_textTitle) mh_textTitle->text = mi_onLoaderAdUnit->GetTitle();
    if (mh_textDesc) mh_textDesc->text = mi_onLoaderAdUnit->GetDescription();
    return true;
}

void LayoutInterstitial::SetLanguage(int) {
    ILocales* l = Locales::_this();
    if (!l) return;
    // Both captions are set, including the hidden one, so turning the screen needs no new text.
    for (eng::TextMesh* caption : {mh_textButtonInstallPortrait.get(), mh_textButtonInstallLandscape.get()})
        if (caption) caption->text = l->GetLocale(kInstallKey);
    mc_adMarker.Layout({1, 1});
}

void LayoutInterstitial::Show(IOnLoaderAdUnit* _iOnLoaderAdUnit, IOnClientAdUnit* _iOnClientAdUnit,
                              const std::string& _urlClick, int _timeShow) {
    // Attach precedes Layout because SetSprites reads the attached loader. The orientation used is
    // the last one reported, or portrait if there has been none.
    Attach(_iOnLoaderAdUnit, _iOnClientAdUnit, _urlClick);
    // Without both pictures the card stays hidden, and the unit hears nothing.
    const bool fill = Layout(m_isPortrait);
    node().setActive(fill);
    if (!fill) return;
    // A time of 3 counts from 3 and a time of 10 is cut to 5; zero or less starts no countdown.
    if (_timeShow > 0) StartCountdown(std::min(_timeShow, kMaxCloseDelaySeconds));
}

void LayoutInterstitial::Hide() {
    mh_spRenIcon.SetSprite(nullptr);
    mh_spRenScreen.SetSprite(nullptr);
    node().setActive(false);
    // Told last, when the card is already inactive. Hide does not detach the unit itself, so one
    // that stays attached hears this on every further Hide.
    if (IOnClientAdUnit* unit = mi_onClientAdUnit) unit->OnShowing();
}

void LayoutInterstitial::StartCountdown(int _seconds) {
    m_countdown = _seconds;
    // Drops the fraction left from an earlier countdown, which would otherwise shorten the first
    // second.
    m_countdownTime = 0;
    if (mh_textTimer) mh_textTimer->text = std::to_string(m_countdown);
    ShowClose(false);
}

// Digits and cross are never active together, and the close tap area is enabled with the cross.
// The guard box on the button stays enabled, so an early tap ends there.
void LayoutInterstitial::ShowClose(bool _isCross) {
    if (mh_textTimer) mh_textTimer->node().setActive(!_isCross);
    if (eng::Node* n = NodeOf(mh_spRenButtonClosedIcon)) n->setActive(_isCross);
    if (mh_boxButtonClosed) mh_boxButtonClosed->setEnabled(_isCross);
}

bool LayoutInterstitial::_isCloseEnabled() const { return mh_boxButtonClosed && mh_boxButtonClosed->enabled(); }

const std::string& LayoutInterstitial::_timerText() const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    return mh_textTimer && mh_textTimer->node().activeSelf() ? mh_textTimer->text : none;
}

void LayoutInterstitial::update() {
    AView::update();
    // The countdown waits while the parental gate is up over the card.
    if (m_countdown <= 0 || _isAtGate()) return;
    m_countdownTime += eng::Time::current().unscaledDeltaTime;
    if (m_countdownTime <= 1) return;
    // Subtracting 1 instead of clearing carries the remainder over: 1.02 leaves 0.02 for the next
    // second. A frame takes off one second at most, so after a long one the rest is counted in the
    // frames that follow.
    m_countdownTime -= 1;
    --m_countdown;
    if (mh_textTimer) mh_textTimer->text = std::to_string(m_countdown);
    // The text has just become 0, but the digits are hidden in the same call, so the last number
    // seen is 1.
    if (m_countdown <= 0) ShowClose(true);
}

void LayoutInterstitial::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* card = root.add<LayoutInterstitial>();
        auto redirect = [](eng::Node* _n) { _n->add<ButtonAdUnits>()->me_button = EButton::_REDIRECT; };
        auto withBox = [](eng::Node* _n, YImageWithBox& _image) {
            _image.mh_boxCollider2d = eng::Ref<eng::BoxCollider2D>(_n->add<eng::BoxCollider2D>());
        };
        // The card catches every tap that lands on no button, so none reaches the game.
        withBox(own_ad::Picture(root, "Fon", {0, 0, 0}, card->mh_spRenFon), card->mh_spRenFon);
        card->mh_spRenFon.SetColor(kCard);

        // Placed at the screen's top edge once; Layout changes the picture's size but not this
        // position, and the top anchor makes it hang down from here.
        eng::Node* screen = own_ad::Picture(root, "Screen", {0, 1, -0.01f}, card->mh_spRenScreen);
        withBox(screen, card->mh_spRenScreen);
        redirect(screen);
        eng::Node* icon = own_ad::Picture(root, "Icon", {0, 0, -0.02f}, card->mh_spRenIcon);
        withBox(icon, card->mh_spRenIcon);
        redirect(icon);

        // Groups the title, stars and description, so Layout moves all three by setting one
        // position.
        eng::Node* center = root.createChild("Center");
        center->setLocalPosition({0, 0, -0.02f});
        card->mh_objCenter = eng::Ref<eng::Node>(center);
        card->mh_textTitle =
            eng::Ref<eng::TextMesh>(own_ad::Text(*center, "Title", {0, 0.09f, 0}, kTextHeightPerPoint, kText));
        for (int k = 0; k < kStars; ++k) {
            YImage star;
            // Offsets run from -0.24 to 0.24 around the middle; the 2 is the middle index of five,
            // so it has to change together with kStars. Picture fills the local image before it is
            // copied into the list.
            own_ad::Picture(*center, "Star" + std::to_string(k), {(k - 2) * 0.12f, -0.02f, 0}, star);
            card->mmh_spRenStars.push_back(star);
        }
        card->mh_textDesc =
            eng::Ref<eng::TextMesh>(own_ad::Text(*center, "Description", {0, -0.12f, 0}, kTextHeightPerPoint, kText));

        eng::Node* bottom = root.createChild("BottomBg");
        bottom->setLocalPosition({0, -1, -0.01f});
        card->mh_transBottonBg = eng::Ref<eng::Node>(bottom);
        own_ad::Picture(*bottom, "Strip", {0, 0, 0}, card->mh_spRenFonBotton);
        card->mh_spRenFonBotton.SetColor(kStrip);
        eng::Node* portrait = own_ad::Picture(*bottom, "InstallPortrait", {0, 0.19f, -0.01f},
                                              card->mh_spRenButtonInstallPortrait);
        withBox(portrait, card->mh_spRenButtonInstallPortrait);
        redirect(portrait);
        card->mh_textButtonInstallPortrait = eng::Ref<eng::TextMesh>(
            own_ad::Text(*portrait, "Caption", {0, 0.005f, -0.01f}, 0.0013f, kWhite));
        eng::Node* landscape = own_ad::Picture(*bottom, "InstallLandscape", {0.8f, 0.3f, -0.01f},
                                               card->mh_spRenButtonInstallLandscape);
        withBox(landscape, card->mh_spRenButtonInstallLandscape);
        redirect(landscape);
        card->mh_textButtonInstallLandscape = eng::Ref<eng::TextMesh>(
            own_ad::Text(*landscape, "Caption", {0, -0.225f, -0.01f}, 0.0011f, eng::Color::hex(0x06A77D)));

        eng::Node* left = root.createChild("Left");
        left->setLocalPosition({0, 0, -0.05f});
        card->mh_objLeft = eng::Ref<eng::Node>(left);
        eng::Node* close = own_ad::Picture(*left, "Closed", {0, kCloseY, 0}, card->mh_spRenButtonClosed);
        close->add<eng::BoxCollider2D>(); // the guard
        // The close tap area is a child of its own, slightly in front of the guard, so ShowClose
        // can disable it without disabling the guard behind it.
        eng::Node* closeBox = close->createChild("ClosedBox");
        closeBox->setLocalPosition({0, 0, -0.01f});
        card->mh_boxButtonClosed = eng::Ref<eng::BoxCollider2D>(closeBox->add<eng::BoxCollider2D>());
        closeBox->add<ButtonAdUnits>()->me_button = EButton::_CLOSED;
        card->mh_textTimer =
            eng::Ref<eng::TextMesh>(own_ad::Text(*close, "Timer", {0, 0, -0.02f}, kTextHeightPerPoint, kWhite));
        own_ad::Picture(*close, "ClosedIcon", {0, 0, -0.02f}, card->mh_spRenButtonClosedIcon);
        card->mc_adMarker.Build(root, {0, 0, -0.06f});
    });
}

} // namespace zanu
