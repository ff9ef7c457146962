/*
 * Runs a panel of test buttons. start creates the SDK centre, whose result either switches the
 * panel off or has Build fill the grid from the button template, which must be registered in the
 * world by then. update watches the orientation and turns a press into a UIButton click, whose
 * delayed callback reaches OnClickUI and makes the SDK call for that button. Some of those calls
 * hide the panel first and rely on their callback to show it again.
 */
#include "sdk/ui/ui_zanu.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/device.h"
#include "engine/platform/resources.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "sdk/ads/vari_dar.h"
#include "sdk/core/zanu_center.h"
#include "sdk/ui/fader.h"
#include "sdk/ui/layouts.h"

namespace zanu {
namespace {
eng::Ref<UIZanu> g_instance;
constexpr const char* kTestLink = "https://example.com/carwash/invite";
} // namespace

UIZanu* UIZanu::_this() { return g_instance.get(); }

void UIZanu::onDestroy() {
    // Only the registered panel clears the pointer, so an older panel destroyed late does not
    // remove its successor.
    if (g_instance.get() == this) g_instance.reset();
}

const std::vector<EButtonName>& UIZanu::Grid() {
    using E = EButtonName;
    // Two lines, of six names and three, make one column of nine. E::_ marks an empty cell and has
    // to stay in the list, because Build finds a name by its position.
    static const std::vector<E> grid = {
        E::_RateApp,    E::_RateAppGoto, E::_OpenSite,      E::_MoreGames,        E::_ShareLink,  E::_ShareImage,
        E::_ChangeOrientation, E::_Setting, E::_,
        E::_BannerShow, E::_BannerHide,  E::_BannerFonSet,  E::_BannerFonColor,   E::_BannerSetGravity, E::_InterShow,
        E::_,           E::_,            E::_,
        E::_RewardIsReady, E::_RewardGetTime, E::_RewardShow, E::_RewardShowIgnory, E::_,          E::_,
        E::_AppQuitTry, E::_AppQuit,     E::_,
    };
    return grid;
}

void UIZanu::RegisterTemplate(eng::World& _world) {
    _world.registerTemplate(kButtonTemplate, [](eng::Node& root) {
        auto* bg = root.add<eng::SpriteRenderer>();
        if (auto t = eng::Resources::current().load<eng::Texture>("Zanu/UI/Textures/mr_rect_180_angle_34_pivol_center.png"))
            bg->sprite = eng::Sprite::create(t, {0.5f, 0.5f}, 200); // 0.9 of a cell: gaps between buttons
        bg->color = eng::Color{0.149f, 0.49f, 0.91f, 1};
        // The same 0.9 as the picture, so a tap in the gap between two buttons hits neither.
        root.add<eng::BoxCollider2D>(eng::Vec2{0.9f, 0.9f});
        auto* button = root.add<UIButton>();
        eng::Node* caption = root.createChild("caption");
        caption->setLocalPosition({0, 0, -0.01f});
        auto* text = caption->add<eng::TextMesh>();
        text->font = Layouts::Font();
        text->anchor = eng::TextAnchor::MiddleCenter;
        text->alignment = eng::TextAlignment::Center;
        text->characterSize = 0.02f;
        button->mh_text = eng::Ref<eng::TextMesh>(text);
    });
}

void UIZanu::start() {
    g_instance = eng::Ref<UIZanu>(this);
    // The result may arrive after the panel is gone, so the callback holds a reference it can test
    // instead of a bare this.
    eng::Ref<UIZanu> self(this);
    auto started = [self](EZanuResult r) {
        if (UIZanu* p = self.get()) p->OnStarted(r);
    };
    if (!ZanuCenter::_this()) ZanuCenter::Create(started);
    else Fader::_this()->BlackToTransparent([started] { ZanuCenter::Create(started); });
}

void UIZanu::OnStarted(EZanuResult _result) {
    // Only _ERROR switches the panel off; every other result goes on to build the grid.
    if (_result == EZanuResult::_ERROR) {
        node().setActive(false);
        return;
    }
    Build();
    if (IZanuCenter* c = ZanuCenter::_this()) SetLanguage(c->GetLanguage());
}

void UIZanu::Build() {
    eng::World& world = node().world();
    // The second test makes building a one-time step: another pass would lay a second set of
    // buttons over the first.
    if (!world.hasTemplate(kButtonTemplate) || !ml_buttonUI.empty()) return;
    const std::vector<EButtonName>& grid = Grid();
    for (int col = 0; col < m_colCount; ++col)
        for (int row = 0; row < m_rowCount; ++row) {
            // The index runs down the columns: column 1, row 4 gives 1 * 9 + 4 = 13, which is
            // _BannerSetGravity.
            const EButtonName name = grid[col * m_rowCount + row];
            if (name == EButtonName::_) continue;
            eng::Node* n = world.instantiate(kButtonTemplate, &node());
            if (!n) continue;
            // update ignores colliders on other layers, so a button without this layer could not
            // be pressed.
            n->setLayerRecursive(kLayer);
            UIButton* b = n->get<UIButton>();
            // Columns 0 to 2 become -1 to 1, which puts the middle one at x = 0 in Refresh.
            b->Init(col - 1, row, name);
            ml_buttonUI.emplace_back(b);
        }
    Refresh();
}

void UIZanu::Refresh() {
    const float w = static_cast<float>(eng::Screen::width()), h = static_cast<float>(eng::Screen::height());
    // Without a size there is no aspect ratio to compute, so the buttons stay as they are.
    if (w <= 0 || h <= 0) return;
    // The size of one cell, a third of the width and a ninth of the height of a view 2 units high.
    // At 1920 x 1080, wx is about 1.19.
    const float wx = (w / h) * 2 / 3, hy = 0.2222222f;
    // Greater than 1 only when the screen is square or upright: 1080 x 1920 gives about 1.96, a
    // landscape screen exactly 1.
    const float s = h >= w ? 1.1f * h / w : 1.0f;
    for (auto& ref : ml_buttonUI) {
        UIButton* b = ref.get();
        if (!b) continue;
        eng::Node& n = b->node();
        // Half a cell is taken off because the position is the button's centre: row 0 lies at
        // about 0.89 and row 8 at about -0.89.
        n.setLocalPosition({b->m_col * wx, 1 - b->m_row * hy - 0.5f * hy, n.localPosition().z});
        n.setLocalScale({wx, hy, 1});
        if (eng::TextMesh* t = b->mh_text.get()) {
            // Undoes the button's uneven scale, which would otherwise stretch the letters.
            // Dividing by s as well narrows them on an upright screen.
            t->node().setLocalScale({1 / wx / s, 1 / hy, 1});
            t->fontSize = s > 1 ? 28 : 44;
        }
    }
}

// Returns null before Build has run and for a name that has no button, so callers must test the
// result.
UIButton* UIZanu::Button(EButtonName _name) const {
    for (const auto& b : ml_buttonUI)
        if (b && b->me_buttonName == _name) return b.get();
    return nullptr;
}

void UIZanu::SetLanguage(int _languageID) {
    // The caption shows the current language code: with 14 it reads "Setting (14)".
    if (UIButton* b = Button(EButtonName::_Setting)) b->SetLanguage(std::to_string(_languageID));
}

// Keeps the flag as well as switching the camera, because update reads the flag to ignore presses
// while the panel is hidden.
void UIZanu::ShowUI(bool _show) {
    m_isShowUI = _show;
    if (eng::Camera* c = mc_camera.get()) c->setEnabled(_show);
}

void UIZanu::update() {
    // Orientation watch: a turned device is passed to the SDK once, and the grid is laid out again.
    const int device = eng::Device::instance().orientation();
    // Without m_orientationAsked, a device value that Layouts does not take up would be requested
    // again every frame. The centre is tested too, so a turn before it exists is not marked as
    // asked.
    if (device != Layouts::_eScreenOrientation() && device != m_orientationAsked && ZanuCenter::_this()) {
        m_orientationAsked = device;
        ZanuCenter::_this()->ChangeOrientation(device);
        Refresh();
    }
    eng::Input* input = eng::Input::current();
    // Placed after the orientation watch, which therefore goes on while the panel is hidden.
    if (!m_isShowUI || !input || !mc_camera) return;
    const std::optional<eng::Vec2> down = input->primaryPointerDown();
    if (!down) return;
    const eng::Vec3 p = mc_camera->screenToWorld({down->x, down->y, 0});
    // Several colliders may lie under the point. The first button on the panel's layer takes the
    // press and ends the search, so one press starts at most one click.
    for (eng::Collider2D* c : eng::Physics2D::current().overlapPointAll(p.xy()))
        if (c->node().layer() == kLayer)
            if (UIButton* b = c->node().get<UIButton>()) {
                eng::Ref<UIZanu> self(this);
                b->Click([self](EButtonName name) {
                    if (UIZanu* panel = self.get()) panel->OnClickUI(name);
                });
                return;
            }
}

void UIZanu::OnClickUI(EButtonName _eButtonName) {
    IZanuCenter* center = ZanuCenter::_this();
    IZanuCenterExtra* extra = ZanuCenter::_thisExtra();
    IVariDar* ads = VariDar::_this();
    // The centre and its extra interface are required for every button; ads may be null, so each
    // ad case tests it separately.
    if (!center || !extra) return;
    eng::Ref<UIZanu> self(this);
    // Shared by the cases that hide the panel before their call: rating, interstitial and the quit
    // dialog.
    auto showAgain = [self] {
        if (UIZanu* p = self.get()) p->ShowUI(true);
    };
    using E = EButtonName;
    switch (_eButtonName) {
    case E::_RateApp:
        ShowUI(false);
        // A false result is taken to mean that no dialog opened, so the panel is shown at once
        // instead of waiting for an answer.
        if (!extra->RateApp([showAgain](EButtonResponse r) {
                eng::Log::error("ZanuUI: OnClickUI: _RateApp = ", GetName(r));
                showAgain();
            }))
            showAgain();
        return;
    case E::_RateAppGoto: extra->RateAppGotoMarket(); return;
    case E::_OpenSite: extra->OpenSite(); return;
    case E::_MoreGames: extra->MoreGames(); return;
    case E::_AppQuit: center->AppQuit(); return;
    case E::_ShareLink: extra->SharedLink("Title!", kTestLink); return;
    case E::_ShareImage: extra->SharedImage(std::string("Title!!! \n\n") + kTestLink, "lang_en", "png"); return;
    case E::_Setting:
        center->LoadScenaSetting(
            [self](bool closed) {
                UIZanu* p = self.get();
                if (!p) return;
                // The flag goes straight through: false hides the panel, true shows it. The
                // language is read again both times, as it can change in the settings.
                p->ShowUI(closed);
                if (IZanuCenter* c = ZanuCenter::_this()) p->SetLanguage(c->GetLanguage());
            },
            [] { eng::Log::error("ZanuGUI: OnSettingFinish: ... "); });
        return;
    case E::_ChangeOrientation: {
        const int o = Layouts::_eScreenOrientation();
        // Swaps 1 with 3 and turns 2 into 4; any other value, 4 included, becomes 2.
        center->ChangeOrientation(o == 1 ? 3 : o == 3 ? 1 : o == 2 ? 4 : 2);
        return;
    }
    case E::_BannerShow:
        if (ads) ads->BannerShow();
        return;
    case E::_BannerHide:
        if (ads) ads->BannerHide();
        return;
    case E::_BannerFonSet:
        m_isBannerBackgraund = !m_isBannerBackgraund;
        if (ads) ads->BannerSetFon(m_isBannerBackgraund);
        return;
    case E::_BannerFonColor: {
        static const eng::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1},
                                            {1, 0.92156863f, 0.015686275f, 1}};
        if (ads) ads->BannerFonColor(colors[node().world().random().range(0, 5)]);
        return;
    }
    case E::_BannerSetGravity: {
        // Indexed by the current gravity. Starting from 0, repeated presses give 3, 4, 1, 5, 2 and
        // then 0 again, so all six are visited; a value outside the table restarts at 0.
        static const int next[] = {3, 5, 0, 4, 1, 2};
        const int current = static_cast<int>(m_bannerGravity);
        m_bannerGravity = static_cast<EGravity>(current >= 0 && current <= 5 ? next[current] : 0);
        if (ads) ads->BannerSetGravity(m_bannerGravity);
        return;
    }
    case E::_InterShow:
        // Tested before hiding: without ads no closing callback would come to show the panel
        // again.
        if (!ads) return;
        ShowUI(false);
        ads->InterstitialShow(
            [](bool status) { eng::Log::error("ZanuGUI: OnClick: InterstitialShow: Before: status = ", status); },
            [showAgain](EAdUnitStatus status) {
                eng::Log::error("ZanuGUI: OnClick: InterstitialShow: OnClosed: status = ", GetName(status));
                showAgain();
            });
        return;
    case E::_RewardIsReady:
        if (ads) ads->RewardIsReady();
        return;
    case E::_RewardGetTime:
        if (ads) ads->RewardGetTimeToShowing();
        return;
    case E::_RewardShow:
        if (ads)
            ads->RewardShow([](bool f, const std::string&, const std::string&) {
                eng::Log::error("ZanuGUI: OnClick: OnRewardShow: _isFinish = ", f);
            }, "keyTest", "valueTest");
        return;
    case E::_RewardShowIgnory:
        if (ads)
            ads->RewardShowIgnore([](bool f, const std::string&, const std::string&) {
                eng::Log::error("ZanuGUI: OnClick: RewardShowIgnore: _isFinish = ", f);
            }, "keyTest", "valueTest");
        return;
    case E::_AppQuitTry:
        ShowUI(false);
        extra->AppQuitTry([showAgain](EButtonResponse r) {
            eng::Log::error("ZanuGUI: OnClick: _AppQuitTry: _eButtonResponse = ", GetName(r));
            // After a yes the panel stays hidden while the app is asked to quit; any other answer
            // brings it back.
            if (r == EButtonResponse::_YES) {
                if (IZanuCenter* c = ZanuCenter::_this()) c->AppQuit();
            } else {
                showAgain();
            }
        });
        return;
    case E::_: return;
    }
}

} // namespace zanu
