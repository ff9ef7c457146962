#pragma once
// What the game may ask of the SDK centre (reached through ZanuCenter::_this()).
#include <string>

#include "sdk/core/zanu_types.h"

namespace eng {
class Node;
}

namespace zanu {

class IZanuCenter {
public:
    virtual ~IZanuCenter() = default;
    /// The root object that runs the SDK's timed routines.
    virtual eng::Node* _rootObject() const = 0;
    virtual bool GetMusic() = 0;
    virtual bool GetSound() = 0;
    virtual int GetLanguage() = 0;
    virtual void LoadScenaSetting(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) = 0;
    virtual void GetData(DL_OnGetData _onGetData) = 0;
    virtual void ChangeOrientation(int _screenOrientation) = 0;
    virtual void AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                           float _value) = 0;
    virtual void AppQuit() = 0;
};

class IZanuCenterExtra {
public:
    virtual ~IZanuCenterExtra() = default;
    virtual std::string _urlYourSite() const = 0;
    virtual bool RateApp(DL_OnButtonResponce _onButtonResponce) = 0;
    virtual void RateAppGotoMarket() = 0;
    virtual void OpenSite() = 0;
    virtual void MoreGames() = 0;
    virtual void SharedLink(const std::string& _title, const std::string& _link) = 0;
    virtual void SharedImage(const std::string& _titleOrUrl, const std::string& _imageName,
                             const std::string& _imageType) = 0;
    virtual void CheckPermissionCamera(DL_OnButtonResponce _onButtonResponce) = 0;
    virtual void AppQuitTry(DL_OnButtonResponce _onButtonResponce) = 0;
};

/// Implemented by the host game's audio controller; the SDK declares it and calls nothing on it.
class IZanuAudioController {
public:
    virtual ~IZanuAudioController() = default;
    virtual void SetPauseOn() = 0;
    virtual void UpdateChange() = 0;
    virtual void SetPauseOff() = 0;
};

} // namespace zanu
