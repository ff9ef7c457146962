#pragma once
// The SDK root object and facade. This build's centre keeps the music and
// sound switches in memory and publishes the ads facade; the networked
// start-up replaces it behind the same interfaces.
#include <string>

#include "engine/core/component.h"
#include "sdk/core/i_zanu_center.h"

namespace zanu {

class ZanuCenter : public eng::Component, public IZanuCenter, public IZanuCenterExtra {
public:
    static IZanuCenter* _this();
    static IZanuCenterExtra* _thisExtra();
    /// Creates the SDK once; `cb` gets `_INSTA`, or `_ALREADY_INSTALLED` when it exists.
    static void Create(DL_OnZanuResult _onZanuResult);
    /// True once AppQuit was called (the application loop quits on it).
    static bool QuitRequested();

    void SetMusic(bool _status) { m_music = _status; }
    void SetSound(bool _status) { m_sound = _status; }

    std::string m_urlYourSite;

    // IZanuCenter
    eng::Node* _rootObject() const override { return &node(); }
    bool GetMusic() override { return m_music; }
    bool GetSound() override { return m_sound; }
    int GetLanguage() override { return 10; }
    void LoadScenaSetting(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) override;
    void GetData(DL_OnGetData) override {}
    void ChangeOrientation(int) override {}
    void AddEvents(const std::string&, const std::string&, const std::string&, float) override {}
    void AppQuit() override;

    // IZanuCenterExtra
    std::string _urlYourSite() const override { return m_urlYourSite; }
    bool RateApp(DL_OnButtonResponce) override { return false; }
    void RateAppGotoMarket() override {}
    void OpenSite() override {}
    void MoreGames() override {}
    void SharedLink(const std::string&, const std::string&) override {}
    void SharedImage(const std::string&, const std::string&, const std::string&) override {}
    void CheckPermissionCamera(DL_OnButtonResponce) override {}
    void AppQuitTry(DL_OnButtonResponce _onButtonResponce) override;

protected:
    void onDestroy() override;

private:
    bool m_music = true;
    bool m_sound = true;
};

} // namespace zanu
