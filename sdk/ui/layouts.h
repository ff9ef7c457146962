#pragma once
// The SDK's UI manager: its own orthographic camera (2 units tall, on layer kLayer, drawn over
// the game), the screen size in that camera's units, portrait/landscape set-ups, the registry of
// views (each hears every language and orientation change for the whole run), the shared sprite
// images and colours, text measuring and the full-screen dark background. It starts the fader and
// the touch blockers. ZanuCenter::Init calls Init once the SDK's other services exist.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/text_mesh.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class Fader;
class ColliderForMainCameraGames;
class LayoutBannerFon;

class ILayout {
public:
    virtual ~ILayout() = default;
    virtual eng::Camera* _camera() const = 0;
    virtual float _xLeft() const = 0;
    virtual eng::Vec2 _screenFullSize() const = 0;
    virtual const eng::AnimationCurve& _acShowPopUp() const = 0;
    virtual eng::Color GetButtonColorActive() const = 0;
    virtual eng::Color GetButtonColorDisabled() const = 0;
    virtual void ChangeOrientation(int _screenOrientation) = 0;
    virtual void SetLanguage(int _languageID) = 0;
    virtual float GetTextMeshWidth(const eng::TextMesh& _textMesh) const = 0;
    virtual void SetFullDarkScreen(bool _isActive) = 0;
};

/// The settings sprites, rebuilt on every orientation set-up.
class ISettingsSprites {
public:
    virtual ~ISettingsSprites() = default;
    virtual std::shared_ptr<eng::Sprite> _switchBg() const = 0;
    virtual std::shared_ptr<eng::Sprite> _switchPoint() const = 0;
    virtual std::shared_ptr<eng::Sprite> _music() const = 0;
    virtual std::shared_ptr<eng::Sprite> _sound() const = 0;
    virtual std::shared_ptr<eng::Sprite> _exit() const = 0;
    virtual std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_center() const = 0;
    virtual std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_topLeft() const = 0;
    virtual std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_topCenter() const = 0;
    virtual std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_bottonCenter() const = 0;
    virtual std::shared_ptr<eng::Sprite> _rect_180_angle_34_pivol_center() const = 0;
};

/// The own-ad layouts' textures.
class IVariDarTextures {
public:
    virtual ~IVariDarTextures() = default;
    virtual std::shared_ptr<eng::Texture> _bannerInstall() const = 0;
    virtual std::shared_ptr<eng::Texture> _variDar() const = 0;
    virtual std::shared_ptr<eng::Texture> _interClosed() const = 0;
    virtual std::shared_ptr<eng::Texture> _interClosedIcon() const = 0;
    virtual std::shared_ptr<eng::Texture> _interStar() const = 0;
    virtual std::shared_ptr<eng::Texture> _interInstallPortrait() const = 0;
};

class Layouts : public eng::Component, public ILayout, public ISettingsSprites, public IVariDarTextures {
public:
    /// The layer of every SDK panel object; only the SDK's UI camera draws it.
    static constexpr int kLayer = 8;

    static ILayout* _this();
    static Layouts* _thisLayouts();
    static ISettingsSprites* _getISettingsSprites();
    static IVariDarTextures* _getIVariDarTextures();
    /// Last orientation laid out for; 5 (auto-rotation) before Init.
    static int _eScreenOrientation();
    static bool IsPortrait(int _o) { return _o == 1 || _o == 2; }
    static bool IsLandscape(int _o) { return _o == 3 || _o == 4; }
    static const char* OrientationName(int _o);
    /// Registers a view: it gets the current language and orientation at once and every change later.
    static void AddFrameSetOrientation(AView* _iAView);
    /// The font of the SDK's texts (the game face with its fallbacks for other scripts).
    static std::shared_ptr<eng::Font> Font();
    /// The bold face with the same fallbacks (the regular font when there is none).
    static std::shared_ptr<eng::Font> BoldFont();
    /// Whether the chosen language runs right to left, and an alignment turned to match.
    static bool IsRightToLeft();
    static eng::TextAlignment Direction(eng::TextAlignment _alignment);
    /// Forgets the instance and the orientation (the SDK going away; tests).
    static void Release();

    // --- authored
    eng::Ref<eng::Camera> mc_camera;
    eng::Ref<ColliderForMainCameraGames> mc_colliderForMainCameraGames;
    eng::Ref<Fader> mc_fader;
    eng::Ref<LayoutBannerFon> mc_layoutBannerFon;
    eng::AnimationCurve mac_showPopUp = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    YImage mh_objBackgroundFullDark;
    YImageOR mr_switchBg, mr_switchPoint, mr_music, mr_sound, mr_exit, mr_rect_180_angle_0_pivol_center,
        mr_rect_180_angle_0_pivol_topLeft, mr_rect_180_angle_0_pivol_topCenter, mr_rect_180_angle_0_pivol_bottonCenter,
        mr_rect_180_angle_34_pivol_center;
    std::shared_ptr<eng::Texture> mr_bannerInstall, mr_variDar, mr_interClosed, mr_interClosedIcon, mr_interStar,
        mr_interInstallPortrait;
    /// Opened on first use (Font(), BoldFont()).
    std::shared_ptr<eng::Font> mc_font, mc_fontBold;

    void Init();
    bool _isInit() const { return m_isInit; }
    const std::vector<eng::Ref<AView>>& _views() const { return ml_iViews; }

    // ILayout
    eng::Camera* _camera() const override { return mc_camera.get(); }
    float _xLeft() const override { return m_xLeft; }
    eng::Vec2 _screenFullSize() const override { return m_screenFullSize; }
    const eng::AnimationCurve& _acShowPopUp() const override { return mac_showPopUp; }
    eng::Color GetButtonColorActive() const override { return {0.149f, 0.49f, 0.91f, 1}; }
    eng::Color GetButtonColorDisabled() const override { return {0.627f, 0.682f, 0.878f, 1}; }
    void ChangeOrientation(int _screenOrientation) override;
    void SetLanguage(int _languageID) override;
    float GetTextMeshWidth(const eng::TextMesh& _textMesh) const override;
    void SetFullDarkScreen(bool _isActive) override;
    bool _isFullDarkScreen() const;

    // ISettingsSprites
    std::shared_ptr<eng::Sprite> _switchBg() const override { return mr_switchBg._getSprite(); }
    std::shared_ptr<eng::Sprite> _switchPoint() const override { return mr_switchPoint._getSprite(); }
    std::shared_ptr<eng::Sprite> _music() const override { return mr_music._getSprite(); }
    std::shared_ptr<eng::Sprite> _sound() const override { return mr_sound._getSprite(); }
    std::shared_ptr<eng::Sprite> _exit() const override { return mr_exit._getSprite(); }
    std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_center() const override {
        return mr_rect_180_angle_0_pivol_center._getSprite();
    }
    std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_topLeft() const override {
        return mr_rect_180_angle_0_pivol_topLeft._getSprite();
    }
    std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_topCenter() const override {
        return mr_rect_180_angle_0_pivol_topCenter._getSprite();
    }
    std::shared_ptr<eng::Sprite> _rect_180_angle_0_pivol_bottonCenter() const override {
        return mr_rect_180_angle_0_pivol_bottonCenter._getSprite();
    }
    std::shared_ptr<eng::Sprite> _rect_180_angle_34_pivol_center() const override {
        return mr_rect_180_angle_34_pivol_center._getSprite();
    }

    // IVariDarTextures
    std::shared_ptr<eng::Texture> _bannerInstall() const override { return mr_bannerInstall; }
    std::shared_ptr<eng::Texture> _variDar() const override { return mr_variDar; }
    std::shared_ptr<eng::Texture> _interClosed() const override { return mr_interClosed; }
    std::shared_ptr<eng::Texture> _interClosedIcon() const override { return mr_interClosedIcon; }
    std::shared_ptr<eng::Texture> _interStar() const override { return mr_interStar; }
    std::shared_ptr<eng::Texture> _interInstallPortrait() const override { return mr_interInstallPortrait; }

protected:
    void onDestroy() override;
    /// A window resized within its orientation: the views are laid out again for its new width.
    void update() override;

private:
    void ComputeScreenSize();
    void SetOrientationLandscape();
    void SetOrientationPortrait();
    void SetOrientation(bool _landscape);

    float m_xLeft = 0;
    eng::Vec2 m_screenFullSize{0, 0};
    std::vector<eng::Ref<AView>> ml_iViews;
    bool m_isInit = false;
    int m_laidWidth = 0, m_laidHeight = 0; ///< the camera's pixels the views were last laid out for
    bool m_fontTried = false, m_boldTried = false;
};

} // namespace zanu
