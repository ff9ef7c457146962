#pragma once
// Which page of the settings panel is shown (at most one): the parental gate, profile,
// settings, legal and support pages. Showing a page hides the one shown before.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/animation_curve.h"
#include "sdk/ui/a_frame.h"

namespace zanu {

class Frames : public eng::Component {
public:
    static Frames* _this();
    /// The press curve of every AButtonSetting (a default one until the panel exists).
    static const eng::AnimationCurve& ButtonClickCurve();

    // --- authored
    eng::AnimationCurve mac_showFrameType = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve mac_hideFrameType = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve mac_buttonClick;
    eng::Ref<AFrame> mc_frameParentControl;
    eng::Ref<AFrame> mc_frameProfile;
    eng::Ref<AFrame> mc_frameSettings;
    eng::Ref<AFrame> mc_frameLegal;
    eng::Ref<AFrame> mc_frameSuport;

    void Init();
    void Show(AFrame* _iaFrameActiveType);
    void Hide();
    void OnClick(AButton& _aButton);
    void SetLanguage(int _languageID);
    void SetOrientationPortrait();
    void SetOrientationLandscape();
    AFrame* _frameActive() const { return mi_aFrameActive.get(); }

protected:
    void onDestroy() override;

private:
    template <class F> void ForEachPage(F f) {
        for (AFrame* page : {mc_frameParentControl.get(), mc_frameProfile.get(), mc_frameSettings.get(),
                             mc_frameLegal.get(), mc_frameSuport.get()})
            if (page) f(*page);
    }
    eng::Ref<AFrame> mi_aFrameActive;
};

/// The press curve: up and back in one go (0 at both ends, 1 halfway).
eng::AnimationCurve DefaultButtonClickCurve();

} // namespace zanu
