#pragma once
// The stored device values with their initial values; DevInfo adds what the
// platform reports live.
#include <string>

namespace zanu {

struct DevInfoBase {
    std::string m_packageName;
    std::string m_storeType = "0";
    std::string m_gender = "O";
    int m_yob = 0;
    int m_clientType = 0;
    std::string m_clientId;
    std::string m_operating_system_version = "-987";
    std::string m_bundle_code;
};

} // namespace zanu
