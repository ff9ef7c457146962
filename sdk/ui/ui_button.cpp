/*
 * Turns a tap into one delayed callback. Click stores the callback and starts IEClick, which plays
 * the press and then passes on the button's name. The stored callback also serves as the pending
 * flag, so further taps are accepted only once it is cleared.
 */
#include "sdk/ui/ui_button.h"

#include "engine/core/node.h"
#include "engine/flow/routine.h"

namespace zanu {

const char* GetName(EButtonName _name) {
    switch (_name) {
    case EButtonName::_: return "_";
    case EButtonName::_RateApp: return "_RateApp";
    case EButtonName::_RateAppGoto: return "_RateAppGoto";
    case EButtonName::_OpenSite: return "_OpenSite";
    case EButtonName::_MoreGames: return "_MoreGames";
    case EButtonName::_ShareLink: return "_ShareLink";
    case EButtonName::_ShareImage: return "_ShareImage";
    case EButtonName::_Setting: return "_Setting";
    case EButtonName::_ChangeOrientation: return "_ChangeOrientation";
    case EButtonName::_BannerShow: return "_BannerShow";
    case EButtonName::_BannerHide: return "_BannerHide";
    case EButtonName::_BannerFonSet: return "_BannerFonSet";
    case EButtonName::_BannerFonColor: return "_BannerFonColor";
    case EButtonName::_BannerSetGravity: return "_BannerSetGravity";
    case EButtonName::_InterShow: return "_InterShow";
    case EButtonName::_RewardIsReady: return "_RewardIsReady";
    case EButtonName::_RewardGetTime: return "_RewardGetTime";
    case EButtonName::_RewardShow: return "_RewardShow";
    case EButtonName::_RewardShowIgnory: return "_RewardShowIgnory";
    case EButtonName::_AppQuitTry: return "_AppQuitTry";
    case EButtonName::_AppQuit: return "_AppQuit";
    }
    // Reached for a value without an enumerator, such as 15, so the result is never null.
    return "_";
}

void UIButton::Init(int _col, int _row, EButtonName _eButtonName) {
    m_col = _col;
    m_row = _row;
    me_buttonName = _eButtonName;
    // Comes last because the caption is built from the name set above.
    SetLanguage("");
}

void UIButton::SetLanguage(const std::string& _text) {
    if (!mh_text) return;
    // Adding 1 to the pointer skips the leading underscore, so every name above must keep one; "_"
    // alone gives an empty caption.
    std::string caption = GetName(me_buttonName) + 1;
    if (!_text.empty()) caption += " (" + _text + ")";
    mh_text->text = caption;
}

void UIButton::Click(OnClickUI _onClickUI) {
    if (mDL_onClickUI) return;
    mDL_onClickUI = std::move(_onClickUI);
    startRoutine(IEClick());
}

eng::Routine UIButton::IEClick() {
    co_await eng::nextFrame();
    const eng::Vec3 s = node().localScale();
    node().setLocalScale({s.x * 0.8f, s.y * 0.8f, s.z});
    co_await eng::realSeconds(0.13f);
    node().setLocalScale(s);
    // Moved out and cleared before the call, so the callback may itself start a new click on this
    // button.
    OnClickUI cb = std::move(mDL_onClickUI);
    mDL_onClickUI = nullptr;
    if (cb) cb(me_buttonName);
}

} // namespace zanu
