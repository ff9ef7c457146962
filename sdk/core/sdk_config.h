#pragma once
// The SDK's own version, sent to the servers as "SDKVerC".

namespace zanu {

struct SdkConfig {
    static constexpr const char* SDK_VERSION_FULL = "6.1.1.6";
};

} // namespace zanu
