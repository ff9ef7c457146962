/*
 * Asks the player for a star rating and turns the tap into a callback, a report to the server and
 * perhaps a trip to the store. Show stores the caller's callback, which doubles as the open flag,
 * and pauses the clock; a tap then reaches OnClick, which closes through Hide with an answer.
 * SetOrientation does the layout and also picks the title, so it is rerun after a language change.
 */
#include "sdk/ui/layout_rate_app.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/resources.h"
#include "engine/render/texture.h"
#include "sdk/core/thread_timer.h"
#include "sdk/core/zanu_center.h"
#include "sdk/net/net_request.h"
#include "sdk/net/t_rate.h"
#include "sdk/ui/layout_parental_gate.h"
#include "sdk/ui/layouts.h"
#include "sdk/ui/rate_app_titles.h"
#include "sdk/ui/ui_parts.h"

namespace zanu {
namespace {
eng::Ref<LayoutRateApp> g_instance;
} // namespace

LayoutRateApp* LayoutRateApp::_this() { return g_instance.get(); }

void LayoutRateApp::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

LayoutRateApp* LayoutRateApp::Create() {
    if (g_instance) return g_instance.get();
    LayoutRateApp* dialog = CreateLayout<LayoutRateApp>(kPath, kPositionZ);
    if (!dialog) return nullptr;
    g_instance = eng::Ref<LayoutRateApp>(dialog);
    if (ISettingsSprites* s = Layouts::_getISettingsSprites()) {
        dialog->mh_spRenBG.SetSprite(s->_rect_180_angle_34_pivol_center());
        dialog->mh_fon.SetSprite(s->_rect_180_angle_0_pivol_center());
        dialog->mh_close.SetSprite(s->_exit(), {0.1f, 0.1f});
    }
    Layouts::AddFrameSetOrientation(dialog);
    dialog->node().setActive(false);
    return dialog;
}

bool LayoutRateApp::Show(DL_OnButtonResponce _onButtonResponce) {
    if (mDL_onButtonResponce_RateApp) return false;
    // An empty callback would leave the dialog looking closed while open: keep a no-op instead.
    mDL_onButtonResponce_RateApp = _onButtonResponce ? std::move(_onButtonResponce) : [](EButtonResponse) {};
    if (ThreadTimer* t = ThreadTimer::_this()) t->OnAppPause(true);
    if (IZanuCenter* c = ZanuCenter::_this()) m_systemLanguage = c->GetLanguage();
    node().setActive(true);
    SetOrientation(m_isPortrait);
    return true;
}

// The member is emptied before the caller is told, which makes _isOpen false, so the callback may
// Show the dialog again. The rating is sent last, after the caller has been answered.
void LayoutRateApp::Hide(EButtonResponse _eButtonResponse, int _rateResult) {
    node().setActive(false);
    if (ThreadTimer* t = ThreadTimer::_this()) t->OnAppPause(false);
    DL_OnButtonResponce cb = std::move(mDL_onButtonResponce_RateApp);
    mDL_onButtonResponce_RateApp = nullptr;
    if (cb) cb(_eButtonResponse);
    if (_rateResult == kNoRating) return;
    if (INetRequest* net = NetRequest::_this())
        net->SendRateAppResult([](const std::string& _text, const std::any&) { TRate::Parse(_text); }, _rateResult);
}

void LayoutRateApp::OnClick(AButton& _aButton) {
    auto* b = dynamic_cast<ButtonAdUnits*>(&_aButton);
    if (!b || !_isOpen()) return;
    switch (b->_eButton()) {
    case EButton::_YES: {
        const int stars = b->m_value;
        // Closing comes before the gate so that the gate saves the state of a running clock and
        // later puts that back; opened first, it would save this dialog's own pause.
        Hide(EButtonResponse::_YES, stars);
        // A threshold of 0 or less switches the store off. With 4, a tap on star 4 or 5 goes on to
        // the gate, while 3 is only reported.
        if (TRate::MIN_COUNT_STAR_FOR_SHOW > 0 && stars >= TRate::MIN_COUNT_STAR_FOR_SHOW)
            LayoutParentalGate::OpenLink([] {
                if (IZanuCenterExtra* c = ZanuCenter::_thisExtra()) c->RateAppGotoMarket();
            });
        return;
    }
    case EButton::_REDIRECT:
        // Steps through languages 0 to 41: 10 becomes 11, and 41 wraps to 0.
        m_systemLanguage = m_systemLanguage + 1 >= 42 ? 0 : m_systemLanguage + 1;
        SetOrientation(m_isPortrait);
        eng::Log::error("SystemLanguage Set = ", m_systemLanguage);
        return;
    case EButton::_CANCEL: Hide(EButtonResponse::_LAITER, kNoRating); return;
    default: return;
    }
}

void LayoutRateApp::SetOrientation(bool _isPortrait) {
    m_isPortrait = _isPortrait;
    const eng::Vec2 box = _isPortrait ? eng::Vec2{0.9f, 0.8f} : eng::Vec2{2.33f, 1.44f};
    mh_spRenBG.SetSize(box);
    if (ILayout* l = Layouts::_this()) mh_fon.SetSize(l->_screenFullSize()); // and its taps kept from behind
    if (mh_close.m_spRen) {
        eng::Node& c = mh_close.m_spRen->node();
        // Keeps the button 0.1 inside the box's upper right corner: (0.35, 0.3) in portrait,
        // (1.065, 0.62) in landscape. z is kept, since it decides what lies in front.
        c.setLocalPosition({box.x / 2 - 0.1f, box.y / 2 - 0.1f, c.localPosition().z});
    }
    const RateAppTitle title = RateAppTitle::GetTitleSize(m_systemLanguage, _isPortrait);
    if (eng::TextMesh* t = mh_textTitle.get()) {
        t->fontSize = static_cast<int>(std::floor(title.size * 500));
        const eng::Vec3 p = t->node().localPosition();
        t->node().setLocalPosition({p.x, _isPortrait ? 0.1f : 0.21f, p.z});
        t->text = title.text;
    }
    if (eng::Node* g = mh_transObjStars.get()) {
        const eng::Vec3 p = g->localPosition();
        g->setLocalPosition({p.x, 0, p.z});
    }
    for (std::size_t k = 0; k < mhl_spRenStars.size(); ++k) {
        YImage& star = mhl_spRenStars[k];
        const std::string path = std::string(kStarFolder) + std::to_string(k + 1) + "_on.png";
        // The sprite is made anew on each call because its last argument depends on the
        // orientation. A texture that fails to load leaves the star with the sprite it had.
        if (auto texture = eng::Resources::current().load<eng::Texture>(path))
            star.SetSprite(eng::Sprite::create(texture, eng::Rect{0, 0, 90, 86}, {0.5f, 0.5f}, _isPortrait ? 600.0f : 260.0f));
        if (eng::SpriteRenderer* s = star.m_spRen.get()) {
            const eng::Vec3 p = s->node().localPosition();
            // Centres five stars on x 0: portrait runs from -0.32 to 0.32 in steps of 0.16,
            // landscape from -0.8 to 0.8 in steps of 0.4. The offsets are half the row, so another
            // kStars needs new ones.
            const float x = _isPortrait ? 0.16f * k - 0.32f : 0.4f * k - 0.8f;
            s->node().setLocalPosition({x, p.y, p.z});
            if (auto* tap = s->node().get<eng::BoxCollider2D>(); tap && s->sprite) tap->size = s->sprite->size();
        }
    }
}

void LayoutRateApp::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(std::string(kLayoutsFolder) + kPath, [](eng::Node& root) {
        auto* dialog = root.add<LayoutRateApp>();
        // Smaller z is nearer the camera: the backdrop at 0.2 lies behind the box at 0, then come
        // title and stars at -0.01 and the close button at -0.02.
        ui::Image(root, "Fon", {0, 0, 0.2f}, dialog->mh_fon, true, eng::Color{0, 0, 0, 0.55f});
        ui::Image(root, "Box", {0, 0, 0}, dialog->mh_spRenBG, true);
        dialog->mh_textTitle = eng::Ref<eng::TextMesh>(
            ui::Text(root, "Title", {0, 0.21f, -0.01f}, 0.1f, eng::Color{0.149f, 0.49f, 0.91f, 1}));
        dialog->mh_textTitle->characterSize = 0.011f;
        eng::Node* stars = root.createChild("Stars");
        stars->setLocalPosition({0, 0, -0.01f});
        dialog->mh_transObjStars = eng::Ref<eng::Node>(stars);
        for (int k = 0; k < kStars; ++k) {
            YImageWithBox star;
            eng::Node* n = ui::Image(*stars, "star", {0, -0.12f, 0}, star, true);
            auto* b = n->add<ButtonAdUnits>();
            b->me_button = EButton::_YES;
            // OnClick reads this value as the rating, so the star at index 0 must carry 1; its
            // texture is likewise 1_on.png.
            b->m_value = k + 1;
            dialog->mhl_spRenStars.push_back(star);
        }
        eng::Node* close = ui::Image(root, "Close", {0, 0, -0.02f}, dialog->mh_close, true);
        close->add<ButtonAdUnits>()->me_button = EButton::_CANCEL;
    });
}

} // namespace zanu
