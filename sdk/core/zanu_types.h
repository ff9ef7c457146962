#pragma once
// Results, answers and callback types the SDK hands to the game.
#include <functional>
#include <string>

namespace zanu {

/// Start-up result.
enum class EZanuResult : int { _INSTA = 0, _ALREADY_INSTALLED = 1, _ERROR = 99 };

/// Answer reported by SDK dialogs.
enum class EButtonResponse : int { _YES = 0, _NO = 1, _LAITER = 2, _ESC = 3 };

/// Store the build is published in.
enum class EStoreType : int { _GOOGLE_PLAY = 0, _HUAWEI = 1, _APPLE = 2, _AMAZON = 3 };

using DL_OnZanuResult = std::function<void(EZanuResult _eZanuResult)>;
using DL_OnZanuDone = std::function<void()>;
using DL_OnZanuSettingClosed = std::function<void(bool _isStatus)>;
using DL_OnButtonResponce = std::function<void(EButtonResponse _eButtonResponse)>;
using DL_OnGetData = std::function<void(const std::string& _clientId, int _clientType, const std::string& _storeType,
                                        const std::string& _operatingSystemVersion, const std::string& _packageName,
                                        const std::string& _bundleCode, const std::string& _deviceLanguage,
                                        EStoreType _eStoreType)>;
using DL_OnCheckPermissionCamera = std::function<void(EButtonResponse _eButtonResponse)>;

const char* GetName(EZanuResult r);
const char* GetName(EButtonResponse r);

} // namespace zanu
