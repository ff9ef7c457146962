#pragma once
// The platform services the SDK was given by the program (or a test).
namespace eng {
class IHttp;
}

namespace zanu {

class SdkServices {
public:
    /// The HTTP client the transport uses; must outlive the SDK.
    static eng::IHttp* Http();
    static void SetHttp(eng::IHttp* http);
};

} // namespace zanu
