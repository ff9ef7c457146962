/*
 * Declares the one object through which the SDK talks to its services. It joins the transport of
 * NetBase with two interfaces, so callers can depend on INetRequest or INetRequestLoadSprite
 * alone, while _thisBase gives access to the concrete class. Create has to run before the static
 * getters return anything but null, and Release ends the instance's life. Public senders build
 * their field lists through shared helpers, and the protected overrides supply NetBase with values
 * and a reaction it cannot know itself.
 */
#pragma once
// Builds every request of the SDK (fields in the order the services read
// them, empty values left out) and hands it to the transport.
#include <memory>

#include "sdk/net/i_net_request.h"
#include "sdk/net/i_net_request_load_sprite.h"

namespace zanu {

class NetRequest : public NetBase, public INetRequest, public INetRequestLoadSprite {
public:
    // Building one directly neither sets the instance behind _this nor registers it for crash
    // reports; Create does both.
    explicit NetRequest(eng::IHttp& http);
    ~NetRequest() override;

    static INetRequest* _this();
    static NetRequest* _thisBase();
    /// Creates the transport once on `http` (which must outlive it).
    static NetRequest* Create(eng::IHttp& http);
    // Destroys the instance; does nothing when there is none.
    static void Release();

    // The callback gets null on any failure, including bytes that do not decode. The default limit
    // is chosen by the static type of the call, so a call through an interface uses the default
    // declared there.
    void LoadTexture(const std::string& _url, Dl_OnLoadTexture _onLoad,
                     const eng::PictureLimit& _limit = eng::PictureLimits::any) override;
    void LoadSprite(const std::string& _url, float _pixelsPerUnit, eng::Vec2 _pivot,
                    Dl_OnLoadSprite _onLoad) override;
    // Same as the overload above with the pivot in the centre.
    void LoadSprite(const std::string& _url, float _pixelsPerUnit, Dl_OnLoadSprite _onLoad) override;

    void OnInstallRefferer(const std::string& _installRefferer) override;
    void BendrixInit(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, const std::string& _eAdUnitTypeList,
                     bool _isQueueReset) override;
    void BendrixScenarioGet(DL_OnReceive _onReceive, EAdUnitType::E _eAdUnitType, bool _isQueueReset) override;
    void SendSessionTime(int _sessionTime) override;
    void SendEventLoaded(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                         const std::string& _zanuAdId) override;
    void SendEventLoadFailed(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price,
                             const std::string& _zanuAdId, int _errorCode) override;
    void SendEventShowing(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                          const std::string& _zanuAdId) override;
    void SendEventShowingError(EAdNetworkType::E _network, int _adUnitPrice, const std::string& _zanuAdId,
                               EAdUnitType::E _adUnitType, const std::string& _messageError) override;
    void SendEventClick(EAdNetworkType::E _network, EAdUnitType::E _adUnitType, int _price, int _ruleId,
                        const std::string& _zanuAdId) override;
    // `_onReceive` gets the server's reply to the reward event; the other ad event senders take no
    // callback.
    void SendEventRewarded(DL_OnReceive _onReceive, EAdNetworkType::E _network, int _price, int _ruleId,
                           const std::string& _zanuAdId, bool _isIgnore) override;
    void SendRateAppResult(DL_OnReceive _onReceive, int _rateResult) override;
    void CrashError(const std::string& _className, const std::string& _methodName, const std::string& _code,
                    const std::string& _messageCodeError) override;
    void CrashWarn(const std::string& _className, const std::string& _methodName, const std::string& _code,
                   const std::string& _messageCodeError) override;
    // Sends a finished report without the queue length test that CrashError and CrashWarn go
    // through first.
    void SendCrashReport(const std::string& _crashDetails, const std::string& _messageError) override;
    void SetEventsUID(Dl_OnEvents _onEvents, const std::string& _uid) override;
    void AddEvents(const std::string& _name, const std::string& _subName, const std::string& _extra,
                   float _value) override;

    /// The fields of a scenario request (init when `_typeList` is given, fetch otherwise).
    FormFields BendrixParams(EAdUnitType::E _eAdUnitType, bool _isQueueReset, const std::string* _typeList) const;
    /// The fields every ad event starts with.
    FormFields SendEventDefault(EAdNetworkType::E _network, int _price, const std::string& _zanuAdId,
                                EAdUnitType::E _adUnitType) const;
    /// One free-form event as JSON text (its three strings escaped).
    static std::string EventText(const std::string& _name, const std::string& _subName, const std::string& _extra,
                                 float _value, std::int64_t _unixMs);

protected:
    // Hooks called by the transport; they tolerate a missing database, device information or
    // facade.
    void OnInstallAccepted() override;
    std::string ReserveStoreType() const override;
    std::string ReserveAccountId() const override;

private:
    // Common path of CrashError and CrashWarn; `_status` is the marker that tells them apart.
    void CrashSend(const std::string& _className, const std::string& _methodName, const std::string& _status,
                   const std::string& _code, const std::string& _messageCodeError);
    // Takes the fields by value so that callers can move their finished list in.
    void SendEvent(Commands::E _command, FormFields _fields, DL_OnReceive _onReceive = {});
};

} // namespace zanu
