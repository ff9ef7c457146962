#pragma once
// A text button of the SDK demo panel (not one of the panels' AButtons): a tap shrinks it for
// 0.13 s, then hands its name to the panel; taps while one is pending are dropped.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/text_mesh.h"

namespace zanu {

enum class EButtonName : int {
    _ = 0, _RateApp = 1, _RateAppGoto = 2, _OpenSite = 3, _MoreGames = 4, _ShareLink = 5, _ShareImage = 6,
    _Setting = 7, _ChangeOrientation = 8, _BannerShow = 9, _BannerHide = 10, _BannerFonSet = 11,
    _BannerFonColor = 12, _BannerSetGravity = 13, _InterShow = 14, _RewardIsReady = 16, _RewardGetTime = 17,
    _RewardShow = 18, _RewardShowIgnory = 19, _AppQuitTry = 20, _AppQuit = 21,
};
const char* GetName(EButtonName _name);

class UIButton : public eng::Component {
public:
    using OnClickUI = std::function<void(EButtonName)>;

    eng::Ref<eng::TextMesh> mh_text;
    int m_col = 0;
    int m_row = 0;
    EButtonName me_buttonName = EButtonName::_;

    void Init(int _col, int _row, EButtonName _eButtonName);
    /// The caption: the name without its underscore, then " (text)" when the text is not empty.
    void SetLanguage(const std::string& _text);
    void Click(OnClickUI _onClickUI);
    bool _isPending() const { return static_cast<bool>(mDL_onClickUI); }

private:
    eng::Routine IEClick();
    OnClickUI mDL_onClickUI;
};

} // namespace zanu
