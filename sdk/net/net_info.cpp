/*
 * Builds a request's full URL when the object is made, so later changes to the authentication
 * suffix do not reach it.
 */
#include "sdk/net/net_info.h"

#include "sdk/net/build_config.h"
#include "sdk/net/net_base.h"

namespace zanu {

NetInfo::NetInfo(DL_OnReceive _onReceive, std::any _objectExtra, FormFields _postParams, Commands::E _eNetCommand,
                 const std::string& _url, bool _isApi)
    : mDL_onReceive(std::move(_onReceive)), m_objectExtra(std::move(_objectExtra)),
      m_urlRequest(_url + (_isApi ? "/api" : "") + Commands::GetValue(_eNetCommand) + NetBase::_AUTH_TOKEN()),
      ml_postParams(std::move(_postParams)), me_netCommand(_eNetCommand) {}

NetInfo::NetInfo(DL_OnReceive _onReceive, FormFields _postParams, std::string _urlRequestEvents)
    : mDL_onReceive(std::move(_onReceive)), m_urlRequest(std::move(_urlRequestEvents)),
      ml_postParams(std::move(_postParams)), me_netCommand(Commands::E::_EVENTS) {}

// The callback, extra value and form fields stay as they were, so the reserve reply reaches the
// caller of the init. The new URL has no authentication suffix, and both arguments go into the
// path unescaped here.
void NetInfo::SetReserve(const std::string& _storeType, const std::string& _accountId) {
    me_netCommand = Commands::E::_BENDRIX_RESERVE;
    m_urlRequest = BuildConfig::_URL_RESERVE + "/stat/init/" + _storeType + "/" + _accountId;
}

} // namespace zanu
