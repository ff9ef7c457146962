#pragma once
// The parental gate, the first page of every opening of the settings panel: an addition of two
// different numbers with a sum from 5 to 9 and a row of distinct digits, one of them the sum.
// The right digit pops and lets the adult through; a wrong one shakes the question and asks a
// new one (no limit); the close button closes the panel. Taps during any slide or animation are
// dropped. The verdict goes to the panel once the gate has slid out.
#include <functional>
#include <vector>

#include "engine/render/animation_curve.h"
#include "sdk/ui/a_frame.h"
#include "sdk/ui/y_image.h"

namespace eng {
class TextMesh;
}

namespace zanu {

class ButtonFrameParentControl : public AButtonSetting {
public:
    YImageWithBox mc_ysRenBg;
    eng::Ref<eng::TextMesh> mh_text;
    int _number() const { return m_number; }
    void SetNumber(int _number);

private:
    int m_number = 0;
};

class FrameParentControl : public AFrame {
public:
    static constexpr int kClosed = -99;
    /// The gate shown last (the settings panel's or the one before links out); before any
    /// showing, the one initialised last.
    static FrameParentControl* _this();
    /// Builds the gate's page (deactivated by Init) as a child of `_panel`, one unit below its
    /// centre, so the page's root rests at the panel's centre once shown.
    static FrameParentControl* Build(eng::Node& _panel);

    /// The verdict: true when answered right, false when closed.
    std::function<void(bool)> mDL_onResult;
    YImage mc_ysBgFon;
    YImage mc_ysFrameBg;
    YImageWithBox mc_ysButBack;
    eng::Ref<eng::Node> mh_transScale, mh_transNumbers;
    eng::Ref<eng::TextMesh> mh_textNumber_1, mh_textNumber_2, mh_textNumber_answer, mh_textTitle1, mh_textTitle2;
    YImage mm_exampleBGs;
    std::vector<eng::Ref<ButtonFrameParentControl>> ml_butFrameParentControl;
    eng::AnimationCurve mac_scaleHit{{0, 0, 0, 0}, {0.6f, 1.15f, 0, 0}, {1, 1, 0, 0}};

    void Init() override;
    void InitLocal() override;
    void Show() override;
    void OnClick(AButton& _aButton) override;
    void OnAnswer(int _number);
    void SetLanguage(int _languageID) override;
    void SetOrientationPortrait() override { SetOrientation(false); }
    void SetOrientationLandscape() override { SetOrientation(true); }
    int _rndAnswer() const { return m_rndAnswer; }

protected:
    void OnHide() override;
    void onDestroy() override;

private:
    void SetOrientation(bool _landscape);
    eng::Routine IEShow();
    eng::Routine IEHit();
    eng::Routine IEMiss();
    eng::Routine IEHide();
    int m_rndAnswer = 0;
    float m_angle = 0;
};

} // namespace zanu
