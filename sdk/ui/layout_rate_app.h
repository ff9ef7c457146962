#pragma once
// The rate-app dialog: a "Rate now!" title in the SDK's language over five stars. A star answers
// _YES and reports its count (1..5) to the server; enough stars (the server's threshold) open the
// store's rating page, behind the parental gate when it guards links. The close button answers
// _LAITER and reports 0, so the caller always hears back and the per-second timer, paused while
// the dialog is open, runs again.
#include <vector>

#include "engine/render/text_mesh.h"
#include "sdk/core/zanu_types.h"
#include "sdk/ui/a_view.h"
#include "sdk/ui/y_image.h"

namespace zanu {

class LayoutRateApp : public ALayout {
public:
    static constexpr const char* kPath = "LayoutRateApp";
    static constexpr float kPositionZ = 3;
    static constexpr const char* kStarFolder = "Zanu/Services/Frames/Rate/Stars/";
    static constexpr int kStars = 5;
    static LayoutRateApp* _this();
    static LayoutRateApp* Create();
    static void RegisterTemplate(eng::World& _world);

    YImageWithBox mh_fon;
    YImageWithBox mh_spRenBG;
    eng::Ref<eng::TextMesh> mh_textTitle;
    eng::Ref<eng::Node> mh_transObjStars;
    std::vector<YImage> mhl_spRenStars;
    YImageWithBox mh_close;

    /// False (and nothing changes) while a caller is still waiting for an answer.
    bool Show(DL_OnButtonResponce _onButtonResponce);
    /// `_rateResult` of a close without a rating: nothing is reported to the services (a star
    /// count 0 would read as an answer there).
    static constexpr int kNoRating = -1;
    /// Closes with an answer: the caller hears it, the timer runs again, the server gets `_rateResult`
    /// (a star count; kNoRating sends nothing).
    void Hide(EButtonResponse _eButtonResponse, int _rateResult);
    void Hide() override { node().setActive(false); }
    bool _isOpen() const { return static_cast<bool>(mDL_onButtonResponce_RateApp); }
    int _systemLanguage() const { return m_systemLanguage; }
    void OnClick(AButton& _aButton) override;
    void SetLanguage(int) override {}
    void SetOrientationPortrait() override { SetOrientation(true); }
    void SetOrientationLandscape() override { SetOrientation(false); }

protected:
    void onDestroy() override;

private:
    void SetOrientation(bool _isPortrait);
    DL_OnButtonResponce mDL_onButtonResponce_RateApp;
    bool m_isPortrait = true;
    int m_systemLanguage = 10;
};

} // namespace zanu
