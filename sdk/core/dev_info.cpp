/*
 * Keeps the build's package and store together with the values the plug-in reports, and asks the
 * engine's Device afresh for make, model, language and screen. Create fixes package and store;
 * OnCreate fills in the rest later, and until then the getters return the initial values from
 * DevInfoBase.
 */
#include "sdk/core/dev_info.h"

#include <memory>

#include "engine/platform/device.h"
#include "sdk/core/db_local.h"
#include "sdk/core/device_language.h"
#include "sdk/net/i_crash_report.h"

namespace zanu {
namespace {
std::unique_ptr<DevInfo> g_instance;
}

DevInfo::DevInfo(const std::string& _packageName, EStoreType _eStoreType) {
    m_packageName = _packageName;
    // Kept as the enum's number in decimal text, which Center turns back into an integer for the
    // referrer query.
    m_storeType = std::to_string(static_cast<int>(_eStoreType));
}

IDevInfo* DevInfo::_this() { return g_instance.get(); }
DevInfo* DevInfo::_thisW() { return g_instance.get(); }

DevInfo* DevInfo::Create(const std::string& _packageName, EStoreType _eStoreType) {
    // Later calls return the existing instance and ignore their arguments.
    if (!g_instance) g_instance = std::make_unique<DevInfo>(_packageName, _eStoreType);
    return g_instance.get();
}

void DevInfo::Release() { g_instance.reset(); }

std::string DevInfo::_MAKE() const { return eng::Device::instance().make(); }
std::string DevInfo::_MODEL() const { return eng::Device::instance().model(); }
std::string DevInfo::_DEVICE_LANGUAGE() const {
    return DeviceLanguage::GetCode(eng::Device::instance().systemLanguage());
}
int DevInfo::_SCREEN_ORIENTATION() const { return eng::Device::instance().orientation(); }
int DevInfo::_SCREEN_HEIGHT() const { return eng::Device::instance().screenHeight(); }
int DevInfo::_SCREEN_WIDTH() const { return eng::Device::instance().screenWidth(); }

void DevInfo::OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                       const std::string& _bundle_code) {
    IdbLocal* db = dbLocal::_this();
    // A reported id wins and is stored for later starts; an empty one falls back to the stored id.
    // If neither exists the id is cleared and an error reported, yet the other values are still
    // taken.
    if (!_clientId.empty()) {
        if (db) db->_clientID(_clientId);
        m_clientId = _clientId;
    } else if (db && !db->_clientID().empty()) {
        m_clientId = db->_clientID();
    } else {
        m_clientId.clear();
        CrashReport::Error("DevInfo", "OnCreate", "401", "_clientId.Length = 0");
    }
    m_clientType = _clientType;
    m_operating_system_version = _operating_system_version;
    m_bundle_code = _bundle_code;
}

} // namespace zanu
