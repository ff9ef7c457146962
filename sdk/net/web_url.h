#pragma once
// URLs that come from server replies are fetched and opened only over http and https.
#include <string_view>

namespace zanu {

/// True for "http://" or "https://" URLs (scheme in any case) without control characters or spaces.
bool IsWebUrl(std::string_view _url);

} // namespace zanu
