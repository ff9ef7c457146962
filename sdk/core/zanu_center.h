#pragma once
// The SDK root object's component and the game's facade. Create() builds the
// root object from the template "Zanu/ZanuCenter" and starts the SDK: local
// store, Bendrix, ads facade, per-second timer, transport, device
// information, Center with the plug-in bridge; then asks the plug-in for the
// client id. The first scenario answer reports `_INSTA`.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/core/i_zanu_center.h"

namespace zanu {

class AdUnitsData;

class ZanuCenter : public eng::Component, public IZanuCenter, public IZanuCenterExtra {
public:
    static constexpr const char* kTemplatePath = "Zanu/ZanuCenter";

    static IZanuCenter* _this();
    static IZanuCenterExtra* _thisExtra();
    static ZanuCenter* _thisCenter();
    /// Starts the SDK once; `cb` gets `_INSTA` after the first scenario answer,
    /// `_ALREADY_INSTALLED` at once when the SDK exists, `_ERROR` at once when it cannot start.
    static void Create(DL_OnZanuResult _onZanuResult);
    /// True when the current world can start the SDK (its configuration was read and registered).
    static bool Installed();
    /// True once quitting has sent its last message (the application loop quits on it).
    static bool QuitRequested();
    /// Ends the SDK now: routines stopped, transport and bridges dropped, the
    /// statics cleared and the root object destroyed (at the end of the frame).
    /// The program calls it before its HTTP client or plug-in bridge goes.
    static void ReleaseServices();

    /// Runs the start-up on this root object (Create does it).
    void Init(DL_OnZanuResult _onZanuResult);
    void SetMusic(bool _status);
    void SetSound(bool _status);
    /// The engine's pause notification (application to and from the background).
    void OnApplicationPause(bool _isPause);
    /// Quitting: stop the timer and routines, send the final session time, tell the plug-in, quit.
    void QuitSequence();

    // --- authored
    bool m_isEventsActive = false;
    std::string m_eventsUID;
    std::string m_developerName;
    std::string m_urlYourSite;
    std::string mk_music = "mk_musicZanuSetting";
    std::string mk_sound = "mk_soundZanuSetting";
    eng::Ref<AdUnitsData> mc_adUnits;
    eng::Ref<AdUnitsData> mc_adUnitsDummy;

    // IZanuCenter
    eng::Node* _rootObject() const override { return &node(); }
    bool GetMusic() override;
    bool GetSound() override;
    int GetLanguage() override;
    void LoadScenaSetting(DL_OnZanuSettingClosed _onZanuSettingClosed, DL_OnZanuDone _onZanuFinish) override;
    void GetData(DL_OnGetData _onGetData) override;
    void ChangeOrientation(int _screenOrientation) override;
    void AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                   float _value) override;
    void AppQuit() override;

    // IZanuCenterExtra
    std::string _urlYourSite() const override { return m_urlYourSite; }
    bool RateApp(DL_OnButtonResponce _onButtonResponce) override;
    void RateAppGotoMarket() override;
    void OpenSite() override;
    void MoreGames() override;
    void SharedLink(const std::string&, const std::string&) override {}
    void SharedImage(const std::string&, const std::string&, const std::string&) override {}
    void CheckPermissionCamera(DL_OnButtonResponce) override {}
    void AppQuitTry(DL_OnButtonResponce _onButtonResponce) override;

protected:
    void onDestroy() override;

private:
    void OnBendrixInitFirst();
    bool ReadSwitch(const std::string& _key);
    void WriteSwitch(const std::string& _key, bool _status);
    eng::Routine QuitWhenSent();

    DL_OnZanuResult mDL_onZanuResult;
    int m_pauseListener = 0;
};

} // namespace zanu
