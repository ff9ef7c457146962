#pragma once
// The app-quit dialog: "Exit the game." / "Are you sure you want to quit ?" with quit and continue,
// in the device's system language. Quit answers _YES, continue _LAITER, the back key (while it is
// up) _LAITER too; the dialog is hidden before the caller hears. The full-screen blockers are on
// while it shows.
#include <cstdint>

#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_types.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class LayoutAppQuit : public ALayout {
public:
    static constexpr const char* kPath = "LayoutAppQuit";
    static constexpr float kPositionZ = 3;
    static LayoutAppQuit* _this();
    static LayoutAppQuit* Create();
    static void RegisterTemplate(eng::World& _world);

    YImageWithBox mh_fon;
    YImage mh_spRenBg;
    eng::Ref<eng::TextMesh> mh_textTitle1, mh_textTitle2, mh_textButAppQuit, mh_textButContinue;
    eng::Ref<eng::BoxCollider2D> mh_boxButAppQuit, mh_boxButContinue;

    void Init();
    void Show(DL_OnButtonResponce _onButtonResponce);
    void Hide() override;
    bool _isShown() const { return node().activeSelf(); }
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }
    /// The question at `_fontSize`, shrunk to about 66 % of the box when wider than 80 % of it.
    void SetSizetitle2(int _fontSize);

protected:
    void update() override;
    void onDestroy() override;

private:
    void Answer(EButtonResponse _response);
    void SetOrientation(bool _landscape);
    DL_OnButtonResponce mDL_onButtonResponce;
    float m_boxWidth = 0;
    std::int64_t m_shownFrame = -1;
};

} // namespace zanu
