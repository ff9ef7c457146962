#pragma once
// The SDK's demo panel: in a scene of its own it starts the SDK and shows a 3 x 9 grid of text
// buttons, one per SDK entry point (settings, dialogs, store links, banner, interstitial,
// reward, orientation, quitting), to try every service by hand. The game never refers to it;
// the program opens it only from its command line (--demo=sdk).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "sdk/ads/ad_types.h"
#include "sdk/core/zanu_types.h"
#include "sdk/ui/ui_button.h"

namespace zanu {

class UIZanu : public eng::Component {
public:
    static constexpr const char* kButtonTemplate = "Zanu/UI/buttonUI";
    /// The panel's own layer, seen only by its camera.
    static constexpr int kLayer = 9;
    static constexpr int m_rowCount = 9;
    static constexpr int m_colCount = 3;
    static UIZanu* _this();
    /// Registers the button template (the program does it with the SDK's templates).
    static void RegisterTemplate(eng::World& _world);
    /// The grid, column by column, top row first.
    static const std::vector<EButtonName>& Grid();

    eng::Ref<eng::Camera> mc_camera;
    std::vector<eng::Ref<UIButton>> ml_buttonUI;
    EGravity m_bannerGravity = EGravity::BOTTOM;
    bool m_isShowUI = true;
    bool m_isBannerBackgraund = false;

    void OnClickUI(EButtonName _eButtonName);
    void SetLanguage(int _languageID);
    void Refresh();
    UIButton* Button(EButtonName _name) const;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void OnStarted(EZanuResult _result);
    void Build();
    void ShowUI(bool _show);
    int m_orientationAsked = -1;
};

} // namespace zanu
