#pragma once
// Device and build values sent with every server request.
#include <string>

namespace zanu {

class IDevInfo {
public:
    virtual ~IDevInfo() = default;
    virtual std::string _PACKAGE_NAME() const = 0;
    /// Decimal text of the build's EStoreType.
    virtual std::string _STORE_TYPE() const = 0;
    virtual std::string _GENDER() const = 0;
    virtual int _YOB() const = 0;
    virtual int _CLIENT_TYPE() const = 0;
    virtual std::string _CLIENT_ID() const = 0;
    virtual std::string _OPERATING_SYSTEM_VERSION() const = 0;
    virtual std::string _MAKE() const = 0;
    virtual std::string _MODEL() const = 0;
    virtual std::string _BUNDLE_CODE() const = 0;
    /// Two-letter code of the system language.
    virtual std::string _DEVICE_LANGUAGE() const = 0;
    virtual int _SCREEN_ORIENTATION() const = 0;
    virtual int _SCREEN_HEIGHT() const = 0;
    virtual int _SCREEN_WIDTH() const = 0;
};

class IDevInfoW {
public:
    virtual ~IDevInfoW() = default;
    virtual void OnCreate(int _clientType, const std::string& _clientId, const std::string& _operating_system_version,
                          const std::string& _bundle_code) = 0;
};

} // namespace zanu
