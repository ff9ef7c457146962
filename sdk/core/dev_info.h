#pragma once
// Device information: the package and store of the build, the client id the
// device plug-in reports (kept in the local store), and the platform's
// screen, orientation, language, make and model.
#include "sdk/core/dev_info_base.h"
#include "sdk/core/i_dev_info.h"
#include "sdk/core/zanu_types.h"

namespace zanu {

class IdbLocal;

class DevInfo : public DevInfoBase, public IDevInfo, public IDevInfoW {
public:
    DevInfo(const std::string& _packageName, EStoreType _eStoreType);

    static IDevInfo* _this();
    static DevInfo* _thisW();
    static DevInfo* Create(const std::string& _packageName, EStoreType _eStoreType);
    static void Release();

    std::string _PACKAGE_NAME() const override { return m_packageName; }
    std::string _STORE_TYPE() const override { return m_storeType; }
    std::string _GENDER() const override { return m_gender; }
    int _YOB() const override { return m_yob; }
    int _CLIENT_TYPE() const override { return m_clientType; }
    std::string _CLIENT_ID() const override { return m_clientId; }
    std::string _OPERATING_SYSTEM_VERSION() const override { return m_operating_system_version; }
    std::string _MAKE() const override;
    std::string _MODEL() const override;
    std::string _BUNDLE_CODE() const override { return m_bundle_code; }
    std::string _DEVICE_LANGUAGE() const override;
    int _SCREEN_ORIENTATION() const override;
    int _SCREEN_HEIGHT() const override;
    int _SCREEN_WIDTH() const override;

    /// Takes the plug-in's values; an empty id falls back to the stored one.
    void OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                  const std::string& _bundle_code) override;
};

} // namespace zanu
