#pragma once
// One request of the transport: command, full URL, form fields in order, the
// reply callback and the extra value handed back with the reply.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/net/commands.h"

namespace zanu {

using FormFields = std::vector<std::pair<std::string, std::string>>;
/// Reply text ("" on failure) and the request's extra value.
using DL_OnReceive = std::function<void(const std::string& _onReceive, const std::any& _object)>;

struct NetInfo {
    DL_OnReceive mDL_onReceive;
    std::any m_objectExtra;
    std::string m_urlRequest;
    FormFields ml_postParams;
    Commands::E me_netCommand = Commands::E::_EVENTS;

    /// URL = url + ("/api" when isApi) + the command's path + the authentication suffix.
    NetInfo(DL_OnReceive _onReceive, std::any _objectExtra, FormFields _postParams, Commands::E _eNetCommand,
            const std::string& _url, bool _isApi);
    /// The events request: command `_EVENTS`, the URL as given, no extra value.
    NetInfo(DL_OnReceive _onReceive, FormFields _postParams, std::string _urlRequestEvents);

    /// Turns an init request into the reserve fetch: reserve host + "/stat/init/" + store type + "/" + account id.
    void SetReserve(const std::string& _storeType, const std::string& _accountId);
};

} // namespace zanu
