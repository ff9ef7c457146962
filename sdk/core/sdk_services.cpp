/*
 * Holds one borrowed HTTP client pointer for the SDK, null until set.
 */
#include "sdk/core/sdk_services.h"

namespace zanu {
namespace {
eng::IHttp* g_http = nullptr;
}

eng::IHttp* SdkServices::Http() { return g_http; }
void SdkServices::SetHttp(eng::IHttp* http) { g_http = http; }

} // namespace zanu
